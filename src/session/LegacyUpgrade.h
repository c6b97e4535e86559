#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

class Interaction;
class Session;

// Finds items of sessions written by older versions (no range bookmarks, only
// single-frame ones) and, when the user agrees, rebuilds each from its file
// with its review data.
class LegacyUpgrade {
public:
    LegacyUpgrade(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void checkMovies(const Sender& sender);
    MoviePtr updateMovieClass(const Movie& old);

private:
    Session& m_session;
    Interaction& m_interaction;
};
