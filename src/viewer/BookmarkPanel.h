#pragma once

#include "viewer/TRPanel.h"

class MoviePlayerController;
class BookmarkTableModel;
class QTableView;

// The bookmark panel: the bookmark table and the row actions (go to start or
// end, set start or end here, mute, loop, delete) applied to the selected row.
class BookmarkPanel : public TRPanel {
    Q_OBJECT
public:
    BookmarkPanel(MoviePlayerController& controller, QWidget* parent);

    QTableView* bookmarksTableView() const { return m_table; }
    BookmarkTableModel* model() const { return m_model; }
    void reload();

private:
    void press(int tag);

    MoviePlayerController& m_controller;
    QTableView* m_table = nullptr;
    BookmarkTableModel* m_model = nullptr;
};
