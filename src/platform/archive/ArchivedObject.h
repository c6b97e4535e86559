#pragma once

#include "platform/archive/Archivable.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// An archived object of a class nobody registered: its class name, class chain and keyed
// fields in file order. Archiving it again writes the same class and fields, so a file can
// be read and rewritten without knowing all its classes. Objects that refer to each other in
// a cycle keep each other alive until one of them is cleared.
class ArchivedObject final : public Archivable {
public:
    using Field = std::pair<QString, QVariant>;

    ArchivedObject(QString className, QStringList classChain);

    QString archiveClassName() const override { return m_className; }
    QStringList archiveClassChain() const override { return m_classChain; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;

    const QList<Field>& fields() const { return m_fields; }
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void clear() { m_fields.clear(); }

private:
    QString m_className;
    QStringList m_classChain;
    QList<Field> m_fields;
};
