#pragma once

#include "platform/picture/PictureScene.h"

class QPainter;

// The software path of the picture area and the offscreen capture: draws a
// scene's layers in order with a painter whose coordinates are the area's
// points. The picture is scaled to the frame and then graded (as the GPU
// grades each sampled point) once, and kept while the frame, its size, the
// placement and the grade stay, so repainting a small region (a new stroke
// segment) copies pixels rather than rescaling the frame. One thread.
class PictureCompositor {
public:
    // Paints the scene, touching only the pixels of `clip` (area points).
    // `pixelRatio` is the device pixels per area point; 0 takes the device's.
    void paint(QPainter& painter, const PictureScene& scene, const QRect& clip, qreal pixelRatio = 0);
    // The whole area rendered offscreen, at the given device pixel ratio.
    static QImage render(const PictureScene& scene, qreal devicePixelRatio = 1.0);
    // The whole area rendered offscreen into exactly `pixels`: scaled by the
    // ratio of the widths (the last row may be cut by rounding).
    static QImage render(const PictureScene& scene, QSize pixels);
    // Fills `clip` with `colour`, replacing what was there (no blending).
    static void fillArea(QPainter& painter, const QRect& clip, const QColor& colour);

private:
    const QImage& scaledPicture(const PictureScene& scene, qreal devicePixelRatio);

    QImage m_scaled;
    qint64 m_scaledFrom = 0;
    QSize m_scaledSize;
    QRectF m_scaledPart;
    PictureGrade m_scaledGrade;
    std::shared_ptr<const ColourTransform> m_scaledColour;
};
