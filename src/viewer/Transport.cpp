/*
 * Keeps the movie's rate, the two direction flags in the state and the play buttons in step.
 * Starting goes through play(), while pausing, stepping and slider moves clear the flags and
 * buttons. The rate multiplier and the frames per second are two settings for one speed, and the
 * setter for one derives the other from the item's own frame rate. Work that needs the engine is
 * skipped when there is no movie, but the flags, settings and signals are still updated.
 */
#include "Transport.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

#include <algorithm>

Transport::Transport(ViewerState& state, ViewerDisplay& display)
    : m_state(state)
    , m_display(display)
{
}

void Transport::setPlayButtons(bool on)
{
    m_display.setPlayButtonsOn(on);
}

void Transport::refresh()
{
    emit positionChanged();
    m_display.hideVolumeHud();
}

void Transport::playPauseMovie(const Sender&)
{
    if (m_state.isPlaying()) {
        pauseMovie(Sender::none());
    } else {
        playMovieForwards(Sender::none());
        if (m_display.isFullScreen())
            m_display.hideCursorUntilMouseMoves();
    }
    m_display.hideVolumeHud();
}

// Also the way out of play() for an item of one frame. The flags are cleared before refresh(), so
// listeners of positionChanged see the paused state.
void Transport::pauseMovie(const Sender&)
{
    if (MediaMovie* movie = m_state.movie())
        movie->setRate(0);
    m_state.setMovieIsPlayingForwards(false);
    m_state.setMovieIsPlayingBackwards(false);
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
    const MoviePtr& current = m_state.mCurrentMovie();
    // A single frame has nothing to play: a press stops whatever play state is left over and
    // starts nothing.
    if (current && current->isOneFrame()) {
        if (m_state.isPlaying())
            pauseMovie(Sender::none());
        return;
    }
    MediaMovie* movie = m_state.movie();
    const double multiplier = Settings::rateMultiplier.value();
    const bool forwards = direction > 0;
    const bool alreadyThisWay = forwards ? m_state.movieIsPlayingForwards() : m_state.movieIsPlayingBackwards();
    if (alreadyThisWay) {
        // Each further press in the same direction speeds up by two.
        const auto rate = static_cast<float>(movie ? movie->rate() : 0.0);
        // The step carries the sign of the direction. With a multiplier of 1, a movie at rate 1
        // goes to 3 and then 5, and one at -1 goes to -3.
        if (movie)
            movie->setRate(static_cast<float>(multiplier * (rate + 2.0 * direction)));
    } else {
        if (movie)
            movie->setRate(static_cast<float>(multiplier * direction));
        // The flags are set as opposites, so turning round while playing clears the old direction
        // and starts again at the base rate.
        m_state.setMovieIsPlayingForwards(forwards);
        m_state.setMovieIsPlayingBackwards(!forwards);
        setPlayButtons(true);
    }
    refresh();
    if (m_display.isFullScreen())
        m_display.hideCursorUntilMouseMoves();
}

// Leaves the engine's rate alone; the two step methods have already stopped or stepped the movie
// when they call this.
void Transport::stopStepping()
{
    m_state.setMovieIsPlayingForwards(false);
    m_state.setMovieIsPlayingBackwards(false);
    setPlayButtons(false);
    refresh();
}

void Transport::jumpToNextFrame(const Sender&)
{
    MediaMovie* movie = m_state.movie();
    // While playing, the press just stops on the current picture; the step itself needs a paused
    // movie.
    if (m_state.isPlaying()) {
        if (movie)
            movie->setRate(0);
    } else if (movie) {
        // The wrap is decided by the item's full length, but lands where jumpToFirstFrame puts it,
        // past the head handle when handles are trimmed.
        if (m_state.currentFrameNumber() == m_state.mCurrentMovie()->mMovieDurationFrames())
            jumpToFirstFrame(Sender::none());
        else
            movie->stepForward();
    }
    stopStepping();
}

