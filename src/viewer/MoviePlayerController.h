#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// The viewer controller: created once at start-up and kept for the whole run;
// its window is rebuilt each time the viewer opens.
class MoviePlayerController {
public:
    explicit MoviePlayerController(PlaylistController& playlistController) : m_playlistController(playlistController) {}

    // Opens the viewer on the selected playlist.
    void loadMovieWindow(const Sender& sender);
    // Orders out the drawing, grading, notes, options, bookmark and controls panels.
    void orderOutFloatingPanels();

private:
    PlaylistController& m_playlistController;
};
