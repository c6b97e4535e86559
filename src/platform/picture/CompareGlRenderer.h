#pragma once

#include "platform/picture/CompareScene.h"
#include "platform/picture/GlPictureRenderer.h"

// The OpenGL path of a compare: each side drawn by a renderer of its own
// (so each keeps its frame's textures and its stroke layer) into its side's
// viewport, cut to its clip by the scissor, then the divider. A difference
// is computed by the software compositor from the sides' RGB pictures and
// drawn as one picture. Same context rules as GlPictureRenderer.
class CompareGlRenderer : protected QOpenGLFunctions {
public:
    void initialize();
    void release();

    void setFrames(const VideoFramePtr& a, const VideoFramePtr& b);
    // `changedRowsA` and `changedRowsB` are the rows of each side's stroke layer to upload again.
    void paint(const CompareScene& scene, QSize pixels, const QRect& changedRowsA, const QRect& changedRowsB);

private:
    // A rectangle of area points in the framebuffer's pixels, origin at the lower left.
    static QRect glPixels(const QRect& areaRect, QSize area, QSize pixels);
    void clearRect(const QRect& glRect, const QColor& colour);

    GlPictureRenderer m_a;
    GlPictureRenderer m_b;
    GlPictureRenderer m_difference;
};
