#pragma once

#include "platform/ui/Sender.h"

#include <QStringList>

class Transport;
class ViewerDisplay;
class ViewerLoader;
class ViewerState;

// What happens at the end of the current item: "Loop Movie" (the engine loops
// by itself), "Play Movie Once", "Play Playlist Once" and "Loop Playlist".
class RepeatModes {
public:
    RepeatModes(ViewerState& state, ViewerDisplay& display, ViewerLoader& loader, Transport& transport);

    // The modes' titles, in the order they are offered.
    static const QStringList& modeTitles();
    // The sender's title is the mode; other titles store nothing.
    void setRepeatMode(const Sender& sender);
    // The current movie reached its end while playing forwards.
    void movieDidEnd();

private:
    ViewerState& m_state;
    ViewerDisplay& m_display;
    ViewerLoader& m_loader;
    Transport& m_transport;
};
