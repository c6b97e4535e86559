#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// Status flags on the items selected in the main window.
class FlagOperations {
public:
    explicit FlagOperations(PlaylistController& controller) : m_controller(controller) {}

    // The sender's tag is the code: 900 clears the flag, 901 to 907 set one.
    void setFlagImage(const Sender& sender);

private:
    PlaylistController& m_controller;
};
