#include "Transport.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/ViewerBookmarks.h"

#include <algorithm>

Transport::Transport(MoviePlayerController& controller) : m_controller(controller) {}

void Transport::setPlayButtons(bool on)
{
    if (MoviePlayerWindow* window = m_controller.window())
        window->setPlayButtonsOn(on);
}

void Transport::refresh()
{
    m_controller.bookmarks().loadActiveBookmarks();
    if (MoviePlayerWindow* window = m_controller.window())
        window->hideVolumeHud();
}

void Transport::playPauseMovie(const Sender&)
{
    if (m_controller.isPlaying()) {
        pauseMovie(Sender::none());
    } else {
        playMovieForwards(Sender::none());
        if (MoviePlayerWindow* window = m_controller.window(); window && window->isFullScreen())
            window->hideCursorUntilMouseMoves();
    }
    if (MoviePlayerWindow* window = m_controller.window())
        window->hideVolumeHud();
}

void Transport::pauseMovie(const Sender&)
{
    if (MediaMovie* movie = m_controller.movie())
        movie->setRate(0);
    m_controller.setMovieIsPlayingForwards(false);
    m_controller.setMovieIsPlayingBackwards(false);
    setPlayButtons(false);
    refresh();
}

void Transport::playMovieForwards(const Sender&)
{
    play(+1);
}

void Transport::playMovieBackwards(const Sender&)
{
    play(-1);
}

void Transport::play(int direction)
{
    const MoviePtr& current = m_controller.mCurrentMovie();
    if (current && current->isOneFrame()) {
        if (m_controller.isPlaying())
            pauseMovie(Sender::none());
        return;
    }
    MediaMovie* movie = m_controller.movie();
    const double multiplier = Settings::rateMultiplier.value();
    const bool forwards = direction > 0;
    const bool alreadyThisWay = forwards ? m_controller.movieIsPlayingForwards() : m_controller.movieIsPlayingBackwards();
    if (alreadyThisWay) {
        // Each further press in the same direction speeds up by two.
        const auto rate = static_cast<float>(movie ? movie->rate() : 0.0);
        if (movie)
            movie->setRate(static_cast<float>(multiplier * (rate + 2.0 * direction)));
    } else {
        if (movie)
            movie->setRate(static_cast<float>(multiplier * direction));
        m_controller.setMovieIsPlayingForwards(forwards);
        m_controller.setMovieIsPlayingBackwards(!forwards);
        setPlayButtons(true);
    }
    refresh();
    if (MoviePlayerWindow* window = m_controller.window(); window && window->isFullScreen())
        window->hideCursorUntilMouseMoves();
}

void Transport::stopStepping()
{
    m_controller.setMovieIsPlayingForwards(false);
    m_controller.setMovieIsPlayingBackwards(false);
    setPlayButtons(false);
    refresh();
}

void Transport::jumpToNextFrame(const Sender&)
{
    MediaMovie* movie = m_controller.movie();
    if (m_controller.isPlaying()) {
        if (movie)
            movie->setRate(0);
    } else if (movie) {
        if (m_controller.currentFrameNumber() == m_controller.mCurrentMovie()->mMovieDurationFrames())
            jumpToFirstFrame(Sender::none());
        else
            movie->stepForward();
    }
    stopStepping();
}

void Transport::jumpToPreviousFrame(const Sender&)
{
    MediaMovie* movie = m_controller.movie();
    if (m_controller.isPlaying()) {
        if (movie)
            movie->setRate(0);
    } else if (movie) {
        if (m_controller.currentFrameNumber() == 1)
            jumpToLastFrame(Sender::none());
        else
            movie->stepBackward();
    }
    stopStepping();
}

// The frame is the intent of the handle seeks: going through the frame index
// lands on it exactly, also where time value per step is rounded.
void Transport::jumpToFirstFrame(const Sender&)
{
    if (MediaMovie* movie = m_controller.movie()) {
        if (!Settings::trimHandles.value())
            movie->gotoBeginning();
        else
            movie->setCurrentFrame(Settings::handleHead.value() + 1);
    }
    refresh();
}

