/*
 * Shows a second picture, B, beside the current one, A, and routes strokes and divider drags to
 * it. B's state lives in m_compare, which exists only between beginCompare() and endCompare();
 * outside that span the setters do nothing and the mouse helpers decline. showFrame() parks A's
 * frame in pendingA, and showCompareFrame() stores B's frame and then releases A's. The mouse
 * helpers return true when they have used an event, which stops the handling meant for A.
 */
#include "TRPlayerView.h"

#include "viewer/ComparePicture.h"
#include "viewer/TRVideoSurface.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {
// How near the divider (points) a press takes hold of it.
constexpr double dividerGrip = 5.0;
}

void TRPlayerView::beginCompare(QSize movieSizeB)
{
    // Calling this again while comparing keeps the layout, grade, strokes and any waiting A frame;
    // only B's size and picture start afresh.
    if (!m_compare)
        m_compare = std::make_unique<ComparePicture>();
    m_compare->movieSize = movieSizeB;
    m_compare->frame.reset();
    m_compare->picture = QImage();
    place();
}

void TRPlayerView::endCompare()
{
    if (!m_compare)
        return;
    // Taken out before the reset destroys it. It is shown last, after place() has given A the
    // whole area again, so the newest frame requested during the comparison is not lost.
    const VideoFramePtr pending = m_compare->pendingA;
    m_compare.reset();
    if (m_surface)
        m_surface->showCompareFrame(nullptr);
    place();
    if (pending)
        showFrameNow(pending);
}

void TRPlayerView::setCompareLayout(CompareLayout layout, double divider, CompareSide shown, float gain)
{
    if (!m_compare)
        return;
    m_compare->layout = layout;
    m_compare->divider = divider;
    m_compare->shown = shown;
    m_compare->gain = gain;
    place();
}

void TRPlayerView::showCompareFrame(const VideoFramePtr& frameB)
{
    if (!m_compare)
        return;
    const QSize before = m_compare->frame ? m_compare->frame->size() : QSize();
    m_compare->frame = frameB;
    // The RGB copy is made only for software painting; with a surface, compareScene() converts the
    // frame if a caller needs it.
    m_compare->picture = frameB && !m_surface ? frameB->toImage() : QImage();
    if (m_surface)
        m_surface->showCompareFrame(frameB);
    if (m_compare->movieSize.isEmpty() && (frameB ? frameB->size() : QSize()) != before)
        place();
    // B is already in place here, so both sides change together. The exchange empties the slot, so
    // a frame is released only once, and a null frameB releases A as well instead of holding it
    // back.
    const VideoFramePtr pending = std::exchange(m_compare->pendingA, nullptr);
    if (pending)
        showFrameNow(pending);
    else
        repaintAll();
}

const VideoFramePtr& TRPlayerView::compareFrame() const
{
    // The function returns a reference, so the answer for "not comparing" needs an object that
    // outlives the call.
    static const VideoFramePtr none;
    return m_compare ? m_compare->frame : none;
}

void TRPlayerView::setCompareGrade(const PictureGrade& grade)
{
    if (!m_compare || grade == m_compare->grade)
        return;
    m_compare->grade = grade;
    repaintAll();
}

void TRPlayerView::showCompareStrokes(const QList<Stroke>& strokes)
{
    if (m_compare && m_compare->strokes.setStrokes(strokes) && m_drawingsVisible)
        repaintAll();
}

void TRPlayerView::beginCompareStroke(const Stroke& stroke)
{
    if (!m_compare)
        return;
    m_compare->strokes.beginStroke(stroke);
    // The whole view is redrawn for a live stroke on B; the smaller update in repaintLayerPixels()
    // is worked out from A's placement.
    repaintAll();
}

void TRPlayerView::extendCompareStroke(QPointF point)
{
    if (!m_compare)
        return;
    m_compare->strokes.extendStroke(point);
    repaintAll();
}

void TRPlayerView::endCompareStroke()
{
    if (m_compare)
        m_compare->strokes.finishStroke();
}

CompareGeometry TRPlayerView::compareGeometry() const
{
    if (!m_compare)
        return {};
    // Built afresh from the current size and divider on each call, so there is no cached geometry
    // to refresh when either changes.
    return CompareGeometry(size(), m_compare->layout, m_compare->divider, m_compare->shown);
}

QSize TRPlayerView::compareMovieA() const
{
    return !m_movieSize.isEmpty() ? m_movieSize : m_frame ? m_frame->size() : QSize();
}

QSize TRPlayerView::compareMovieB() const
{
    if (!m_compare)
        return {};
    return !m_compare->movieSize.isEmpty() ? m_compare->movieSize
        : m_compare->frame                 ? m_compare->frame->size()
                                           : QSize();
}

void TRPlayerView::placeCompare()
{
    if (!m_compare)
        return;
    const QSize movieA = compareMovieA();
    const QSize movieB = compareMovieB();
    const CompareGeometry geometry = compareGeometry();
    // Replaces the single-view placement that place() has just computed. Both sides get the same
    // view frame and mirrors, which is why zoom and pan act on both; B's pixels are taken as
    // square (1.0), while A keeps its own pixel aspect.
    m_placement = geometry.placement(CompareSide::A, m_viewFrame, movieA, m_pixelAspect, movieB, 1.0, m_mirrorX, m_mirrorY);
    m_compare->placement =
        geometry.placement(CompareSide::B, m_viewFrame, movieA, m_pixelAspect, movieB, 1.0, m_mirrorX, m_mirrorY);
    const qreal ratio = devicePixelRatioF();
    m_compare->strokes.setGeometry(m_compare->placement.layerSize(ratio), m_compare->placement.movieToLayer(ratio));
}

