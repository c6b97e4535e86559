#pragma once

#include "model/Playlist.h"
#include "platform/ui/Sender.h"

class PlaylistController;

// The commands that make items' thumbnails again. The frame choice is the
// sender's title ("First Frame", "Middle Frame", ...). Requests return at
// once; thumbnails arrive from the media engine later. Main thread only.
class ThumbnailCommands {
public:
    explicit ThumbnailCommands(PlaylistController& controller) : m_controller(controller) {}

    // The selected items, forced.
    void recreateSelectedThumbnails(const Sender& sender);
    // Every found item of every playlist, forced.
    void recreateAllThumbnails(const Sender& sender);
    // Every found item of every playlist that has no thumbnail.
    void createMissingThumbnails(const Sender& sender);
    // The viewer's current item, from the frame on screen when titled "Set Thumbnail Image".
    void recreateCurrentThumbnail(const Sender& sender);
    // Every item of the playlist without a thumbnail, at the thumbnailFrame setting.
    void updateThumbnailsSequentially(const PlaylistPtr& playlist);

private:
    PlaylistController& m_controller;
};