void Transport::jumpToLastFrame(const Sender&)
{
    if (MediaMovie* movie = m_controller.movie()) {
        const qint64 last = m_controller.mCurrentMovie()->mMovieDurationFrames();
        if (!Settings::trimHandles.value())
            movie->setCurrentFrame(last);
        else
            movie->setCurrentFrame(last - Settings::handleTail.value());
    }
    refresh();
}

void Transport::setRateMultiplier(const Sender&)
{
    MediaMovie* movie = m_controller.movie();
    const float fps = m_controller.mCurrentMovie() ? m_controller.mCurrentMovie()->mMovieFPS() : 0.0f;
    const auto multiplier = static_cast<float>(Settings::rateMultiplier.value());
    if (movie && movie->rate() > 0)
        movie->setRate(0);
    if (m_controller.movieIsPlayingForwards()) {
        if (movie)
            movie->setRate(multiplier);
        Settings::playbackFPS.set(multiplier * fps);
    } else if (m_controller.movieIsPlayingBackwards()) {
        if (movie)
            movie->setRate(-multiplier);
    } else if (!movie || movie->rate() == 0) {
        Settings::playbackFPS.set(multiplier * fps);
    }
    m_controller.onScreenInfo().setOverlayInfoStatic(Sender::none());
}

void Transport::setPlaybackFPS(const Sender&)
{
    MediaMovie* movie = m_controller.movie();
    const float fps = m_controller.mCurrentMovie() ? m_controller.mCurrentMovie()->mMovieFPS() : 0.0f;
    if (fps <= 0)
        return;
    const float quotient = Settings::playbackFPS.value() / fps;
    if (movie && movie->rate() > 0)
        movie->setRate(0);
    if (m_controller.movieIsPlayingForwards()) {
        if (movie)
            movie->setRate(quotient);
        Settings::rateMultiplier.set(quotient);
    } else if (m_controller.movieIsPlayingBackwards()) {
        if (movie)
            movie->setRate(-quotient);
    } else if (!movie || movie->rate() == 0) {
        Settings::rateMultiplier.set(quotient);
    }
    m_controller.onScreenInfo().setOverlayInfoStatic(Sender::none());
}

void Transport::resetPlaybackRate(const Sender&)
{
    Settings::rateMultiplier.set(1.0);
    if (m_controller.mCurrentMovie())
        Settings::playbackFPS.set(m_controller.mCurrentMovie()->mMovieFPS());
    setRateMultiplier(Sender::none());
}

void Transport::setCurrentTime(double value)
{
    MediaMovie* movie = m_controller.movie();
    if (m_controller.isPlaying()) {
        if (movie)
            movie->setRate(0);
        setPlayButtons(false);
        m_controller.setMovieIsPlayingForwards(false);
        m_controller.setMovieIsPlayingBackwards(false);
    }
    if (movie) {
        const qint64 halfStep = m_controller.mCurrentMovie()->mMovieTimeValuePerStep() / 2;
        movie->setCurrentTime({static_cast<qint64>(value + static_cast<double>(halfStep)), movie->duration().scale});
    }
    m_controller.bookmarks().clearTableSelection();
    m_controller.bookmarks().loadActiveBookmarks();
}

double Transport::sliderTime() const
{
    const MediaMovie* movie = m_controller.movie();
    return movie ? static_cast<double>(movie->currentTime().rescaled(movie->duration().scale).value) : 0.0;
}

float Transport::volume() const
{
    return Settings::volume.value();
}

void Transport::setVolume(float volume)
{
    if (MediaMovie* movie = m_controller.movie())
        movie->setVolume(volume);
    Settings::volume.set(volume);
    m_controller.onScreenInfo().setVolumeIcon(Sender::none());
}
