/*
 * Keeps the two list controllers in step: a change of the playlist selection gives the item
 * controller the selected playlist's own list, so edits made there land in the playlist itself.
 * The rest keeps the session's path, title and load count.
 */
#include "Session.h"

#include "platform/Version.h"
#include "platform/settings/Settings.h"

Session::Session(QObject* parent)
    : QObject(parent)
{
    m_playlistArrayController.setContent(nullptr, &m_playlists);
    connect(&m_playlistArrayController, &ArrayControllerSignals::selectionChanged, this,
            &Session::followPlaylistSelection);
}

void Session::followPlaylistSelection()
{
    const PlaylistPtr playlist = selectedPlaylist();
    // The playlist goes along as owner because the controller keeps a bare pointer into it.
    m_movieArrayController.setContent(playlist, playlist ? &playlist->mutableMovieList() : nullptr);
}

void Session::replacePlaylists(const QList<PlaylistPtr>& playlists)
{
    m_playlists = playlists;
    // setContent drops the old selection first, so choosing row 0 of a non-empty list counts as a
    // change and the items follow, even when row 0 was selected before.
    m_playlistArrayController.setContent(nullptr, &m_playlists);
}

void Session::removeAllPlaylists()
{
    m_playlistArrayController.removeObjects(m_playlistArrayController.arrangedObjects());
    m_compareChoice.reset();
    untitle();
}

void Session::untitle()
{
    m_currentSessionPath = untitled;
    Settings::sessionPath.set(untitled);
}

void Session::setFilepathsHaveBeenChecked(bool v)
{
    // Counts every call with false, even when the flag is already false, so two loads in a row
    // give different numbers.
    if (!v)
        ++m_sessionLoads;
    m_filepathsHaveBeenChecked = v;
}

void Session::sortItemsBySortOrder()
{
    // Items with equal sortOrder keep their list order, as the controller sorts stably.
    m_movieArrayController.setSortDescriptors({{"sortOrder", true, [](const Movie& a, const Movie& b) {
                                                    return a.sortOrder() < b.sortOrder() ? -1
                                                                                         : (a.sortOrder() > b.sortOrder() ? 1 : 0);
                                                }}});
}

void Session::setTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(title);
}

SessionFile::Versions Session::versions()
{
    return {Version::major, Version::minor, Version::patch, Version::build};
}
