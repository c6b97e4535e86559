#pragma once

#include "platform/picture/CompareScene.h"
#include "platform/picture/PictureCompositor.h"

// The software path and offscreen capture of a compare: each side painted
// by a compositor of its own (so each keeps its scaled, graded frame) inside
// its clip, then the divider; a difference is painted from the two sides'
// pictures rendered over the area. One thread.
class CompareCompositor {
public:
    void paint(QPainter& painter, const CompareScene& scene, const QRect& clip, qreal pixelRatio = 0);
    static QImage render(const CompareScene& scene, qreal devicePixelRatio = 1.0);
    // Scaled by the ratio of the widths, as PictureCompositor::render does.
    static QImage render(const CompareScene& scene, QSize pixels);

    // |a - b| per channel times `gain`, clamped, opaque; both of one size.
    static QImage difference(const QImage& a, const QImage& b, float gain);
    // What the difference layout draws at a pixel ratio: the difference of the two
    // sides' pictures over the whole area, with A's bars and flash over it.
    static PictureScene differenceScene(const CompareScene& scene, qreal pixelRatio);

private:
    PictureCompositor m_a;
    PictureCompositor m_b;
};
