#pragma once

#include "viewer/TRPanel.h"

class MoviePlayerController;
class BookmarkTableModel;
class QTableView;

// The bookmark panel: the bookmark table with a button for each row action
// (go to start or end, set start or end here, mute, loop, delete) in each
// row; a button acts on the bookmark of its own row.
class BookmarkPanel : public TRPanel {
    Q_OBJECT
public:
    BookmarkPanel(MoviePlayerController& controller, QWidget* parent);

    BookmarkTableModel* model() const { return m_model; }
    void reload();
    // The button with that tag in that row was pressed; a row that no longer
    // exists does nothing.
    void pressRowButton(int row, int tag);

private:
    void placeRowButtons();

    MoviePlayerController& m_controller;
    QTableView* m_table = nullptr;
    BookmarkTableModel* m_model = nullptr;
};
