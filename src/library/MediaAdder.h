#pragma once

#include "platform/ui/Sender.h"

#include <QStringList>

class PlaylistController;

// Turns file paths into items of the selected playlist, or folders into
// playlists of their own. Items are listed at once; their properties and
// thumbnails arrive later.
class MediaAdder {
public:
    explicit MediaAdder(PlaylistController& controller) : m_controller(controller) {}

    void addMediaFilesToSelectedPlaylist(const QStringList& paths);
    void addMediaFoldersToSelectedPlaylist(const QStringList& folders);
    void createPlaylistsWithFolders(const QStringList& folders);
    void addMediaFromOpenDialog(const Sender& sender);

    // Whether a path is media the session takes, by its extension.
    static bool isAcceptedMedia(const QString& path);
    // Every entry below a folder at any depth, in listing order, hidden ones skipped.
    static QStringList walkFolder(const QString& folder);

private:
    // Appends the accepted paths to the item list numbered from `sortOrder`.
    void appendAccepted(const QStringList& paths, qint64 sortOrder);

    PlaylistController& m_controller;
};
