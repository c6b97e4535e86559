#include "StrokePainter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void StrokePainter::paint(QPainter& painter, const Stroke& stroke)
{
    if (stroke.points.size() < 2)
        return;
    const bool eraser = stroke.brush == Stroke::Brush::Eraser;
    QColor colour = eraser ? QColor(Qt::black) : stroke.colour.toRgb();
    colour.setAlphaF(eraser ? 1.0f - stroke.opacity : stroke.opacity);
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
    QPen pen(colour, double(stroke.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
}
