#pragma once

#include "platform/ui/Sender.h"

#include <QString>

class PlaylistController;

// Status flags on the items selected in the main window.
class FlagOperations {
public:
    explicit FlagOperations(PlaylistController& controller) : m_controller(controller) {}

    // The sender's tag is the code: 900 clears the flag, 901 to 907 set one.
    void setFlagImage(const Sender& sender);

    // The image name of a flag code; empty for "900" and unknown codes.
    static QString imageForCode(qint64 code);

private:
    PlaylistController& m_controller;
};
