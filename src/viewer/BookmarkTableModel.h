#pragma once

#include "model/Bookmark.h"

#include <QAbstractTableModel>

#include <functional>

class MoviePlayerController;

// The bookmark table: state image, first and last frame, the two
// timecodes, duration, description and note of the current item's
// bookmarks; description, note and duration are editable (an edited duration
// is applied through the row action with tag 903). The button columns carry
// the row actions; the panel puts a button in each of their cells (the loop
// button shows the loop image).
class BookmarkTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        State, MuteButton, LoopState, GoToStartButton, FirstFrame, StartHereButton, EndHereButton, LastFrame,
        GoToEndButton, FirstTC, LastTC, Duration, Description, Note, DeleteButton, ColumnCount
    };

    // The row action of a button column (its tag), 0 for the other columns.
    static int tagOf(int column);

    BookmarkTableModel(MoviePlayerController& controller, QObject* parent);

    BookmarkPtr bookmarkAt(int row) const;
    int rowOf(const BookmarkPtr& bookmark) const;
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const QList<BookmarkPtr>& bookmarks() const;

    MoviePlayerController& m_controller;
};
