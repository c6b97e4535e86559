/*
 * Paints a scene back to front with a QPainter: background, graded picture, drawings, mask bars,
 * then a white flash. Both offscreen renders go through the same paint() on a fresh compositor, so
 * they neither use nor disturb the picture cached in another one. A compositor that is kept reuses
 * its scaled picture until one of the values it was made from changes.
 */
#include "PictureCompositor.h"

#include "AreaRender.h"

#include <QPainter>

#include <algorithm>

void PictureCompositor::paint(QPainter& painter, const PictureScene& scene, const QRect& clip, qreal pixelRatio)
{
    const qreal ratio = pixelRatio > 0 ? pixelRatio : painter.device()->devicePixelRatioF();
    const PicturePlacement& placement = scene.placement;
    fillArea(painter, clip, scene.background);
    painter.save();
    // Set before the frame transform is added, so the clip is taken in area points; the restore
    // below drops both before the mask and flash.
    painter.setClipRect(clip);
    painter.setWorldTransform(placement.frameToArea(), true);
    const QRectF visible = placement.visibleFrame();
    if (scene.pictureShown && !scene.picture.isNull() && !visible.isEmpty())
        painter.drawImage(visible, scaledPicture(scene, ratio));
    if (scene.drawings && !scene.drawings->isNull() && !visible.isEmpty())
        painter.drawImage(visible, *scene.drawings);
    painter.restore();
    if (scene.mask.shown && scene.mask.barHeight > 0) {
        const QSize area = placement.area();
        painter.fillRect(scene.mask.topBar(), scene.maskColour);
        painter.fillRect(scene.mask.bottomBar(area), scene.maskColour);
    }
    if (scene.flash > 0) {
        QColor white(Qt::white);
        white.setAlphaF(std::min(scene.flash, 1.0f));
        painter.fillRect(clip, white);
    }
}

void PictureCompositor::fillArea(QPainter& painter, const QRect& clip, const QColor& colour)
{
    painter.save();
    painter.setClipRect(clip);
    // Source mode writes the colour's alpha as well, so a translucent background replaces the old
    // pixels instead of building up over repaints.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(clip, colour);
    painter.restore();
}

QImage PictureCompositor::render(const PictureScene& scene, qreal devicePixelRatio)
{
    const QRect area(QPoint(0, 0), scene.placement.area());
    return AreaRender::atRatio(area.size(), devicePixelRatio,
                               [&](QPainter& painter, qreal) { PictureCompositor().paint(painter, scene, area); });
}

QImage PictureCompositor::render(const PictureScene& scene, QSize pixels)
{
    const QRect area(QPoint(0, 0), scene.placement.area());
    return AreaRender::atPixels(area.size(), pixels, scene.background, [&](QPainter& painter, qreal ratio) {
        PictureCompositor().paint(painter, scene, area, ratio);
    });
}

const QImage& PictureCompositor::scaledPicture(const PictureScene& scene, qreal devicePixelRatio)
{
    const QRectF visible = scene.placement.visibleFrame();
    const QSize pixels = scene.placement.layerSize(devicePixelRatio);
    // Size and visible part are both compared, as a different part of the frame can have the same
    // size in pixels.
    if (m_scaledFrom == scene.picture.cacheKey() && m_scaledSize == pixels && m_scaledPart == visible
        && m_scaledGrade == scene.grade && m_scaledColour == scene.colour)
        return m_scaled;
    const QRectF frame = scene.placement.frame();
    const double toPictureX = scene.picture.width() / frame.width();
    const double toPictureY = scene.picture.height() / frame.height();
    // Rounded outwards to whole picture pixels: at two picture pixels per frame unit, a part from
    // x 10.25 to 50.25 takes columns 20 to 100.
    const QRect source = QRectF(visible.x() * toPictureX, visible.y() * toPictureY, visible.width() * toPictureX,
                                visible.height() * toPictureY)
                             .toAlignedRect();
    m_scaled = scene.picture.copy(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The colour transform is handed the grade, so the plain grade runs only when there is no
    // transform.
    if (scene.colour)
        m_scaled = scene.colour->applied(m_scaled, scene.grade);
    else if (!scene.grade.isIdentity())
        m_scaled = scene.grade.applied(m_scaled);
    // In the format the raster engine blends fastest.
    m_scaled = m_scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_scaledFrom = scene.picture.cacheKey();
    m_scaledSize = pixels;
    m_scaledPart = visible;
    m_scaledGrade = scene.grade;
    m_scaledColour = scene.colour;
    return m_scaled;
}
