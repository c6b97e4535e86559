#pragma once

#include "platform/ui/Sender.h"

class MoviePlayerController;

// What happens at the end of the current item: "Loop Movie" (the engine loops
// by itself), "Play Movie Once", "Play Playlist Once" and "Loop Playlist".
class RepeatModes {
public:
    explicit RepeatModes(MoviePlayerController& controller);

    // The sender's title is the mode; other titles store nothing.
    void setRepeatMode(const Sender& sender);
    // The current movie reached its end while playing forwards.
    void movieDidEnd();

private:
    MoviePlayerController& m_controller;
};
