#pragma once

#include "platform/ui/Sender.h"

#include <QString>

class Interaction;
class ViewerDisplay;
class ViewerState;

// Trim handles: a head and a tail of frames cut from whatever item is shown,
// kept in the settings. While on, playback loops inside the range and the
// range indicators show it. The loop check is shared with the bookmark loop.
class PlaybackRange {
public:
    PlaybackRange(ViewerState& state, ViewerDisplay& display, Interaction& interaction);

    void markInPoint(const Sender& sender);
    void markOutPoint(const Sender& sender);
    void resetHandles(const Sender& sender);
    void toggleTrimHandles(const Sender& sender);
    // Applies the handle settings to the current item.
    void setPlaybackRange(const Sender& sender);
    // Brings the playhead back inside the loop range while playing (each tick).
    void keepPlaybackInsideRange();
    // Shows the loop range on both range indicators.
    void showLoopRange();
    void hideRangeIndicators();
    // The end of one of the viewer's alert sheets; dismissing them changes nothing.
    void alertDidEnd(const QString& context);

private:
    ViewerState& m_state;
    ViewerDisplay& m_display;
    Interaction& m_interaction;
};
