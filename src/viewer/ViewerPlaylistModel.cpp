/*
 * Presents the arranged items as a two-column table, reading them from the array controller on
 * each request and keeping no copy. A drag packs row numbers into mimeData; dropMimeData unpacks
 * and checks them, then hands them to the m_moveRows callback. The model never reorders anything
 * itself: views are refreshed when the controller signals arrangementChanged.
 */
#include "ViewerPlaylistModel.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

#include <QMimeData>
#include <QVariantList>

ViewerPlaylistModel::ViewerPlaylistModel(ArrayController<Movie>& items, MoveRows moveRows, QObject* parent)
    : QAbstractTableModel(parent), m_items(items), m_moveRows(std::move(moveRows))
{
    // The handler gets no details of what moved, so the whole model is reset and views read every
    // row again.
    connect(&items, &ArrayControllerSignals::arrangementChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ViewerPlaylistModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.arrangedObjects().size());
}

int ViewerPlaylistModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ViewerPlaylistModel::data(const QModelIndex& index, int role) const
{
    // The upper bound guards against an index made while the list was longer.
    if (!index.isValid() || index.row() >= m_items.arrangedObjects().size())
        return {};
    const Movie& movie = *m_items.arrangedObjects().at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? movie.filenameString() : movie.durationText();
    if (role == Qt::ForegroundRole && movie.isMissing())
        return Movie::missingColour;
    return {};
}

QVariant ViewerPlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("Duration");
}

Qt::ItemFlags ViewerPlaylistModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // Only the invalid root index accepts drops, which keeps them between rows instead of onto an
    // item.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

QStringList ViewerPlaylistModel::mimeTypes() const
{
    return {dragType};
}

QMimeData* ViewerPlaylistModel::mimeData(const QModelIndexList& indexes) const
{
    QVariantList rows;
    // A selected row arrives as one index per column. Taking column 0 only means rows 1 and 3 are
    // packed as two numbers, not four.
    for (const QModelIndex& index : indexes)
        if (index.column() == 0)
            rows << index.row();
    auto* data = new QMimeData;
    data->setData(dragType, KeyedArchiver::archivedDataWithRootObject(rows));
    return data;
}

bool ViewerPlaylistModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                          const QModelIndex& parent) const
{
    // Qt passes row -1 when the drop is not between rows, such as on the empty area below them;
    // that is refused.
    return data->hasFormat(dragType) && !parent.isValid() && row >= 0;
}

bool ViewerPlaylistModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                       const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    QList<int> rows;
    const int count = static_cast<int>(m_items.arrangedObjects().size());
    // Numbers outside the present list are skipped, and the callback is not run if none remain.
    for (const QVariant& value : KeyedUnarchiver::unarchiveObjectWithData(data->data(dragType)).toList())
        if (const int r = value.toInt(); r >= 0 && r < count)
            rows << r;
    if (!rows.isEmpty())
        m_moveRows(rows, row);
    return true;
}
