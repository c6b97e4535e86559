#pragma once

#include "model/CompareChoice.h"
#include "model/Movie.h"
#include "model/Playlist.h"

#include <QList>
#include <QString>

#include <optional>

// Reading and writing session files (.trs): a keyed archive whose root is a
// dictionary with "playlists" (and, in the temporary session,
// "lastSelectedPlaylistIndex" and the version numbers), and "compareChoice"
// when the session was saved while two of its items were compared, which
// readers that do not know it pass over.
namespace SessionFile {

// Registers the record classes with the archive's class registry; idempotent.
void registerClasses();

struct Contents {
    QList<PlaylistPtr> playlists;
    bool hasPlaylists = false;                 // the root had a "playlists" entry
    std::optional<qint64> lastSelectedPlaylistIndex;
    // Only when both its items are items of the playlists read.
    std::optional<CompareChoice> compare;
};

struct Versions {
    int major = 0;
    int minor = 0;
    int patch = 0;
    int build = 0;
};

// The file's contents, or nothing with a message naming the file and the
// reason in *error. A missing file is an error too; callers that treat it as
// an empty session check for it first.
std::optional<Contents> read(const QString& path, QString* error);

// Writes through a new file renamed over the old one; false with a message
// naming the file and the reason.
bool writeSession(const QString& path, const QList<PlaylistPtr>& playlists, QString* error,
                  const std::optional<CompareChoice>& compare = std::nullopt);
bool writeTemporarySession(const QString& path, const QList<PlaylistPtr>& playlists,
                           std::optional<qint64> selectedIndex, const Versions& versions, QString* error);

// The data file of a movie bundle: root {"movie": item}. Reading gives the
// item, or nothing with a message naming the file and the reason.
bool writeMovieBundleData(const QString& path, const MoviePtr& movie, QString* error);
MoviePtr readMovieBundleData(const QString& path, QString* error);

// Independent copies of records by a round trip through the archive; records
// reached twice stay one copy.
QList<MoviePtr> copies(const QList<MoviePtr>& movies);

}
