#pragma once

#include <QString>

// What the main window's features ask of the window: redraw the tables,
// focus and scroll, the item search field and filter button, the header's
// sort indicator, the drop hints and the find panel. The window side
// implements it; tests give a fake. Every call is made on the main thread
// and changes only what the window shows, never a record.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Redraws the tables, the tiles and the information box after records changed in place.
    virtual void reloadTables() = 0;
    virtual bool isVisible() const = 0;

    virtual void focusPlaylistTable() = 0;
    virtual void scrollPlaylistTableToSelection() = 0;
    // Scrolls the playlist table, the item table and the tiles to their selected rows.
    virtual void scrollToSelection() = 0;

    // The item search field; setting it filters the item list as typing does.
    virtual QString searchText() const = 0;
    virtual void setSearchText(const QString& text) = 0;
    // The "More Filters" button names the active filter.
    virtual void setFilterButtonTitle(const QString& title) = 0;
    // The item table's header shows no sort column.
    virtual void clearSortIndicator() = 0;

    // Shows the drop hints that fit the session: all while it is empty, the
    // item hints while the selected playlist has no items.
    virtual void displayDropText() = 0;
    virtual void hideItemDropTexts() = 0;
    virtual void hidePlaylistDropText() = 0;

    // The find panel shows the Finder's state; showing it puts the focus in its field.
    virtual void showFindPanel() = 0;
    virtual void closeFindPanel() = 0;
    virtual bool isFindPanelVisible() const = 0;
    virtual void refreshFindPanel() = 0;
};
