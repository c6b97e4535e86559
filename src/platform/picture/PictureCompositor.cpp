#include "PictureCompositor.h"

#include <QPainter>

void PictureCompositor::paint(QPainter& painter, const PictureScene& scene, const QRect& clip)
{
    const PicturePlacement& placement = scene.placement;
    painter.save();
    painter.setClipRect(clip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(clip, scene.background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setWorldTransform(placement.frameToArea(), true);
    const QRectF visible = placement.visibleFrame();
    if (scene.pictureShown && !scene.picture.isNull() && !visible.isEmpty())
        painter.drawImage(visible, scaledPicture(scene, painter.device()->devicePixelRatioF()));
    if (scene.drawings && !scene.drawings->isNull() && !visible.isEmpty())
        painter.drawImage(visible, *scene.drawings);
    painter.restore();
}

QImage PictureCompositor::render(const PictureScene& scene, qreal devicePixelRatio)
{
    QImage image(scene.placement.area() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    PictureCompositor().paint(painter, scene, QRect(QPoint(0, 0), scene.placement.area()));
    return image;
}

const QImage& PictureCompositor::scaledPicture(const PictureScene& scene, qreal devicePixelRatio)
{
    const QRectF visible = scene.placement.visibleFrame();
    const QSize pixels = scene.placement.layerSize(devicePixelRatio);
    if (m_scaledFrom == scene.picture.cacheKey() && m_scaledSize == pixels && m_scaledPart == visible)
        return m_scaled;
    const QRectF frame = scene.placement.frame();
    const double toPictureX = scene.picture.width() / frame.width();
    const double toPictureY = scene.picture.height() / frame.height();
    const QRect source = QRectF(visible.x() * toPictureX, visible.y() * toPictureY, visible.width() * toPictureX,
                                visible.height() * toPictureY)
                             .toAlignedRect();
    // In the format the raster engine blends fastest.
    m_scaled = scene.picture.copy(source)
                   .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_scaledFrom = scene.picture.cacheKey();
    m_scaledSize = pixels;
    m_scaledPart = visible;
    return m_scaled;
}
