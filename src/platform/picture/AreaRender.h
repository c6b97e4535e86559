// Offscreen images of a picture area, for captures and stills: the one place
// that sizes the image and scales the painter to the area's coordinates.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace AreaRender {

// Draws in area coordinates; given the ratio of device pixels to area pixels.
using Paint = std::function<void(QPainter&, qreal ratio)>;

// The area at `devicePixelRatio`; null when the image cannot be made.
QImage atRatio(QSize area, qreal devicePixelRatio, const Paint& paint);

// Exactly `pixels`, filled with `background` and scaled by the ratio of the
// widths; null when either size is empty or the image cannot be made.
QImage atPixels(QSize area, QSize pixels, const QColor& background, const Paint& paint);

}
