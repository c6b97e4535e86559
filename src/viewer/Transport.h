#pragma once

#include "platform/ui/Sender.h"

#include <QObject>

class ViewerDisplay;
class ViewerState;

// Play and pause in either direction with speed-up by repeated presses,
// single-frame steps with wrap-around, first and last frame (honouring trim
// handles), the speed as a multiplier or as frames per second, the time
// sliders and the volume. Acts on the current item's movie; without one the
// operations only update the play state.
class Transport : public QObject {
    Q_OBJECT
public:
    Transport(ViewerState& state, ViewerDisplay& display);

    void playPauseMovie(const Sender& sender);
    void pauseMovie(const Sender& sender);
    void playMovieForwards(const Sender& sender);
    void playMovieBackwards(const Sender& sender);
    void jumpToNextFrame(const Sender& sender);
    void jumpToPreviousFrame(const Sender& sender);
    void jumpToFirstFrame(const Sender& sender);
    void jumpToLastFrame(const Sender& sender);
    void setRateMultiplier(const Sender& sender);
    void setPlaybackFPS(const Sender& sender);
    void resetPlaybackRate(const Sender& sender);
    // A time slider moved to `value` (an engine time value).
    void setCurrentTime(double value);
    double sliderTime() const;
    float volume() const;
    void setVolume(float volume);

signals:
    // The frame shown or the play state changed: the active bookmarks follow.
    void positionChanged();
    // A time slider moved the picture: the bookmark table's selection clears first.
    void sliderMoved();
    // The speed changed: the frame-rate text follows.
    void rateChanged();
    void volumeChanged();

private:
    // +1 forwards, -1 backwards: starts at the base rate, or speeds up when already going that way.
    void play(int direction);
    void setPlayButtons(bool on);
    void refresh();
    void stopStepping();

    ViewerState& m_state;
    ViewerDisplay& m_display;
};
