#include "TRVideoSurface.h"

#include "viewer/TRPlayerView.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {
// Every row of any stroke layer.
const QRect everyLayerRow(0, 0, 1 << 20, 1 << 20);
}

TRVideoSurface::TRVideoSurface(TRPlayerView& view) : QOpenGLWidget(&view), m_view(view)
{
    // The framebuffer keeps its content between paints; a scissored paint relies on it for the
    // pixels outside its area.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

TRVideoSurface::~TRVideoSurface()
{
    makeCurrent();
    m_renderer.release();
    m_compareRenderer.release();
    doneCurrent();
}

void TRVideoSurface::showFrame(const VideoFramePtr& frame)
{
    m_renderer.setFrame(frame);
    m_frameA = frame;
    m_compareRenderer.setFrames(m_frameA, m_frameB);
    updateAll();
}

void TRVideoSurface::showCompareFrame(const VideoFramePtr& frame)
{
    m_frameB = frame;
    m_compareRenderer.setFrames(m_frameA, m_frameB);
    updateAll();
}

void TRVideoSurface::updateAll()
{
    m_whole = true;
    update();
}

void TRVideoSurface::updateArea(const QRect& area)
{
    m_dirty |= area;
    update();
}

void TRVideoSurface::resizeGL(int, int)
{
    m_whole = true;
}

void TRVideoSurface::initializeGL()
{
    m_renderer.initialize();
    m_compareRenderer.initialize();
    m_compareRenderer.setFrames(m_frameA, m_frameB);
    m_whole = true;
}

void TRVideoSurface::paintGL()
{
    if (m_view.isComparing()) {
        const CompareScene compared = m_view.compareScene(false);
        const qreal pixelRatio = devicePixelRatioF();
        // Each path has its own copy of A's layer: the first paint after a switch sends it whole.
        const QRect changedA = compared.a.drawings ? m_view.strokeLayer().takeChangedRect() : QRect();
        const QRect rowsA = m_compared ? changedA : everyLayerRow;
        m_compared = true;
        // B's layer is small beside the frame: sent whole each time.
        m_compareRenderer.paint(compared, QSize(int(width() * pixelRatio), int(height() * pixelRatio)), rowsA,
                                everyLayerRow);
        m_whole = false;
        m_dirty = QRect();
        return;
    }
    const PictureScene scene = m_view.scene();
    const qreal ratio = devicePixelRatioF();
    QOpenGLFunctions& gl = *context()->functions();
    // A paint nobody asked for (the surface was made again) draws everything.
    const bool partial = !m_whole && !m_dirty.isEmpty();
    if (partial) {
        const QRect pixels = QRectF(QRectF(m_dirty).topLeft() * ratio, QRectF(m_dirty).size() * ratio).toAlignedRect();
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(pixels.x(), int(height() * ratio) - pixels.bottom() - 1, pixels.width(), pixels.height());
    }
    // The layer's changes wait while the drawings are hidden.
    const QRect changed = scene.drawings ? m_view.strokeLayer().takeChangedRect() : QRect();
    const QRect changedLayerRows = m_compared ? everyLayerRow : changed;
    m_compared = false;
    m_renderer.paint(scene, QSize(int(width() * ratio), int(height() * ratio)), changedLayerRows);
    if (partial)
        gl.glDisable(GL_SCISSOR_TEST);
    m_whole = false;
    m_dirty = QRect();
}