void Transport::jumpToPreviousFrame(const Sender&)
{
    MediaMovie* movie = m_state.movie();
    if (m_state.isPlaying()) {
        if (movie)
            movie->setRate(0);
    } else if (movie) {
        // Frames count from 1, so this is the item's first frame, whether or not handles are
        // trimmed.
        if (m_state.currentFrameNumber() == 1)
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
    if (MediaMovie* movie = m_state.movie()) {
        // A head handle of 8 frames covers frames 1 to 8, so the jump goes to frame 9.
        if (!Settings::trimHandles.value())
            movie->gotoBeginning();
        else
            movie->setCurrentFrame(Settings::handleHead.value() + 1);
    }
    refresh();
}

void Transport::jumpToLastFrame(const Sender&)
{
    if (MediaMovie* movie = m_state.movie()) {
        const qint64 last = m_state.mCurrentMovie()->mMovieDurationFrames();
        // With 100 frames and a tail handle of 8 the jump goes to frame 92, the last one before
        // the handle.
        if (!Settings::trimHandles.value())
            movie->setCurrentFrame(last);
        else
            movie->setCurrentFrame(last - Settings::handleTail.value());
    }
    refresh();
}

// Applies the stored multiplier, which must be set before the call. A multiplier of 0.5 on an item
// of 24 frames per second stores 12 as the playback speed.
void Transport::setRateMultiplier(const Sender&)
{
    MediaMovie* movie = m_state.movie();
    const float fps = m_state.mCurrentMovie() ? m_state.mCurrentMovie()->mMovieFPS() : 0.0f;
    const auto multiplier = static_cast<float>(Settings::rateMultiplier.value());
    if (movie && movie->rate() > 0)
        movie->setRate(0);
    if (m_state.movieIsPlayingForwards()) {
        if (movie)
            movie->setRate(multiplier);
        Settings::playbackFPS.set(multiplier * fps);
    } else if (m_state.movieIsPlayingBackwards()) {
        if (movie)
            movie->setRate(-multiplier);
    } else if (!movie || movie->rate() == 0) {
        // With the movie paused just the setting changes: giving the engine a rate here would
        // start it. The next play() reads the multiplier.
        Settings::playbackFPS.set(multiplier * fps);
    }
    emit rateChanged();
}

void Transport::setPlaybackFPS(const Sender&)
{
    MediaMovie* movie = m_state.movie();
    const float fps = m_state.mCurrentMovie() ? m_state.mCurrentMovie()->mMovieFPS() : 0.0f;
    // Without an item, or with one whose frame rate is unknown, there is nothing to divide by.
    if (fps <= 0)
        return;
    // The reverse of setRateMultiplier: 30 frames per second wanted from an item of 24 gives a
    // rate of 1.25.
    const float quotient = Settings::playbackFPS.value() / fps;
    if (movie && movie->rate() > 0)
        movie->setRate(0);
    if (m_state.movieIsPlayingForwards()) {
        if (movie)
            movie->setRate(quotient);
        Settings::rateMultiplier.set(quotient);
    } else if (m_state.movieIsPlayingBackwards()) {
        if (movie)
            movie->setRate(-quotient);
    } else if (!movie || movie->rate() == 0) {
        Settings::rateMultiplier.set(quotient);
    }
    emit rateChanged();
}

void Transport::resetPlaybackRate(const Sender&)
{
    // Stored first, because setRateMultiplier reads it back from the settings.
    Settings::rateMultiplier.set(1.0);
    if (m_state.mCurrentMovie())
        Settings::playbackFPS.set(m_state.mCurrentMovie()->mMovieFPS());
    setRateMultiplier(Sender::none());
}

void Transport::setCurrentTime(double value)
{
    MediaMovie* movie = m_state.movie();
    if (m_state.isPlaying()) {
        if (movie)
            movie->setRate(0);
        setPlayButtons(false);
        m_state.setMovieIsPlayingForwards(false);
        m_state.setMovieIsPlayingBackwards(false);
    }
    if (movie) {
        // Half a step is added so that the value goes to the nearest frame instead of the one
        // before. With steps of 100, a slider at 260 becomes 310, which lies in the frame that
        // starts at 300.
        const qint64 halfStep = m_state.mCurrentMovie()->mMovieTimeValuePerStep() / 2;
        movie->setCurrentTime({static_cast<qint64>(value + static_cast<double>(halfStep)), movie->duration().scale});
    }
    emit sliderMoved();
    emit positionChanged();
}

double Transport::sliderTime() const
{
    const MediaMovie* movie = m_state.movie();
    // Converted to the duration's scale, the unit setCurrentTime expects, so a value read here can
    // be handed back there.
    return movie ? static_cast<double>(movie->currentTime().rescaled(movie->duration().scale).value) : 0.0;
}

float Transport::volume() const
{
    return Settings::volume.value();
}

void Transport::setVolume(float volume)
{
    // The setting is what volume() reports, so a change made without a movie is kept too.
    if (MediaMovie* movie = m_state.movie())
        movie->setVolume(volume);
    Settings::volume.set(volume);
    emit volumeChanged();
}
