#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// Settings at start-up and the two preference commands of the main window.
class Preferences {
public:
    explicit Preferences(PlaylistController& controller) : m_controller(controller) {}

    // Corrects values left by older versions, registers the defaults and
    // stores the values forced at every start, in that order.
    void registerDefaultsAndApplyCorrections();

    // Returns every setting to its registered default; asks nothing.
    void resetPreferences(const Sender& sender);
    // Lets the user pick the snapshot folder.
    void chooseSnapshotLocation(const Sender& sender);

private:
    PlaylistController& m_controller;
};
