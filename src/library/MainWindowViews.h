#pragma once

#include "library/DropTableModel.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QSize>

#include <memory>

class ItemInfoBox;
class PlaylistController;
class SelectionBinding;

// The main window's views over the two list controllers: the playlist table,
// the item table and the tiles, their selection rules, row colours, drop
// hints, header sorting, the list/tiles switch, the pane limits and the tiles'
// keys and clicks.
class MainWindowViews {
public:
    explicit MainWindowViews(PlaylistController& controller);
    ~MainWindowViews();

    // Attaches the models and selection bindings to the window's views.
    void bindViews();

    void switchTabToList(const Sender& sender);
    void switchTabToTiles(const Sender& sender);
    // Clears the search field and the filter, selects the first tile, updates the hints.
    void playlistSelectionDidChange();
    // Redraws unless the find panel is up, updates the hints and the information box.
    void itemSelectionDidChange();
    // After a single click on a tile, and after a double click, which also opens the viewer.
    void selectCollectionViewItem(const Sender& sender);
    void loadCollectionViewItem(const Sender& sender);
    // The tiles' Delete key: the removal question, then the tile at the first removed position.
    void deleteSelectedTiles();
    // The tiles' arrow keys: the previous (-1) or next (+1) item, when there is one.
    void stepSelection(int direction);
    void displayDropText(const Sender& sender);
    void hideAllDropTexts();
    void hideItemDropTexts();
    void hidePlaylistDropText();
    void setMaximumTileSize(const QSize& size);
    void selectFirstTile();
    void reloadTables();
    void scrollPlaylistTableToSelection();
    // Scrolls all three views to their selected rows.
    void scrollToSelection();
    // Sorts the item list by sortOrder, ascending, and clears the header's indicator.
    void sortItemsBySortOrder();
    void clearSortIndicators();

    // The items shown, in shown order, and the position of the selected one (-1 for none).
    QList<MoviePtr> moviesToPlay() const;
    int currentlySelectedMovie() const;

    // The divider between the panes stays this far from the left edge.
    static constexpr int minimumPlaylistPaneWidth = 250;
    static constexpr int maximumPlaylistPaneWidth = 410;
    static int constrainSplitPosition(int proposed);

    DropTableModel<Playlist>& playlistModel() { return *m_playlistModel; }
    DropTableModel<Movie>& movieModel() { return *m_movieModel; }
    DropTableModel<Movie>& tileModel() { return *m_tileModel; }

    static constexpr int thumbnailColumn = 0;
    // The playlist name column (identifier "101"): coloured by missing-media state.
    static constexpr int playlistNameColumn = 0;

private:
    void bindSplitView();
    void bindTiles();
    void sortByColumn(int column, Qt::SortOrder order);

    PlaylistController& m_controller;
    std::unique_ptr<DropTableModel<Playlist>> m_playlistModel;
    std::unique_ptr<DropTableModel<Movie>> m_movieModel;
    std::unique_ptr<DropTableModel<Movie>> m_tileModel;
    std::unique_ptr<ItemInfoBox> m_infoBox;
    SelectionBinding* m_playlistSelection = nullptr;
    SelectionBinding* m_movieSelection = nullptr;
    SelectionBinding* m_tileSelection = nullptr;
};
