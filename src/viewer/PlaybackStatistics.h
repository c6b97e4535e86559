#pragma once

#include "platform/media/MediaMovie.h"
#include "platform/ui/Sender.h"

#include <QString>

class ViewerDisplay;
class ViewerState;

// The playback statistics line over the picture: the frame rate achieved, the
// frames dropped since play last began (skipped ones of a fast rate among them)
// and how full the frame cache is, so a reviewer can tell a stutter of the
// machine from one in the media. Toggled from the Picture menu; follows the
// engine on each timer tick while shown. Main thread only.
class PlaybackStatistics {
public:
    PlaybackStatistics(ViewerState& state, ViewerDisplay& display);

    bool isShown() const { return m_shown; }
    void togglePlaybackStatistics(const Sender& sender);
    // Shows the current movie's figures (nothing while hidden).
    void update();

    // The line for the figures; playing tells the rate from "Stopped".
    static QString statisticsText(const MediaMovie::PlaybackStatistics& statistics, bool playing);
    static QString menuTitle() { return QStringLiteral("Playback Statistics"); }

private:
    ViewerState& m_state;
    ViewerDisplay& m_display;
    bool m_shown = false;
};
