#pragma once

#include "library/ArrayTableModel.h"
#include "library/DragAndDrop.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QTimer>

// An ArrayTableModel that is also a drag source and drop target of the main
// window: drags carry the dragged rows under our MIME type, drops are checked
// and performed by DragAndDrop. Drops are performed on the next turn of the
// event loop, outside the toolkit's drop handling, because they may ask the
// user. Main thread only.
template<typename T>
class DropTableModel : public ArrayTableModel<T> {
public:
    using Column = typename ArrayTableModel<T>::Column;

    DropTableModel(ArrayController<T>& controller, QList<Column> columns, DragAndDrop& dragAndDrop,
                   DragAndDrop::Target target, QString dragType)
        : ArrayTableModel<T>(controller, std::move(columns))
        , m_dragAndDrop(dragAndDrop)
        , m_target(target)
        , m_dragType(std::move(dragType))
    {
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        Qt::ItemFlags f = ArrayTableModel<T>::flags(index) | Qt::ItemIsDragEnabled;
        if (m_target != DragAndDrop::Target::ItemTable)
            f |= Qt::ItemIsDropEnabled;
        return f;
    }
    QStringList mimeTypes() const override
    {
        QStringList types {DragAndDrop::fileNamesType, DragAndDrop::movieRowsType};
        if (m_target == DragAndDrop::Target::PlaylistTable)
            types << DragAndDrop::playlistRowsType;
        return types;
    }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        QSet<int> rows;
        for (const QModelIndex& index : indexes)
            rows.insert(index.row());
        auto* data = new QMimeData;
        data->setData(m_dragType, DragAndDrop::archivedRows(QList<int>(rows.begin(), rows.end())));
        return data;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

    bool canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) const override
    {
        if (!data)
            return false;
        const Drop drop = dropAt(DragAndDrop::Payload::fromMimeData(*data), row, parent);
        return DragAndDrop::validateDrop(m_target, drop.payload, drop.ontoRow);
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override
    {
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        const Drop drop = dropAt(DragAndDrop::Payload::fromMimeData(*data), row, parent);
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        QTimer::singleShot(0, this, [this, drop, modifiers] { perform(drop, modifiers); });
        return true;
    }

    // Performs a drop now (the queued half of dropMimeData).
    bool performDrop(const QMimeData& data, int row, const QModelIndex& parent, Qt::KeyboardModifiers modifiers)
    {
        const Drop drop = dropAt(DragAndDrop::Payload::fromMimeData(data), row, parent);
        if (!DragAndDrop::validateDrop(m_target, drop.payload, drop.ontoRow))
            return false;
        return perform(drop, modifiers);
    }

private:
    struct Drop {
        DragAndDrop::Payload payload;
        int row = 0;
        bool ontoRow = false;
    };

    // Turns the view's drop position into a row and whether it is onto that
    // row. On the playlist table anything but items dropped onto a row goes
    // in above that row.
    Drop dropAt(DragAndDrop::Payload payload, int row, const QModelIndex& parent) const
    {
        Drop drop {std::move(payload), row, false};
        if (parent.isValid()) {
            drop.row = parent.row();
            drop.ontoRow = m_target == DragAndDrop::Target::PlaylistTable && drop.payload.movieRows;
        } else if (row < 0) {
            drop.row = this->rowCount();
        }
        return drop;
    }

    bool perform(const Drop& drop, Qt::KeyboardModifiers modifiers)
    {
        if (m_target == DragAndDrop::Target::Tiles)
            return m_dragAndDrop.collectionAcceptDrop(drop.payload, drop.row);
        return m_dragAndDrop.tableAcceptDrop(m_target, drop.payload, drop.row, drop.ontoRow, modifiers);
    }

    DragAndDrop& m_dragAndDrop;
    DragAndDrop::Target m_target;
    QString m_dragType;
};
