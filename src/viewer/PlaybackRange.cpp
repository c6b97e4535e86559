/*
 * Turns the head and tail settings into a first and last loop frame in the viewer state, and holds
 * the playhead between them. The commands change the settings and then call setPlaybackRange, the
 * one place that checks them against the item's length. The playback check reads just the loop
 * state, so it works the same for a loop set elsewhere.
 */
#include "PlaybackRange.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

PlaybackRange::PlaybackRange(ViewerState& state, ViewerDisplay& display, Interaction& interaction)
    : m_state(state)
    , m_display(display)
    , m_interaction(interaction)
{
}

void PlaybackRange::markInPoint(const Sender&)
{
    // The head counts the frames before the current one: marking at frame 10 stores 9, and
    // setPlaybackRange turns that back into first frame 10.
    Settings::handleHead.set(m_state.currentFrameNumber() - 1);
    Settings::trimHandles.set(true);
    setPlaybackRange(Sender::none());
}

void PlaybackRange::markOutPoint(const Sender&)
{
    if (!m_state.mCurrentMovie())
        return;
    // The tail counts the frames after the current one: marking at frame 80 of 100 stores 20,
    // which gives last frame 80 again.
    Settings::handleTail.set(m_state.mCurrentMovie()->mMovieDurationFrames() - m_state.currentFrameNumber());
    Settings::trimHandles.set(true);
    setPlaybackRange(Sender::none());
}

void PlaybackRange::resetHandles(const Sender&)
{
    Settings::handleHead.set(Settings::defaultHandleHead.value());
    Settings::handleTail.set(Settings::defaultHandleTail.value());
    setPlaybackRange(Sender::none());
}

void PlaybackRange::toggleTrimHandles(const Sender&)
{
    Settings::trimHandles.set(!Settings::trimHandles.value());
    setPlaybackRange(Sender::none());
}

void PlaybackRange::setPlaybackRange(const Sender&)
{
    ViewerState& c = m_state;
    if (!Settings::trimHandles.value()) {
        c.setLoopMovie(false);
        hideRangeIndicators();
    } else if (const MoviePtr& current = c.mCurrentMovie()) {
        // Bookmark loops use the same loop state, so they are stopped before the handles' range is
        // written to it.
        ViewerBookmarks::stopAllLoops(*current);
        const qint64 head = Settings::handleHead.value();
        const qint64 tail = Settings::handleTail.value();
        // At least one frame must remain. With 100 frames, a head of 60 and a tail of 39 leave
        // frame 61 alone, while a tail of 40 is refused.
        const qint64 frames = current->mMovieDurationFrames();
        // Negative handles would put the range outside the item.
        if (head >= 0 && tail >= 0 && head + tail < frames) {
            c.setFirstFrameForLoop(head + 1);
            c.setLastFrameForLoop(frames - tail);
            c.setLoopMovie(true);
            showLoopRange();
        } else {
            // Switched off before the nested call, which then takes the first branch, clears the
            // loop and hides the indicators. Left on, the call would fail the same test again
            // without end.
            Settings::trimHandles.set(false);
            setPlaybackRange(Sender::none());
            m_interaction.runAlert({"Handles are longer than movie", "Choose another value", {"Okay"},
                                           Interaction::Style::Warning, true});
            alertDidEnd(QString());
        }
    }
    m_display.focusPicture();
}

void PlaybackRange::keepPlaybackInsideRange()
{
    ViewerState& c = m_state;
    MediaMovie* movie = c.movie();
    if (!c.loopMovie() || !movie)
        return;
    const qint64 frame = c.currentFrameNumber();
    // The jump comes one frame before the far end: for a range of 10 to 50, forward play returns
    // to 10 from frame 49, and backward play returns to 50 from frame 11. A playhead outside the
    // range is also sent to the start for its direction.
    if (c.movieIsPlayingForwards()) {
        if (frame < c.firstFrameForLoop() || frame >= c.lastFrameForLoop() - 1)
            movie->setCurrentFrame(c.firstFrameForLoop());
    } else if (c.movieIsPlayingBackwards()) {
        if (frame > c.lastFrameForLoop() || frame <= c.firstFrameForLoop() + 1)
            movie->setCurrentFrame(c.lastFrameForLoop());
    }
}

void PlaybackRange::showLoopRange()
{
    if (const MoviePtr& current = m_state.mCurrentMovie())
        m_display.showRange(current->mMovieDurationFrames(), m_state.firstFrameForLoop(), m_state.lastFrameForLoop());
}

void PlaybackRange::hideRangeIndicators()
{
    m_display.setRangeIndicatorsVisible(false);
}

void PlaybackRange::alertDidEnd(const QString&) {}
