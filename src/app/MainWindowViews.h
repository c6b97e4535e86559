#pragma once

#include "library/DropTableModel.h"
#include "library/MainWindowPort.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QPointer>
#include <QSize>

#include <memory>

class FindPanel;
class ItemInfoBox;
class PlaylistController;
class SelectionBinding;

// The main window's views over the session's two list controllers: the
// playlist table, the item table and the tiles, their selection rules, row
// colours, drop hints, header sorting, the list/tiles switch, the pane limits,
// the tiles' keys and clicks, and the find panel. It is the window side of
// MainWindowPort. Main thread only.
class MainWindowViews final : public MainWindowPort {
public:
    explicit MainWindowViews(PlaylistController& controller);
    ~MainWindowViews() override;

    // Attaches the models and selection bindings to the window's views; once
    // the features exist.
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
    void hideAllDropTexts();
    void setMaximumTileSize(const QSize& size);
    // Sorts the item list by sortOrder, ascending, and clears the header's indicator.
    void sortItemsBySortOrder();

    // MainWindowPort
    void reloadTables() override;
    bool isVisible() const override;
    void focusPlaylistTable() override;
    void scrollPlaylistTableToSelection() override;
    void scrollToSelection() override;
    QString searchText() const override;
    void setSearchText(const QString& text) override;
    void setFilterButtonTitle(const QString& title) override;
    void clearSortIndicator() override;
    void displayDropText() override;
    void hideItemDropTexts() override;
    void hidePlaylistDropText() override;
    void showFindPanel() override;
    void closeFindPanel() override;
    bool isFindPanelVisible() const override;
    void refreshFindPanel() override;

    // The find panel, made on first use and parented to the main window.
    FindPanel* findPanel();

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

    ItemInfoBox& itemInfoBox() { return *m_infoBox; }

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
    QPointer<FindPanel> m_findPanel;
};
