/*
 * Stands in for the main window: requests become counters or stored values, and queries answer
 * from those values. Tests can change the fields directly to set up a state, but only the search
 * text setter also notifies a listener.
 */
#pragma once

#include "library/MainWindowPort.h"

#include <functional>

// A main window for feature tests: it records what the features asked of it.
// Setting the search text calls onSearchTextChanged, as the real field's edit
// signal reaches the item filter.
class FakeMainWindowPort : public MainWindowPort {
public:
    int reloads = 0;
    bool visible = true;
    int playlistFocusRequests = 0;
    // Shared by both scroll requests, so the count does not tell which one was made.
    int scrollRequests = 0;
    QString search;
    QString filterButtonTitle;
    int sortIndicatorClears = 0;
    // Showing and hiding drop texts both count here.
    int dropTextUpdates = 0;
    bool findPanelVisible = false;
    int findPanelRefreshes = 0;
    std::function<void(const QString&)> onSearchTextChanged;

    void reloadTables() override { ++reloads; }
    bool isVisible() const override { return visible; }
    void focusPlaylistTable() override { ++playlistFocusRequests; }
    void scrollPlaylistTableToSelection() override { ++scrollRequests; }
    void scrollToSelection() override { ++scrollRequests; }
    QString searchText() const override { return search; }
    void setSearchText(const QString& text) override
    {
        // Stored before the call, so a listener that asks for the search text gets the new one.
        // Without a listener the text is just kept.
        search = text;
        if (onSearchTextChanged)
            onSearchTextChanged(text);
    }
    void setFilterButtonTitle(const QString& title) override { filterButtonTitle = title; }
    void clearSortIndicator() override { ++sortIndicatorClears; }
    void displayDropText() override { ++dropTextUpdates; }
    void hideItemDropTexts() override { ++dropTextUpdates; }
    void hidePlaylistDropText() override { ++dropTextUpdates; }
    void showFindPanel() override { findPanelVisible = true; }
    void closeFindPanel() override { findPanelVisible = false; }
    bool isFindPanelVisible() const override { return findPanelVisible; }
    void refreshFindPanel() override { ++findPanelRefreshes; }
};
