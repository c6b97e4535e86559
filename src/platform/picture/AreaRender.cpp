/*
 * Makes an image, sets up a painter in area coordinates and hands it to the caller's paint
 * function.
 */
#include "AreaRender.h"

#include <QPainter>

namespace AreaRender {

QImage atRatio(QSize area, qreal devicePixelRatio, const Paint& paint)
{
    QImage image(area * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Set before the painter opens, since QPainter takes its scaling from it.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paint(painter, devicePixelRatio);
    return image;
}

QImage atPixels(QSize area, QSize pixels, const QColor& background, const Paint& paint)
{
    if (pixels.isEmpty() || area.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(background);
    // A 200x100 area in 400x300 pixels gives 2: it covers the top 200 rows, and the background
    // stays below.
    const qreal ratio = double(pixels.width()) / area.width();
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    paint(painter, ratio);
    return image;
}

}
