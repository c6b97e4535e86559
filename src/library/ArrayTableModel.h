/*
 * Shows an ArrayController's arranged records to Qt views. The model stores no rows: counts and
 * cells are read from the controller at each call, and a change of arrangement resets the views.
 * Reads and edits both go through the column's functions, after one shared index check.
 */
#pragma once

#include "session/ArrayController.h"

#include <QAbstractTableModel>

#include <functional>

// A Qt table model over an ArrayController's arranged objects. Columns are
// given as functions of the record; an editable column has a setter.
// Main thread only.
template<typename T>
class ArrayTableModel : public QAbstractTableModel {
public:
    // The getter receives the role and decides what to give for it. The setter returns whether it
    // took the value, and a column without one is read-only.
    struct Column {
        using Getter = std::function<QVariant(const T&, int role)>;
        using Setter = std::function<bool(T&, const QVariant&)>;
        Column(QString header, Getter data, Setter setData = nullptr)
            : header(std::move(header)), data(std::move(data)), setData(std::move(setData)) {}

        QString header;
        Getter data;
        Setter setData;
    };

    ArrayTableModel(ArrayController<T>& controller, QList<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , m_controller(controller)
        , m_columns(std::move(columns))
    {
        // Rows may have moved or gone, so the views are told to drop what they know and read
        // again. With this as the context object, the connection ends when the model is destroyed.
        QObject::connect(&controller, &ArrayControllerSignals::arrangementChanged, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no child rows, so any valid parent has none; the same goes for columns.
        return parent.isValid() ? 0 : static_cast<int>(m_controller.arrangedObjects().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!validIndex(index))
            return {};
        return m_columns.at(index.column()).data(*m_controller.arrangedObjects().at(index.row()), role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!validIndex(index) || role != Qt::EditRole || !m_columns.at(index.column()).setData)
            return false;
        // A refused value sends no signal, and the view keeps showing the old one.
        if (!m_columns.at(index.column()).setData(*m_controller.arrangedObjects().at(index.row()), value))
            return false;
        // Announces this one cell. If a setter changes what other columns show, refreshAll() is
        // the call that redraws them.
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Editable by the same test that setData() makes, so a view offers editing only where a
        // setter exists.
        if (validIndex(index) && m_columns.at(index.column()).setData)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
            return m_columns.at(section).header;
        return {};
    }

    // Redraws every row without resetting the views (thumbnails arriving, flags set).
    void refreshAll()
    {
        // With no rows there is no valid first or last cell to name in the signal.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    ArrayController<T>& controller() const { return m_controller; }

private:
    // Checks against the controller's present size, so an index kept from a longer list is turned
    // away: row 5 fails once only five records are left.
    bool validIndex(const QModelIndex& index) const
    {
        return index.isValid() && index.row() < m_controller.arrangedObjects().size() && index.column() < m_columns.size();
    }

    // Not owned; the controller must outlive the model's use.
    ArrayController<T>& m_controller;
    // Set once at construction. A column's place in this list is its number in the views.
    QList<Column> m_columns;
};
