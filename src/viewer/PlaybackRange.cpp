#include "PlaybackRange.h"

#include "app/PlaylistController.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/ViewerBookmarks.h"

PlaybackRange::PlaybackRange(MoviePlayerController& controller) : m_controller(controller) {}

void PlaybackRange::markInPoint(const Sender&)
{
    Settings::handleHead.set(m_controller.currentFrameNumber() - 1);
    Settings::trimHandles.set(true);
    setPlaybackRange(Sender::none());
}

void PlaybackRange::markOutPoint(const Sender&)
{
    if (!m_controller.mCurrentMovie())
        return;
    Settings::handleTail.set(m_controller.mCurrentMovie()->mMovieDurationFrames() - m_controller.currentFrameNumber());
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
    MoviePlayerController& c = m_controller;
    if (!Settings::trimHandles.value()) {
        c.setLoopMovie(false);
        hideRangeIndicators();
    } else if (const MoviePtr& current = c.mCurrentMovie()) {
        c.bookmarks().stopAllLoops(*current);
        const qint64 head = Settings::handleHead.value();
        const qint64 tail = Settings::handleTail.value();
        const qint64 frames = current->mMovieDurationFrames();
        // Negative handles would put the range outside the item.
        if (head >= 0 && tail >= 0 && head + tail < frames) {
            c.setFirstFrameForLoop(head + 1);
            c.setLastFrameForLoop(frames - tail);
            c.setLoopMovie(true);
            showLoopRange();
        } else {
            Settings::trimHandles.set(false);
            setPlaybackRange(Sender::none());
            c.pc().interaction().runAlert({"Handles are longer than movie", "Choose another value", {"Okay"},
                                           Interaction::Style::Warning, true});
            alertDidEnd(QString());
        }
    }
    if (MoviePlayerWindow* window = c.window())
        window->focusPicture();
}

void PlaybackRange::keepPlaybackInsideRange()
{
    MoviePlayerController& c = m_controller;
    MediaMovie* movie = c.movie();
    if (!c.loopMovie() || !movie)
        return;
    const qint64 frame = c.currentFrameNumber();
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
    MoviePlayerController& c = m_controller;
    if (MoviePlayerWindow* window = c.window(); window && c.mCurrentMovie())
        window->showRange(c.mCurrentMovie()->mMovieDurationFrames(), c.firstFrameForLoop(), c.lastFrameForLoop());
}

void PlaybackRange::hideRangeIndicators()
{
    if (MoviePlayerWindow* window = m_controller.window())
        window->setRangeIndicatorsVisible(false);
}

void PlaybackRange::alertDidEnd(const QString&) {}
