/*
 * Holds the fields as a list of pairs rather than a map, which keeps their file order for
 * encoding; lookups scan it from the front, so the first of two equal keys wins.
 */
#include "platform/archive/ArchivedObject.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

ArchivedObject::ArchivedObject(QString className, QStringList classChain)
    : m_className(std::move(className)), m_classChain(std::move(classChain))
{
}

void ArchivedObject::encodeWithCoder(KeyedArchiver& coder) const
{
    for (const Field& field : m_fields) {
        // Numbers that were stored inline go back inline.
        switch (field.second.typeId()) {
        case QMetaType::Bool: coder.encodeBool(field.second.toBool(), field.first); break;
        // Both integer widths go out as 64 bits; an unsigned 64-bit value takes the default branch
        // and is stored as an object.
        case QMetaType::Int: case QMetaType::LongLong: coder.encodeInt64(field.second.toLongLong(), field.first); break;
        case QMetaType::Float: coder.encodeFloat(field.second.toFloat(), field.first); break;
        case QMetaType::Double: coder.encodeDouble(field.second.toDouble(), field.first); break;
        default: coder.encodeObject(field.second, field.first); break;
        }
    }
}

// Appends without clearing, so it expects a record that has no fields yet.
void ArchivedObject::initWithCoder(KeyedUnarchiver& coder)
{
    for (const QString& key : coder.allKeys())
        m_fields.append({key, coder.decodeObject(key)});
}

bool ArchivedObject::contains(const QString& key) const
{
    for (const Field& field : m_fields)
        if (field.first == key)
            return true;
    return false;
}

// A missing key and a field holding an invalid QVariant give the same result; contains() tells
// them apart.
QVariant ArchivedObject::value(const QString& key) const
{
    for (const Field& field : m_fields)
        if (field.first == key)
            return field.second;
    return {};
}

void ArchivedObject::setValue(const QString& key, const QVariant& value)
{
    for (Field& field : m_fields)
        if (field.first == key) {
            // Replaced in place, so the field keeps its position in the file order.
            field.second = value;
            return;
        }
    m_fields.append({key, value});
}
