#pragma once

#include "platform/archive/Archivable.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// Maps archived class names to factories that make empty records for KeyedUnarchiver.
// Classes not registered here decode as ArchivedObject (name and keyed fields).
// Register on one thread before reading; lookups from several threads are safe afterwards.
class ArchiveClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Archivable>()>;

    void registerClass(const QString& className, Factory factory);
    template <class T>
    void registerClass(const QString& className)
    {
        registerClass(className, [] { return std::make_shared<T>(); });
    }

    bool contains(const QString& className) const;
    // A new empty record, or nullptr for an unregistered name.
    std::shared_ptr<Archivable> create(const QString& className) const;

    // The registry the application fills at start-up; the default for KeyedUnarchiver.
    static ArchiveClassRegistry& shared();

private:
    QHash<QString, Factory> m_factories;
};
