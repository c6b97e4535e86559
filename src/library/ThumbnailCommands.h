#pragma once

#include "model/Playlist.h"
#include "platform/ui/Sender.h"

class MainWindowPort;
class Session;
class ViewerState;

// The commands that make items' thumbnails again. The frame choice is the
// sender's title ("First Frame", "Middle Frame", ...). Requests return at
// once; thumbnails arrive from the media engine later. Main thread only.
class ThumbnailCommands {
public:
    ThumbnailCommands(Session& session, MainWindowPort& window, const ViewerState& viewer)
        : m_session(session), m_window(window), m_viewer(viewer)
    {
    }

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
    Session& m_session;
    MainWindowPort& m_window;
    const ViewerState& m_viewer;
};
