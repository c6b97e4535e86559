#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// Rechecks every item's file and each playlist's missing-media state.
class FilePathRefresher {
public:
    explicit FilePathRefresher(PlaylistController& controller) : m_controller(controller) {}

    void updateAllFilePaths(const Sender& sender);

private:
    PlaylistController& m_controller;
};
