#pragma once

#include "platform/picture/Stroke.h"

#include <QRect>
#include <QTransform>

class QPainter;

// Paints one stroke with the painter's transform (movie pixels onto the
// target): the polyline from its first point through the others with round
// caps and joins, its width in movie pixels. A pen paints its colour with its
// opacity as alpha, over what lies below; an eraser multiplies what lies below
// by (1 - opacity) wherever it passes. A single point paints nothing; equal
// points paint a dot. The target must hold premultiplied alpha for erasers.
namespace StrokePainter {
void paint(QPainter& painter, const Stroke& stroke);
// The same pixels inside `region` (target pixels), from only the segments that
// reach it: with round caps and joins a stroke is the union of its segments,
// so a long stroke repaints a small region as fast as a short one.
void paint(QPainter& painter, const Stroke& stroke, const QRect& region);
// How far from its segment a stroke's pixels can lie, in target pixels.
double reach(const QTransform& movieToTarget, float width);
}
