#pragma once

#include "platform/archive/ArchiveImage.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariant>

// Conversions between the records' plain fields and the values of a keyed
// archive. A null field is written as nil; a value of the wrong kind reads as
// null, as an absent key does. Strings and image names are written with
// KeyedArchiver::encodeString() and encodeImageName().
namespace ArchiveValues {

QString toString(const QVariant& value);

QVariant url(const QUrl& value);
QUrl toUrl(const QVariant& value);

QVariant date(const QDateTime& value);
QDateTime toDate(const QVariant& value);

QVariant colour(const QColor& value);
QColor toColour(const QVariant& value);

// The name of an archived application image; pixels from an older file become
// `fallbackName` when they are present.
QString toImageName(const QVariant& value, const QString& fallbackName);

// A number or nil.
QVariant number(const QVariant& value);
QVariant toNumber(const QVariant& value);

}
