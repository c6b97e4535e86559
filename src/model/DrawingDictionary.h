#pragma once

#include "platform/picture/Stroke.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The one format of a set of strokes, as bookmarks, items and the drawing
// view hold it and session files store it: five parallel arrays under the
// keys below, element i of each describing stroke i, in painting order.
// Points are QPointF (movie pixels), brush types integer numbers (1 pen,
// 0 eraser), colours QColor, widths and opacities numbers read as 32-bit
// floats. Values read from a file are carried as they are; reading them as
// strokes tolerates damaged ones.
namespace DrawingDictionary {
inline const QString strokesKey = QStringLiteral("strokesArray");
inline const QString brushTypeKey = QStringLiteral("brushTypeArray");
inline const QString colourKey = QStringLiteral("colourArray");
inline const QString widthKey = QStringLiteral("widthArray");
inline const QString opacityKey = QStringLiteral("opacityArray");
inline const QStringList keys = {strokesKey, brushTypeKey, colourKey, widthKey, opacityKey};

// Five empty arrays.
QVariantMap empty();
// The number of polylines (elements of "strokesArray").
qsizetype strokeCount(const QVariantMap& drawing);
// Appends every element of each of `more`'s arrays to the same array of `drawing`, in order.
void append(QVariantMap& drawing, const QVariantMap& more);
// Removes the last element of each of the five arrays (those that have one).
void removeLastStroke(QVariantMap& drawing);

// One stroke as the five arrays' elements of a drawing of one stroke.
QVariantMap ofStroke(const Stroke& stroke);
// The strokes to replay. A stroke whose elements are missing or of the wrong
// kind is left out, as are points that are not finite; widths below 0 count
// as 0 and opacities are held to 0..1.
QList<Stroke> strokes(const QVariantMap& drawing);
}