CompareScene TRPlayerView::compareScene(bool withPictures)
{
    CompareScene compared;
    compared.geometry = compareGeometry();
    compared.background = m_background;
    compared.gain = m_compare ? m_compare->gain : 1.0f;
    compared.a = scene();
    if (!m_compare)
        return compared;
    // The Difference layout needs both pictures in RGB, so they are converted even when the GPU
    // surface asks for none.
    const bool pictures = withPictures || compared.geometry.layout() == CompareLayout::Difference;
    if (pictures && compared.a.picture.isNull() && m_frame)
        compared.a.picture = m_frame->toImage();
    PictureScene& b = compared.b;
    // B starts as a copy of A's scene, which gives it the same background, colour chain, mask and
    // flash. What belongs to B alone is then replaced, so a field added to the scene is shared
    // unless it is overridden here.
    b = compared.a;
    b.placement = m_compare->placement;
    b.picture = m_compare->picture;
    if (pictures && b.picture.isNull() && m_compare->frame)
        b.picture = m_compare->frame->toImage();
    b.grade = m_compare->grade;
    b.drawings = m_drawingsVisible && b.placement.isValid() ? &m_compare->strokes.image() : nullptr;
    // Side by side each half is a view of its own, so each lays the bars out over its own picture.
    if (compared.geometry.layout() == CompareLayout::SideBySide) {
        // The shape as displayed: 720x576 with a pixel aspect of 1.5 gives 1.875. An unknown size
        // gives 0, which leaves that side without bars and avoids dividing by zero.
        const auto aspectOf = [](QSize movie, double pixelAspect) {
            return movie.isEmpty() ? 0.0f : float(pixelAspect * movie.width() / movie.height());
        };
        const float aspectA = aspectOf(compareMovieA(), m_pixelAspect);
        const float aspectB = aspectOf(compareMovieB(), 1.0);
        compared.a.mask = aspectA > 0 ? m_mask.laidOutFor(compared.geometry.sideArea(CompareSide::A).size(), aspectA)
                                      : MaskLayout();
        b.mask = aspectB > 0 ? m_mask.laidOutFor(compared.geometry.sideArea(CompareSide::B).size(), aspectB)
                             : MaskLayout();
    }
    return compared;
}

bool TRPlayerView::compareMousePress(QMouseEvent* event)
{
    if (!m_compare)
        return false;
    const CompareGeometry geometry = compareGeometry();
    const QPointF point = event->position();
    // Tested before the mode, so the divider can be taken in any mode. With the divider at x 400,
    // presses from 395 to 405 take hold of it.
    if (geometry.layout() == CompareLayout::Wipe && std::abs(point.x() - geometry.dividerX()) <= dividerGrip) {
        m_compare->draggingDivider = true;
        return true;
    }
    // Only a stroke goes to B; panning and the other modes go on as for A, and move both.
    if (m_mode != InteractiveMode::Draw || geometry.sideAt(point) != CompareSide::B
        || (geometry.layout() == CompareLayout::Flip && geometry.shown() == CompareSide::A))
        return false;
    // Set even if B has no valid placement, so the rest of the drag stays with B and never turns
    // into a stroke on A. In the Flip layout this is reached only while B is the side shown.
    m_compare->pressedOnB = true;
    if (m_compare->placement.isValid())
        emit compareMouseDown(m_compare->placement.movieFromArea(point - geometry.sideOrigin(CompareSide::B)));
    return true;
}

bool TRPlayerView::compareMouseMove(QMouseEvent* event)
{
    if (!m_compare)
        return false;
    if (m_compare->draggingDivider) {
        // The divider is a fraction of the width: in a view 800 points wide, x 200 gives 0.25, and
        // a pointer dragged beyond the right edge stays at 1.0.
        const double divider = width() > 0 ? std::clamp(event->position().x() / width(), 0.0, 1.0) : 0.5;
        m_compare->divider = divider;
        repaintAll();
        emit compareDividerMoved(divider);
        return true;
    }
    if (!m_compare->pressedOnB)
        return false;
    // The placement counts from B's own corner, so the side's origin is subtracted: with B
    // starting at x 400, a pointer at 500 is 100 points into B. A drag begun on B goes on
    // reporting to B even outside its side.
    const QPoint origin = compareGeometry().sideOrigin(CompareSide::B);
    if (m_compare->placement.isValid())
        emit compareMouseDragged(m_compare->placement.movieFromArea(event->position() - origin));
    return true;
}

bool TRPlayerView::compareMouseRelease(QMouseEvent* event)
{
    if (!m_compare)
        return false;
    // Each flag is cleared as it is read, so the next press starts clean. If neither was set, the
    // release belongs to A and the caller reports it.
    if (std::exchange(m_compare->draggingDivider, false))
        return true;
    if (!std::exchange(m_compare->pressedOnB, false))
        return false;
    const QPoint origin = compareGeometry().sideOrigin(CompareSide::B);
    if (m_compare->placement.isValid())
        emit compareMouseUp(m_compare->placement.movieFromArea(event->position() - origin));
    return true;
}
