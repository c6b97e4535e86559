#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

// One stroke of a drawing as the compositor replays it: a polyline in movie
// pixels (origin at the picture's lower-left corner, y upwards, not clipped to
// the picture), the brush, its colour (red, green and blue are used), width in
// movie pixels and opacity from 0 to 1. A pen paints its colour over what lies
// below; an eraser keeps (1 - opacity) of the earlier strokes' coverage where
// it passes. A value; any thread.
struct Stroke {
    enum class Brush { Eraser = 0, Pen = 1 };

    QList<QPointF> points;
    Brush brush = Brush::Pen;
    QColor colour;
    float width = 0.0f;
    float opacity = 1.0f;

    bool operator==(const Stroke&) const = default;
};
