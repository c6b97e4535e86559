#pragma once

#include "session/ArrayController.h"
#include "model/Movie.h"

#include <QAbstractTableModel>

#include <functional>

// The viewer's playlist tables: the items of the viewer's list by file name
// and duration. Rows are dragged within the table as an archived row list
// under the type "NSMutableDictionary" and dropped between rows only.
class ViewerPlaylistModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using MoveRows = std::function<void(const QList<int>& rows, int targetRow)>;
    ViewerPlaylistModel(ArrayController<Movie>& items, MoveRows moveRows, QObject* parent);

    static inline const QString dragType = QStringLiteral("NSMutableDictionary");

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    ArrayController<Movie>& m_items;
    MoveRows m_moveRows;
};
