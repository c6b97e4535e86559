#pragma once

#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QString>

class Interaction;
class Session;

// The clipboard and file-manager commands over the main window's selection:
// paths and file names as text, item and playlist links as rich text (an
// HTML anchor plus its plain text), and showing the files in the file
// manager. The viewer's drawer reaches the same commands for its own
// selection through the item-list forms. Main thread only.
class LinkCommands {
public:
    LinkCommands(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void copyPath(const Sender& sender);
    void copyFilename(const Sender& sender);
    void copyMovieLink(const Sender& sender);
    void copyPlaylistLink(const Sender& sender);
    // The selected items that are found and have a thumbnail.
    void revealInFinder(const Sender& sender);

    // With no item, nothing changes.
    void copyPaths(const QList<MoviePtr>& items);
    void copyFilenames(const QList<MoviePtr>& items);
    // The items' stored paths, unchecked.
    void revealFiles(const QList<MoviePtr>& items);

    // "tellreel://link" and the item's stored path, then a carriage return.
    static QString movieLink(const Movie& movie);
    // "tellreel://addplaylist/" and the name, each item's path followed by ","; blanks as "%20".
    static QString playlistLink(const QString& name, const QList<MoviePtr>& shownItems);

private:
    Session& m_session;
    Interaction& m_interaction;
};
