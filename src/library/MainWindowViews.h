#pragma once

#include "app/ArrayTableModel.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QSize>

#include <memory>

class PlaylistController;
class SelectionBinding;

// The main window's views over the two list controllers: the playlist table,
// the item table and the tiles, their selection, row colours, drop hints and
// the list/tiles switch.
class MainWindowViews {
public:
    explicit MainWindowViews(PlaylistController& controller);
    ~MainWindowViews();

    // Attaches the models and selection bindings to the window's views.
    void bindViews();

    void switchTabToList(const Sender& sender);
    void switchTabToTiles(const Sender& sender);
    void playlistSelectionDidChange();
    void displayDropText(const Sender& sender);
    void hideAllDropTexts();
    void hideItemDropTexts();
    void hidePlaylistDropText();
    void setMaximumTileSize(const QSize& size);
    void selectFirstTile();
    void reloadTables();

    ArrayTableModel<Playlist>& playlistModel() { return *m_playlistModel; }
    ArrayTableModel<Movie>& movieModel() { return *m_movieModel; }

    static constexpr int thumbnailColumn = 0;

private:
    PlaylistController& m_controller;
    std::unique_ptr<ArrayTableModel<Playlist>> m_playlistModel;
    std::unique_ptr<ArrayTableModel<Movie>> m_movieModel;
    std::unique_ptr<ArrayTableModel<Movie>> m_tileModel;
    SelectionBinding* m_playlistSelection = nullptr;
    SelectionBinding* m_movieSelection = nullptr;
    SelectionBinding* m_tileSelection = nullptr;
};
