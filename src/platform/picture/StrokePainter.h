#pragma once

#include "platform/picture/Stroke.h"

class QPainter;

// Paints one stroke with the painter's transform (movie pixels onto the
// target): the polyline from its first point through the others with round
// caps and joins, its width in movie pixels. A pen paints its colour with its
// opacity as alpha, over what lies below; an eraser multiplies what lies below
// by (1 - opacity) wherever it passes. A single point paints nothing; two equal
// points paint a dot. The target must hold premultiplied alpha for erasers.
namespace StrokePainter {
void paint(QPainter& painter, const Stroke& stroke);
}
