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
    // The difference layout's picture over the whole area at a pixel ratio.
    static QImage differencePicture(const CompareScene& scene, qreal pixelRatio);

private:
    PictureCompositor m_a;
    PictureCompositor m_b;
};
