/*
 * Checks a value's exact type before reading it, so a value of another kind gives null and not a
 * converted guess. On the way out, an empty or invalid field turns into a null QVariant. The
 * functions keep no state and can be called in any order.
 */
#include "ArchiveValues.h"

namespace ArchiveValues {

QString toString(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariant url(const QUrl& value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QUrl toUrl(const QVariant& value)
{
    return value.typeId() == QMetaType::QUrl ? value.toUrl() : QUrl();
}

QVariant date(const QDateTime& value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

QDateTime toDate(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

QVariant colour(const QColor& value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

QColor toColour(const QVariant& value)
{
    return value.typeId() == QMetaType::QColor ? value.value<QColor>() : QColor();
}

QString toImageName(const QVariant& value, const QString& fallbackName)
{
    if (value.metaType() != QMetaType::fromType<ArchiveImage>())
        return {};
    const ArchiveImage image = value.value<ArchiveImage>();
    // The name is tested first, so the fallback reaches only images without one.
    if (image.isNamed())
        return image.name();
    return image.isNull() ? QString() : fallbackName;
}

QVariant number(const QVariant& value)
{
    return toNumber(value);
}

// The string "25" gives null although QVariant could convert it: the stored type decides, not
// whether a conversion exists.
QVariant toNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value;
    default:
        return {};
    }
}

}
