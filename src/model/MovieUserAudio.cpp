/*
 * Keeps the sound edits as fields and applies them in a separate step: addAudioFile() only stores
 * a reference, and loadUserAudio() then strips the opened movie's sound and inserts the linked
 * tracks. Reverting or removing the link changes the fields alone, not the tracks of a movie
 * already open.
 */
#include "Movie.h"

#include "platform/files/LocationReference.h"
#include "platform/media/MediaMovie.h"


// The item's sound edits: the link to another file's sound and the removal of
// its own, applied to the opened movie in memory.

void Movie::addAudioFile(const QUrl& url)
{
    m_userAudioTrackBookmarkData = LocationReference::make(url.toLocalFile());
}

QString Movie::userAudioPath() const
{
    if (!movieHasUserAudio())
        return {};
    return LocationReference::resolve(m_userAudioTrackBookmarkData)
        .value_or(LocationReference::madeFor(m_userAudioTrackBookmarkData));
}

bool Movie::loadUserAudio()
{
    // Runs before the checks, so a failed load, or an item with no link, still loses its own
    // sound.
    removeOriginalMovieAudio();
    m_userAudioProblem.clear();
    if (!m_qtMovie || !movieHasUserAudio())
        return false;
    const std::optional<QString> path = LocationReference::resolve(m_userAudioTrackBookmarkData);
    if (!path) {
        m_userAudioProblem = QStringLiteral("The linked audio file %1 cannot be found; the movie plays silent.")
                                 .arg(LocationReference::madeFor(m_userAudioTrackBookmarkData));
        return false;
    }
    QString error;
    // Only a negative result is a failure; zero counts as success.
    if (m_qtMovie->insertSoundTracks(*path, &error) < 0) {
        m_userAudioProblem = QStringLiteral("The linked audio file %1 cannot be read (%2); the movie plays silent.")
                                 .arg(*path, error);
        return false;
    }
    return true;
}

void Movie::removeOriginalMovieAudio()
{
    if (m_qtMovie)
        m_qtMovie->removeSoundTracks();
    m_shouldRemoveAudioTracks = true;
}

void Movie::revertToOriginalMovieAudio()
{
    m_userAudioTrackBookmarkData = QByteArray();
    m_shouldRemoveAudioTracks = false;
    m_userAudioProblem.clear();
}

// Leaves m_shouldRemoveAudioTracks as it was, unlike revertToOriginalMovieAudio().
void Movie::removeAddedMovieAudio()
{
    m_userAudioTrackBookmarkData = QByteArray();
    m_userAudioProblem.clear();
}
