#pragma once

#include "model/Movie.h"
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

    // The item the viewer shows; none while it shows nothing.
    const MoviePtr& mCurrentMovie() const { return m_currentMovie; }
    void setMCurrentMovie(const MoviePtr& v) { m_currentMovie = v; }

private:
    PlaylistController& m_playlistController;
    MoviePtr m_currentMovie;
};
