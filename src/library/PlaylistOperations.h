#pragma once

#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QList>

class FilePathRefresher;
class Finder;
class Interaction;
class MainWindowPort;
class Session;

// Creating, removing, combining and re-sorting playlists and items of the
// main window. Every removal that loses work asks first through the
// interaction port. Main thread only.
class PlaylistOperations {
public:
    PlaylistOperations(Session& session, Interaction& interaction, MainWindowPort& window, Finder& finder,
                       FilePathRefresher& filePathRefresher);

    // Append one new playlist; all but the dividers select it.
    void addEmptyPlaylist(const Sender& sender);
    void addDatedPlaylist(const Sender& sender);
    void addEmptySmartlist(const Sender& sender);
    // Dividers keep the current selection unless the session was empty.
    void addDivider(const Sender& sender);
    void addDatedDivider(const Sender& sender);

    void removeSelectedMovies(const Sender& sender);
    void removeSelectedPlaylists(const Sender& sender);
    void removeSelectedPlaylistsWithoutWarning(const Sender& sender);
    // Asks only when the sender is titled "Clear Session".
    void removeAllPlaylists(const Sender& sender);
    // "Clear Session": asks, then removes every playlist and forgets the session's file.
    void clearSession();
    void removeEmptyPlaylists(const Sender& sender);

    // The find results as instances (Control, Alt or Meta held) or as copies.
    void createPlaylistWithFoundsItems(const Sender& sender);
    void addAllItemsToNewPlaylist(const Sender& sender);
    void addSelectedItemsToNewPlaylist(const Sender& sender);

    void removeSorting(const Sender& sender);
    void bakeCurrentSortOrder(const Sender& sender);

    // The modifiers that turn copies into instances.
    static bool asksForInstances(Qt::KeyboardModifiers modifiers);
    // Independent copies through the archive, each once, with no instances and
    // numbered 1, 2, 3 ... in order.
    static QList<MoviePtr> numberedCopies(const QList<MoviePtr>& movies);
    // Gives the shown items sortOrder 1, 2, 3 ... in their shown order.
    void renumberShownItems();

private:
    void appendSelectedPlaylist(const QString& name, const QString& type);
    void appendDivider(const QString& name);
    void removePlaylists(const QList<PlaylistPtr>& playlists);
    void combineIntoNewPlaylist(const QList<PlaylistPtr>& playlists);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
    Finder& m_finder;
    FilePathRefresher& m_filePathRefresher;
};
