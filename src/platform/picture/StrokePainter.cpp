#include "StrokePainter.h"

#include <QPainter>
#include <QPen>

void StrokePainter::paint(QPainter& painter, const Stroke& stroke)
{
    if (stroke.points.size() < 2)
        return;
    const bool eraser = stroke.brush == Stroke::Brush::Eraser;
    QColor colour = eraser ? QColor(Qt::black) : stroke.colour.toRgb();
    colour.setAlphaF(eraser ? 1.0f - stroke.opacity : stroke.opacity);
    QPen pen(colour, double(stroke.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(eraser ? QPainter::CompositionMode_DestinationIn : QPainter::CompositionMode_SourceOver);
    painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
}
