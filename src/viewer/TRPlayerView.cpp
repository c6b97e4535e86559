/*
 * Gathers frames, view geometry, grade, mask and strokes into one scene, and turns mouse input
 * back into movie pixels. Setters store their value, then call place() if the geometry depends on
 * it or repaintAll() if only the look does. place() derives the placement and the stroke layer's
 * geometry, which scene() hands to whichever painter is in use and the mouse handlers apply in
 * reverse. With a GPU surface the child widget paints from the frame itself; without one,
 * paintEvent draws an RGB copy. While comparing, a new frame waits for its partner, and the
 * compare handlers see left-button input first.
 */
#include "TRPlayerView.h"

#include "viewer/ComparePicture.h"
#include "viewer/TRVideoSurface.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QVariantAnimation>

TRPlayerView::TRPlayerView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // Qt no longer erases the widget before a paint, so the painting has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (openGLAvailable()) {
        m_surface = new TRVideoSurface(*this);
        // The surface is a child lying over the whole view; without this it would receive the
        // presses and drags that the handlers below expect.
        m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setInteractiveMode(InteractiveMode::Off);
}

// Defined here, where ComparePicture is a complete type, because the header only forward-declares
// it and unique_ptr needs the full type to delete it.
TRPlayerView::~TRPlayerView() = default;

bool TRPlayerView::openGLAvailable()
{
    // The static runs the probe on the first call and keeps its answer for the whole process, so
    // changing the environment variable later has no effect.
    static const bool available = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || qEnvironmentVariableIsSet("TELLREEL_NO_GL"))
            return false;
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        surface.create();
        return context.makeCurrent(&surface);
    }();
    return available;
}

void TRPlayerView::showFrame(const VideoFramePtr& frame)
{
    // A frame arriving while another still waits replaces it, so only the newest is shown when B's
    // answer comes. A null frame does not wait: it clears the picture at once.
    if (m_compare && frame) {
        m_compare->pendingA = frame;
        emit compareFrameWanted(frame->frameNumber());
        return;
    }
    showFrameNow(frame);
}

void TRPlayerView::showFrameNow(const VideoFramePtr& frame)
{
    // The old size must be read before m_frame is replaced. It matters only while no movie size is
    // set, since the placement then follows the frame's own size.
    const QSize before = m_frame ? m_frame->size() : QSize();
    m_frame = frame;
    // The GPU reads the planes; only the software path needs RGB on every frame.
    m_picture = frame && !m_surface ? frame->toImage() : QImage();
    if (m_movieSize.isEmpty() && (frame ? frame->size() : QSize()) != before)
        place();
    if (m_surface)
        m_surface->showFrame(frame);
    else
        update();
}

void TRPlayerView::setMovieSize(QSize size)
{
    if (size == m_movieSize)
        return;
    m_movieSize = size;
    place();
}

void TRPlayerView::setMovieViewFrame(const QRectF& frame)
{
    // Whether the view keeps following the area is inferred from the rectangle: passing exactly
    // the fitted frame turns following on, and any other frame pins the view where it is.
    m_fitted = frame == PicturePlacement::fittedViewFrame(size());
    m_viewFrame = frame;
    place();
}

void TRPlayerView::setMirrors(bool mirrorX, bool mirrorY)
{
    m_mirrorX = mirrorX;
    m_mirrorY = mirrorY;
    place();
}

void TRPlayerView::setPixelAspectRatio(double pixelAspect)
{
    if (pixelAspect == m_pixelAspect)
        return;
    m_pixelAspect = pixelAspect;
    place();
}

void TRPlayerView::setGrade(const PictureGrade& grade)
{
    if (grade == m_grade)
        return;
    m_grade = grade;
    repaintAll();
}

void TRPlayerView::setColour(const std::shared_ptr<const ColourTransform>& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    repaintAll();
}

void TRPlayerView::setMask(const MaskLayout& mask, const QColor& colour)
{
    if (mask == m_mask && colour == m_maskColour)
        return;
    m_mask = mask;
    m_maskColour = colour;
    repaintAll();
}

void TRPlayerView::place()
{
    const QSize movie = !m_movieSize.isEmpty() ? m_movieSize : m_frame ? m_frame->size() : QSize();
    // Refitting comes before the placement is built from m_viewFrame; otherwise a resized area
    // would be drawn with the previous fit.
    if (m_fitted)
        m_viewFrame = PicturePlacement::fittedViewFrame(size());
    m_placement = PicturePlacement(size(), m_viewFrame, movie, m_mirrorX, m_mirrorY, m_pixelAspect);
    // While comparing, this replaces m_placement with A's side of the layout, so it has to run
    // before the stroke layer takes its geometry from m_placement.
    placeCompare();
    const qreal ratio = devicePixelRatioF();
    m_strokes.setGeometry(m_placement.layerSize(ratio), m_placement.movieToLayer(ratio));
    repaintAll();
}

