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
    // Every entry below a folder at any depth, in listing order, hidden ones skipped.
    static QStringList walkFolder(const QString& folder);

private:
    // Items for the accepted paths, numbered from `sortOrder`.
    static QList<MoviePtr> itemsFor(const QStringList& paths, qint64 sortOrder);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
