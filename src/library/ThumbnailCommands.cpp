#include "ThumbnailCommands.h"

#include "app/PlaylistController.h"
#include "platform/settings/Settings.h"
#include "viewer/MoviePlayerController.h"

void ThumbnailCommands::recreateSelectedThumbnails(const Sender& sender)
{
    for (const MoviePtr& movie : m_controller.movieArrayController().selectedObjects())
        movie->createThumbnailWithAVAssetForFrame(sender.title, true);
}

void ThumbnailCommands::recreateAllThumbnails(const Sender& sender)
{
    for (const PlaylistPtr& playlist : m_controller.playlistArrayController().arrangedObjects())
        for (const MoviePtr& movie : playlist->movieList())
            if (movie->fileIsFound())
                movie->createThumbnailWithAVAssetForFrame(sender.title, true);
    m_controller.reloadTables();
}

void ThumbnailCommands::createMissingThumbnails(const Sender& sender)
{
    for (const PlaylistPtr& playlist : m_controller.playlistArrayController().arrangedObjects())
        for (const MoviePtr& movie : playlist->movieList())
            if (movie->thumbnail().isNull() && movie->fileIsFound())
                movie->createThumbnailWithAVAssetForFrame(sender.title, false);
    m_controller.reloadTables();
}

void ThumbnailCommands::recreateCurrentThumbnail(const Sender& sender)
{
    MoviePlayerController* viewer = m_controller.playerWindow();
    if (viewer && viewer->mCurrentMovie())
        viewer->mCurrentMovie()->createThumbnailWithQTMovieForFrame(sender.title, true);
}

void ThumbnailCommands::updateThumbnailsSequentially(const PlaylistPtr& playlist)
{
    if (!playlist)
        return;
    const QString choice = Settings::thumbnailFrame.value();
    for (const MoviePtr& movie : playlist->movieList())
        if (movie->thumbnail().isNull())
            movie->createThumbnailWithAVAssetForFrame(choice, false);
}
