#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QStringList>

class Interaction;
class MainWindowPort;
class Session;

// Turns file paths into items of the selected playlist, or folders into
// playlists of their own. Items are made on the main thread and listed in one
// insertion; their properties and thumbnails arrive later from the media
// engine. With no playlist selected nothing is added (there is nowhere to
// put it); the callers that need one make a playlist first.
class MediaAdder {
public:
    MediaAdder(Session& session, Interaction& interaction, MainWindowPort& window)
        : m_session(session), m_interaction(interaction), m_window(window)
    {
    }

    void addMediaFilesToSelectedPlaylist(const QStringList& paths);
    void addMediaFoldersToSelectedPlaylist(const QStringList& folders);
    void createPlaylistsWithFolders(const QStringList& folders);
    void addMediaFromOpenDialog(const Sender& sender);
    // Appends the playlists of a chosen session file, replacing the session
    // first when asked to. An unreadable file is reported and changes nothing.
    void addEmptyFolderlist(const Sender& sender);

    // Whether a path is media the session takes, by its extension.
    static bool isAcceptedMedia(const QString& path);
    // Whether a path is a frame of a numbered-still sequence the session takes as a movie.
    static bool isSequenceFrame(const QString& path);
    // Every entry below a folder at any depth, in listing order, hidden ones skipped.
    static QStringList walkFolder(const QString& folder);

private:
    // The paths, with the frames of each numbered-still sequence standing once for
    // their sequence (by its first frame, where the first of them stood) while
    // "Treat numbered stills as sequences" is on. A sequence is taken as a movie,
    // whatever "allowImageFiles" says of stills.
    struct Entry {
        QString path;
        bool sequence = false;
    };
    static QList<Entry> withSequences(const QStringList& paths);
    // Items for the accepted paths, numbered from `sortOrder`.
    static QList<MoviePtr> itemsFor(const QStringList& paths, qint64 sortOrder);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
