#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

class PlaylistController;

// Finds items of sessions written by older versions (no range bookmarks, only
// single-frame ones) and, when the user agrees, rebuilds each from its file
// with its review data.
class LegacyUpgrade {
public:
    explicit LegacyUpgrade(PlaylistController& controller) : m_controller(controller) {}

    void checkMovies(const Sender& sender);
    MoviePtr updateMovieClass(const Movie& old);

private:
    PlaylistController& m_controller;
};