void TRPlayerView::repaintAll()
{
    if (m_surface)
        m_surface->updateAll();
    else
        update();
}

void TRPlayerView::repaintLayerPixels(const QRect& layerPixels)
{
    if (!m_drawingsVisible || layerPixels.isEmpty())
        return;
    if (m_compare) {
        repaintAll();
        return;
    }
    // Layer pixels become view points, then area points. At ratio 2, with the visible frame
    // starting at (30, 0), a 20x10 pixel change at (100, 40) becomes 10x5 points at (80, 20).
    // After the mapping, one point is added on each side so that smoothed edges are repainted too.
    const qreal ratio = devicePixelRatioF();
    const QRectF points(QPointF(layerPixels.topLeft()) / ratio + m_placement.visibleFrame().topLeft(),
                        QSizeF(layerPixels.size()) / ratio);
    const QRect area = m_placement.frameToArea().mapRect(points).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (m_surface)
        m_surface->updateArea(area);
    else
        update(area);
}

void TRPlayerView::showStrokes(const QList<Stroke>& strokes)
{
    // setStrokes stands first in the condition so that the layer takes the strokes even while
    // drawings are hidden; they are then there when drawings are shown again.
    if (m_strokes.setStrokes(strokes) && m_drawingsVisible)
        repaintAll();
}

void TRPlayerView::beginLiveStroke(const Stroke& stroke)
{
    repaintLayerPixels(m_strokes.beginStroke(stroke));
}

void TRPlayerView::extendLiveStroke(QPointF point)
{
    repaintLayerPixels(m_strokes.extendStroke(point));
}

void TRPlayerView::endLiveStroke()
{
    m_strokes.finishStroke();
}

void TRPlayerView::setDrawingsVisible(bool visible)
{
    if (visible == m_drawingsVisible)
        return;
    m_drawingsVisible = visible;
    repaintAll();
}

void TRPlayerView::setDrawingBackground(const QColor& background, bool pictureShown)
{
    m_background = background;
    m_pictureShown = pictureShown;
    repaintAll();
}

QCursor TRPlayerView::modeCursor() const
{
    switch (m_mode) {
    case InteractiveMode::Draw:
        return Qt::CrossCursor;
    case InteractiveMode::Scroll:
        // Depends on m_pressed, so the press and release handlers update that flag before they
        // call restoreCursor().
        return m_pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    case InteractiveMode::Off:
        break;
    }
    return Qt::ArrowCursor;
}

void TRPlayerView::setInteractiveMode(InteractiveMode mode)
{
    m_mode = mode;
    restoreCursor();
}

void TRPlayerView::restoreCursor()
{
    setCursor(modeCursor());
}

void TRPlayerView::hideCursor()
{
    // Lasts until the next restoreCursor(), which a mode change, a left press or the release that
    // ends it also triggers.
    setCursor(Qt::BlankCursor);
}

PictureScene TRPlayerView::scene()
{
    PictureScene scene;
    scene.placement = m_placement;
    scene.background = m_background;
    scene.picture = m_picture;
    scene.pictureShown = m_pictureShown;
    scene.grade = m_grade;
    scene.colour = m_colour;
    // Points at the image held by m_strokes rather than at a copy, so a scene is meant for
    // immediate use. It stays null when drawings are hidden or there is no valid placement.
    if (m_drawingsVisible && m_placement.isValid())
        scene.drawings = &m_strokes.image();
    scene.mask = m_mask;
    scene.maskColour = m_maskColour;
    scene.flash = m_flash;
    return scene;
}

QImage TRPlayerView::render()
{
    if (m_compare) {
        CompareScene captured = compareScene(true);
        captured.a.flash = captured.b.flash = 0;
        return CompareCompositor::render(captured, devicePixelRatioF());
    }
    PictureScene captured = scene();
    // Only the local copy loses its flash; a fade running on screen carries on.
    captured.flash = 0;
    // With a GPU surface m_picture is left empty, so the frame is converted to RGB here, only when
    // a capture needs it.
    if (captured.picture.isNull() && m_frame)
        captured.picture = m_frame->toImage();
    return PictureCompositor::render(captured, devicePixelRatioF());
}

