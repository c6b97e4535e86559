#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// Finds items of sessions written by older versions and, when the user
// agrees, rebuilds them with their review data.
class LegacyUpgrade {
public:
    explicit LegacyUpgrade(PlaylistController& controller) : m_controller(controller) {}

    void checkMovies(const Sender& sender);

private:
    PlaylistController& m_controller;
};
