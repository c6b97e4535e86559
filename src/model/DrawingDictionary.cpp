/*
 * Builds, joins and reads drawings in which one index ties a stroke's elements together across
 * five arrays. The editing functions treat the arrays alike and do not look inside the elements,
 * so values from a file survive unchanged. Checking is left to strokes(), which hands each index
 * to strokeAt() and drops what cannot be replayed.
 */
#include "DrawingDictionary.h"

#include <QColor>
#include <QPointF>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
std::optional<float> finiteNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return float(number);
}

struct Columns {
    QVariantList strokes;
    QVariantList brushTypes;
    QVariantList colours;
    QVariantList widths;
    QVariantList opacities;
};

std::optional<Stroke> strokeAt(const Columns& columns, qsizetype i)
{
    // value(i) past the end of a shorter array gives an invalid QVariant, so a stroke without a
    // brush type, width or opacity fails the test below.
    const QVariant polyline = columns.strokes.value(i);
    const QVariant colour = columns.colours.value(i);
    const std::optional<float> width = finiteNumber(columns.widths.value(i));
    const std::optional<float> opacity = finiteNumber(columns.opacities.value(i));
    bool brushOk = false;
    const qlonglong brushType = columns.brushTypes.value(i).toLongLong(&brushOk);
    if (polyline.typeId() != QMetaType::QVariantList || !brushOk || !width || !opacity)
        return std::nullopt;
    Stroke stroke;
    // Any whole number other than 0 counts as a pen.
    stroke.brush = brushType == 0 ? Stroke::Brush::Eraser : Stroke::Brush::Pen;
    // A colour that is absent or of another type becomes black; it does not drop the stroke as the
    // other elements do.
    stroke.colour = colour.typeId() == QMetaType::QColor ? colour.value<QColor>() : QColor(Qt::black);
    // A width of -3 becomes 0, and an opacity of 1.7 becomes 1. NaN has to be refused before this
    // point, as clamp() would let it through.
    stroke.width = std::max(*width, 0.0f);
    stroke.opacity = std::clamp(*opacity, 0.0f, 1.0f);
    const QVariantList points = polyline.toList();
    stroke.points.reserve(points.size());
    // Bad points are skipped one by one, so a stroke can come back with fewer points or none.
    for (const QVariant& point : points) {
        if (point.typeId() != QMetaType::QPointF)
            continue;
        const QPointF p = point.toPointF();
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            stroke.points.append(p);
    }
    return stroke;
}
}

QVariantMap DrawingDictionary::empty()
{
    QVariantMap drawing;
    for (const QString& key : keys)
        drawing.insert(key, QVariantList());
    return drawing;
}

// Counts raw elements, including those strokes() would leave out, so it can exceed the size of
// that list.
qsizetype DrawingDictionary::strokeCount(const QVariantMap& drawing)
{
    return drawing.value(strokesKey).toList().size();
}

// New elements line up only if the arrays of `drawing` are equally long: with 2 polylines but 1
// width, the first added width lands at index 1, beside an old stroke.
void DrawingDictionary::append(QVariantMap& drawing, const QVariantMap& more)
{
    for (const QString& key : keys) {
        QVariantList joined = drawing.value(key).toList();
        joined.append(more.value(key).toList());
        drawing.insert(key, joined);
    }
}

void DrawingDictionary::removeLastStroke(QVariantMap& drawing)
{
    for (const QString& key : keys) {
        QVariantList list = drawing.value(key).toList();
        if (!list.isEmpty())
            list.removeLast();
        drawing.insert(key, list);
    }
}

QVariantMap DrawingDictionary::ofStroke(const Stroke& stroke)
{
    QVariantList points;
    points.reserve(stroke.points.size());
    for (const QPointF& point : stroke.points)
        points.append(point);
    // The explicit QVariant keeps the points together as one element; a bare list in the braces
    // could be taken as a copy of the list, with each point as a stroke.
    return {
        {strokesKey, QVariantList {QVariant(points)}},
        {brushTypeKey, QVariantList {int(stroke.brush)}},
        {colourKey, QVariantList {stroke.colour}},
        {widthKey, QVariantList {stroke.width}},
        {opacityKey, QVariantList {stroke.opacity}},
    };
}

QList<Stroke> DrawingDictionary::strokes(const QVariantMap& drawing)
{
    const Columns columns {drawing.value(strokesKey).toList(), drawing.value(brushTypeKey).toList(),
                           drawing.value(colourKey).toList(), drawing.value(widthKey).toList(),
                           drawing.value(opacityKey).toList()};
    QList<Stroke> result;
    result.reserve(columns.strokes.size());
    for (qsizetype i = 0; i < columns.strokes.size(); ++i)
        if (std::optional<Stroke> stroke = strokeAt(columns, i))
            result.append(std::move(*stroke));
    return result;
}