QImage TRPlayerView::render(QSize pixels)
{
    if (pixels.isEmpty() || width() <= 0)
        return {};
    // The scale comes from the width alone: 1920 pixels for a view 960 points wide gives 2 pixels
    // a point. The check above also keeps this division from meeting a zero width.
    const qreal ratio = double(pixels.width()) / width();
    if (m_compare) {
        CompareScene compared = compareScene(true);
        compared.a.flash = compared.b.flash = 0;
        // These layers must outlive the render call, because the scene keeps pointers to their
        // images. Null drawings stay null, so hidden strokes are not brought back by a capture.
        StrokeLayer strokesA;
        StrokeLayer strokesB;
        if (compared.a.drawings)
            compared.a.drawings = &strokesAtScale(strokesA, compared.a.placement, ratio, m_strokes.strokes());
        if (compared.b.drawings)
            compared.b.drawings = &strokesAtScale(strokesB, compared.b.placement, ratio, m_compare->strokes.strokes());
        return CompareCompositor::render(compared, pixels);
    }
    PictureScene captured = scene();
    captured.flash = 0;
    if (captured.picture.isNull() && m_frame)
        captured.picture = m_frame->toImage();
    StrokeLayer strokes;
    if (captured.drawings)
        captured.drawings = &strokesAtScale(strokes, m_placement, ratio, m_strokes.strokes());
    return PictureCompositor::render(captured, pixels);
}

const QImage& TRPlayerView::strokesAtScale(StrokeLayer& layer, const PicturePlacement& placement, qreal ratio,
                                           const QList<Stroke>& strokes)
{
    layer.setGeometry(placement.layerSize(ratio), placement.movieToLayer(ratio));
    layer.setStrokes(strokes);
    // The reference belongs to the caller's layer, which therefore has to stay alive and unchanged
    // while the result is in use.
    return layer.image();
}

void TRPlayerView::setFlash(float opacity)
{
    // A fade still running would overwrite the new opacity at its next step.
    if (m_flashFade)
        m_flashFade->stop();
    m_flash = opacity;
    repaintAll();
}

void TRPlayerView::fadeOutFlash()
{
    if (m_flash <= 0)
        return;
    if (m_flashFade)
        m_flashFade->stop();
    // Starts from the present opacity, so a flash at 0.8 is near 0.4 after 125 ms and reaches zero
    // at 250 ms.
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(250);
    fade->setStartValue(double(m_flash));
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_flash = value.toFloat();
        repaintAll();
    });
    m_flashFade = fade;
    // The animation deletes itself when it ends or is stopped; m_flashFade is a QPointer and
    // becomes null by itself once that happens.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TRPlayerView::paintEvent(QPaintEvent* event)
{
    if (m_surface)
        return;
    QPainter painter(this);
    if (m_compare)
        m_compareCompositor.paint(painter, compareScene(true), event->rect());
    else
        m_compositor.paint(painter, scene(), event->rect());
}

void TRPlayerView::resizeEvent(QResizeEvent*)
{
    if (m_surface)
        m_surface->setGeometry(rect());
    place();
}

void TRPlayerView::keyPressEvent(QKeyEvent* event)
{
    // The event lives only for the duration of this call, so receivers must be connected directly,
    // not queued. The same holds for wheelTurned.
    emit keyPressed(event);
}

void TRPlayerView::wheelEvent(QWheelEvent* event)
{
    emit wheelTurned(event);
}

void TRPlayerView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    emit pressed();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    restoreCursor();
    if (compareMousePress(event))
        return;
    if (m_placement.isValid())
        emit pictureMouseDown(m_placement.movieFromArea(event->position()));
    // The drag is measured in window coordinates from this point, and m_panStart keeps the frame's
    // corner as it was at the press.
    m_dragOrigin = event->scenePosition();
    m_panStart = m_viewFrame.topLeft();
}

void TRPlayerView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || compareMouseMove(event))
        return;
    if (m_placement.isValid())
        emit pictureMouseDragged(m_placement.movieFromArea(event->position()));
    if (m_mode == InteractiveMode::Scroll && !m_mirrorX && !m_mirrorY) {
        const QPointF offset = event->scenePosition() - m_dragOrigin;
        // From here on a resize no longer refits the picture. The new corner is counted from the
        // press, not from the last move, so rounding does not build up: a corner at -50 with the
        // pointer 30 points to the right gives -20.
        m_fitted = false;
        m_viewFrame.moveTopLeft(m_panStart + QPointF(double(float(offset.x())), double(float(offset.y()))));
        place();
    }
}

void TRPlayerView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a left drag does not end the drag, and a release without a
    // recorded press is ignored.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    restoreCursor();
    if (compareMouseRelease(event))
        return;
    if (m_placement.isValid())
        emit pictureMouseUp(m_placement.movieFromArea(event->position()));
}

bool TRPlayerView::focusNextPrevChild(bool)
{
    // Since the focus does not move, QWidget passes Tab on to keyPressEvent, which reports it like
    // other keys.
    return false;
}

void TRPlayerView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event keeps Qt from offering it to the parent widget.
    event->accept();
}
