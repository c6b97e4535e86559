/*
 * Turns mouse points into a stroke and keeps two dictionaries, the whole display set and the
 * latest stroke. A press takes the tool settings from DrawingTools, drags append points to both
 * the held stroke and the live one on the surface, and the release merges the result and posts the
 * notification. Storing and undoing work on the bookmarks, while setDisplaySet replaces what is
 * shown.
 */
#include "DrawingOverlay.h"

#include "model/DrawingDictionary.h"
#include "platform/media/MediaMovie.h"
#include "platform/ui/NotificationCenter.h"
#include "tools/DrawingSurface.h"
#include "tools/DrawingTools.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

DrawingOverlay::DrawingOverlay(ViewerState& state, ViewerDisplay& display, DrawingSurface& surface,
                               DrawingTools& tools, ViewerBookmarks& bookmarks)
    : m_state(state)
    , m_display(display)
    , m_surface(surface)
    , m_tools(tools)
    , m_bookmarks(bookmarks)
    , m_current(DrawingDictionary::empty())
    , m_last(DrawingDictionary::empty())
{
}

void DrawingOverlay::stopPlaying()
{
    if (!m_state.isPlaying())
        return;
    if (MediaMovie* movie = m_state.movie())
        movie->setRate(0);
    // The playing state is cleared before toggleDisplayDrawings, which asks isPlaying() when the
    // option is "Only When Paused".
    m_state.setMovieIsPlayingForwards(false);
    m_state.setMovieIsPlayingBackwards(false);
    m_display.setPlayButtonsOn(false);
    // Drawings hidden while playing show the stroke being drawn.
    m_tools.toggleDisplayDrawings(Sender::none());
}

void DrawingOverlay::mouseDown(QPointF moviePoint)
{
    // Emptied on every press, even outside draw mode, so an earlier stroke cannot pass for the
    // latest one.
    m_last = DrawingDictionary::empty();
    if (m_tools.interactiveMode() != InteractiveMode::Draw)
        return;
    stopPlaying();
    m_stroke = m_tools.strokeFrom(moviePoint);
    m_capturing = true;
    m_surface.beginLiveStroke(m_stroke);
}

void DrawingOverlay::mouseDragged(QPointF moviePoint)
{
    if (!m_capturing)
        return;
    m_stroke.points.append(moviePoint);
    m_surface.extendLiveStroke(moviePoint);
}

void DrawingOverlay::mouseUp(QPointF moviePoint)
{
    if (!m_capturing)
        return;
    m_stroke.points.append(moviePoint);
    m_surface.extendLiveStroke(moviePoint);
    m_capturing = false;
    // Both dictionaries must hold the stroke before strokeComplete is posted, because
    // storeCurrentDrawing reads them.
    m_last = DrawingDictionary::ofStroke(m_stroke);
    DrawingDictionary::append(m_current, m_last);
    m_surface.endLiveStroke();
    emit NotificationCenter::instance().strokeComplete();
}

void DrawingOverlay::setDisplaySet(const QVariantMap& drawings)
{
    m_current = drawings;
    m_surface.showStrokes(DrawingDictionary::strokes(drawings));
}

void DrawingOverlay::clearViewOfStrokes()
{
    // All five arrays, so that a stroke drawn before the next display set
    // arrives cannot be stored beside another stroke's colour or width.
    m_current = DrawingDictionary::empty();
    m_surface.showStrokes({});
}

void DrawingOverlay::storeCurrentDrawing()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // An active bookmark receives just the latest stroke, since the display set already includes
    // its earlier ones: with two strokes stored, a third adds one, not three. A new bookmark takes
    // the whole display set.
    const QList<BookmarkPtr>& active = m_bookmarks.activeBookmarks();
    if (!active.isEmpty())
        active.last()->addDrawingToBookmark(lastStrokeDictionary());
    else
        m_bookmarks.addBookmarkWithDrawing(currentStrokesDictionary());
    m_bookmarks.refreshIcons();
}

void DrawingOverlay::removeLatestStroke(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    current->removeLastStrokesFromBookmarks(m_bookmarks.activeBookmarks());
    m_bookmarks.refreshIcons();
    m_bookmarks.loadActiveBookmarks();
    if (m_display.isVisible())
        m_display.bringToFront();
}
