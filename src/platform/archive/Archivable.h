#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class KeyedArchiver;
class KeyedUnarchiver;

// A record that writes itself into a keyed archive and reads itself back. Records are held
// by std::shared_ptr and compared by pointer: one record reached twice is archived once and
// comes back as one shared record. initWithCoder() runs on an empty object made by the
// class registry, after the object has been registered, so a field that leads back to the
// object (a cycle) decodes to the object itself, not yet fully initialised.
class Archivable {
public:
    virtual ~Archivable() = default;

    virtual QString archiveClassName() const = 0;
    // The class and its ancestors, written as "$classes"; ends with "NSObject".
    virtual QStringList archiveClassChain() const { return {archiveClassName(), QStringLiteral("NSObject")}; }
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    virtual void initWithCoder(KeyedUnarchiver& coder) = 0;
};

Q_DECLARE_METATYPE(std::shared_ptr<Archivable>)

// A record as a value for KeyedArchiver::encodeObject() and containers (QVariantList ...).
template <class T>
QVariant archivableVariant(const std::shared_ptr<T>& record)
{
    return QVariant::fromValue(std::static_pointer_cast<Archivable>(record));
}

// The record held by a decoded value, or nullptr when it holds something else.
template <class T>
std::shared_ptr<T> archivableCast(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<Archivable>>())
        return nullptr;
    return std::dynamic_pointer_cast<T>(value.value<std::shared_ptr<Archivable>>());
}
