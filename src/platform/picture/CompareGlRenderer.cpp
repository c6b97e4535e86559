/*
 * Draws a compare with three picture renderers that share one framebuffer. After a full clear,
 * each side's area becomes a viewport and its clip a scissor rectangle, and the side's renderer
 * draws between the two; the divider is a scissored clear on top. A difference skips the side
 * renderers and the frames of setFrames(): it is computed from the scenes and drawn as a plain
 * image by the third renderer. initialize() has to run before paint().
 */
#include "CompareGlRenderer.h"

#include "platform/picture/CompareCompositor.h"

#include <cmath>

void CompareGlRenderer::initialize()
{
    initializeOpenGLFunctions();
    m_a.initialize();
    m_b.initialize();
    m_difference.initialize();
}

void CompareGlRenderer::release()
{
    m_a.release();
    m_b.release();
    m_difference.release();
}

void CompareGlRenderer::setFrames(const VideoFramePtr& a, const VideoFramePtr& b)
{
    m_a.setFrame(a);
    m_b.setFrame(b);
}

QRect CompareGlRenderer::glPixels(const QRect& areaRect, QSize area, QSize pixels)
{
    if (area.isEmpty() || areaRect.isEmpty())
        return {};
    const double rx = double(pixels.width()) / area.width();
    const double ry = double(pixels.height()) / area.height();
    // Edges are rounded, not widths, so neighbouring rectangles meet without gap or overlap. With
    // 3 points on 4 pixels, 0..1 becomes 0..1 and 1..3 becomes 1..4.
    const int left = int(std::lround(areaRect.x() * rx));
    const int right = int(std::lround((areaRect.x() + areaRect.width()) * rx));
    const int top = int(std::lround(areaRect.y() * ry));
    const int bottom = int(std::lround((areaRect.y() + areaRect.height()) * ry));
    // OpenGL counts rows from the bottom: in 400 pixels, a rectangle from 0 to 100 starts at 300.
    return QRect(left, pixels.height() - bottom, right - left, bottom - top);
}

void CompareGlRenderer::clearRect(const QRect& glRect, const QColor& colour)
{
    if (glRect.isEmpty())
        return;
    // glClear ignores the viewport but obeys the scissor, so this fills a rectangle without a
    // shader.
    glEnable(GL_SCISSOR_TEST);
    glScissor(glRect.x(), glRect.y(), glRect.width(), glRect.height());
    glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void CompareGlRenderer::paint(const CompareScene& scene, QSize pixels, const QRect& changedRowsA,
                              const QRect& changedRowsB)
{
    const CompareGeometry& geometry = scene.geometry;
    const QSize area = geometry.area();
    glViewport(0, 0, pixels.width(), pixels.height());
    glClearColor(scene.background.redF(), scene.background.greenF(), scene.background.blueF(), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (geometry.layout() == CompareLayout::Difference) {
        const qreal ratio = area.width() > 0 ? double(pixels.width()) / area.width() : 1.0;
        // A frame would win over the scene's picture, which here is the difference.
        m_difference.setFrame(nullptr);
        m_difference.paint(CompareCompositor::differenceScene(scene, ratio), pixels, QRect());
        return;
    }
    for (const CompareSide side : {CompareSide::A, CompareSide::B}) {
        const QRect clip = glPixels(geometry.sideClip(side), area, pixels);
        if (clip.isEmpty())
            continue;
        // The viewport comes from the side's area, not its clip, so moving a wipe uncovers more of
        // the picture instead of squeezing it.
        const QRect viewport = glPixels(geometry.sideArea(side), area, pixels);
        // The side's renderer clears the framebuffer itself; without the scissor, drawing B would
        // wipe out A.
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x(), clip.y(), clip.width(), clip.height());
        GlPictureRenderer& renderer = side == CompareSide::A ? m_a : m_b;
        renderer.paint(side == CompareSide::A ? scene.a : scene.b, viewport.size(),
                       side == CompareSide::A ? changedRowsA : changedRowsB, viewport.topLeft());
        glDisable(GL_SCISSOR_TEST);
    }
    clearRect(glPixels(geometry.dividerRect(), area, pixels), scene.dividerColour);
}
