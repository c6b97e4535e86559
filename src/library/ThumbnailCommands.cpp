/*
 * Creates thumbnails for the selected items, the listed playlists or the item in the viewer. The
 * menu-style commands pass the sender's title on as the frame choice, so changing such a title
 * changes what is asked for. Commands that recreate pass true as the last argument, those that
 * fill gaps pass false.
 */
#include "ThumbnailCommands.h"

#include "library/MainWindowPort.h"
#include "platform/settings/Settings.h"
#include "session/Session.h"
#include "viewer/ViewerState.h"

void ThumbnailCommands::recreateSelectedThumbnails(const Sender& sender)
{
    for (const MoviePtr& movie : m_session.movieArrayController().selectedObjects())
        movie->createThumbnailWithAVAssetForFrame(sender.title, true);
}

void ThumbnailCommands::recreateAllThumbnails(const Sender& sender)
{
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().arrangedObjects())
        for (const MoviePtr& movie : playlist->movieList())
            if (movie->fileIsFound())
                movie->createThumbnailWithAVAssetForFrame(sender.title, true);
    m_window.reloadTables();
}

void ThumbnailCommands::createMissingThumbnails(const Sender& sender)
{
    // Items that already have a thumbnail are skipped, so a second run only takes up what is still
    // lacking.
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().arrangedObjects())
        for (const MoviePtr& movie : playlist->movieList())
            if (movie->thumbnail().isNull() && movie->fileIsFound())
                movie->createThumbnailWithAVAssetForFrame(sender.title, false);
    m_window.reloadTables();
}

void ThumbnailCommands::recreateCurrentThumbnail(const Sender& sender)
{
    if (const MoviePtr& current = m_viewer.mCurrentMovie())
        current->createThumbnailWithQTMovieForFrame(sender.title, true);
}

void ThumbnailCommands::updateThumbnailsSequentially(const PlaylistPtr& playlist)
{
    if (!playlist)
        return;
    // No sender is at hand here, so the choice comes from the settings, read once for the whole
    // playlist.
    const QString choice = Settings::thumbnailFrame.value();
    for (const MoviePtr& movie : playlist->movieList())
        if (movie->thumbnail().isNull())
            movie->createThumbnailWithAVAssetForFrame(choice, false);
}
