#pragma once

#include "platform/ui/Sender.h"

#include <QString>

class Interaction;
class Movie;
class Session;
class ViewerLoader;
class ViewerState;

// The current item's sound in the viewer: linking another file's sound in
// place of its own, removing the sound, reverting to its own, and saving the
// sound as WAVE or the movie with its sound as a new file. The media file is
// never written; the session item keeps pointing at it.
class AudioTracks {
public:
    AudioTracks(Session& session, ViewerState& state, Interaction& interaction, ViewerLoader& loader);

    void addAudioTrack(const Sender& sender);
    void removeMovieAudioTracks(const Sender& sender);
    void revertMovieAudioTracks(const Sender& sender);
    void saveMovieAudioTracks(const Sender& sender);
    void saveMovieAs(const Sender& sender);

    // What the current item plays: its own sound, a linked file's, or none.
    QString soundDescription() const;

    // "%@.wav" and "%@ (New Audio).%@" of an item's file name; a movie is
    // proposed as .mov when its own extension is not one a movie is saved as.
    static QString proposedSoundName(const QString& fileName);
    static QString proposedMovieName(const QString& fileName);
    // Reports, once, a linked sound that could not be loaded as the item opened.
    static void reportUserAudioProblem(Interaction& interaction, const Movie& movie);

private:
    Session& m_session;
    ViewerState& m_state;
    Interaction& m_interaction;
    ViewerLoader& m_loader;
};
