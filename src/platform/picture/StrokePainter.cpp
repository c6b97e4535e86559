/*
 * Turns a stroke into one painter path, or a disc when its points coincide, and draws it in a
 * composition mode chosen by the brush. With a region, segments too far away to touch it are left
 * out of the path. Both the painter here and StrokeLayer take their margin from reach(), so the
 * two agree on which pixels a segment can touch.
 */
#include "StrokePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {
// Antialiasing reaches a pixel beyond the outline.
constexpr double edgePixels = 2.0;

QColor paintColour(const Stroke& stroke, bool eraser)
{
    // For an eraser only alpha counts: opacity 0.25 gives alpha 0.75, and DestinationIn multiplies
    // what lies below by it.
    QColor colour = eraser ? QColor(Qt::black) : stroke.colour.toRgb();
    colour.setAlphaF(eraser ? 1.0f - stroke.opacity : stroke.opacity);
    return colour;
}

void paintSegments(QPainter& painter, const Stroke& stroke, const QRect* region)
{
    if (stroke.points.size() < 2)
        return;
    const bool eraser = stroke.brush == Stroke::Brush::Eraser;
    const QColor colour = paintColour(stroke, eraser);
    painter.setCompositionMode(eraser ? QPainter::CompositionMode_DestinationIn : QPainter::CompositionMode_SourceOver);
    const QPointF first = stroke.points.first();
    if (std::all_of(stroke.points.cbegin(), stroke.points.cend(), [first](QPointF p) { return p == first; })) {
        // The raster engine strokes a line of no length as nothing; round caps make it a disc.
        const double radius = double(stroke.width) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(first, radius, radius);
        return;
    }
    const QTransform toTarget = painter.deviceTransform();
    const double reach = StrokePainter::reach(toTarget, stroke.width);
    QPainterPath path;
    bool open = false;
    QPointF from = toTarget.map(first);
    for (qsizetype i = 1; i < stroke.points.size(); ++i) {
        const QPointF to = toTarget.map(stroke.points.at(i));
        const bool near = !region
            || QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach).intersects(QRectF(*region));
        // A skipped segment closes the run, and the next near one starts a subpath at its own
        // first point; otherwise lineTo would bridge the gap.
        if (near) {
            if (!open)
                path.moveTo(stroke.points.at(i - 1));
            path.lineTo(stroke.points.at(i));
        }
        open = near;
        from = to;
    }
    QPen pen(colour, double(stroke.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One drawPath call covers overlapping segments once, so a translucent stroke does not darken
    // at its joints.
    painter.drawPath(path);
}
}

void StrokePainter::paint(QPainter& painter, const Stroke& stroke)
{
    paintSegments(painter, stroke, nullptr);
}

void StrokePainter::paint(QPainter& painter, const Stroke& stroke, const QRect& region)
{
    paintSegments(painter, stroke, &region);
}

double StrokePainter::reach(const QTransform& movieToTarget, float width)
{
    // The longer of the mapped unit x and y steps: at scale 2 a width of 10 reaches 10 * 0.5 * 2 +
    // 2 = 12 pixels.
    const double stretch = std::max(std::hypot(movieToTarget.m11(), movieToTarget.m12()),
                                    std::hypot(movieToTarget.m21(), movieToTarget.m22()));
    return double(width) * 0.5 * stretch + edgePixels;
}
