/*
 * Mirrors selected rows between a view and a controller: a change in the view goes out through
 * m_set, and a controller signal brings the rows of m_get back. Both directions share m_updating,
 * which stops the echo of one from starting the other.
 */
#include "SelectionBinding.h"

#include <QSet>

SelectionBinding::SelectionBinding(QAbstractItemView* view, ArrayControllerSignals* controller, Getter get, Setter set)
    : QObject(view)
    , m_view(view)
    , m_get(std::move(get))
    , m_set(std::move(set))
{
    // Attaches to the current selection model; setModel() on the view gives it a new one, so the
    // model must be set beforehand.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SelectionBinding::pullFromView);
    connect(controller, &ArrayControllerSignals::selectionChanged, this, &SelectionBinding::pushToView);
    connect(controller, &ArrayControllerSignals::arrangementChanged, this, &SelectionBinding::pushToView);
}

void SelectionBinding::pullFromView()
{
    if (m_updating)
        return;
    QSet<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    m_updating = true;
    m_set(QList<int>(rows.begin(), rows.end()));
    m_updating = false;
}

void SelectionBinding::pushToView()
{
    if (m_updating)
        return;
    m_updating = true;
    QItemSelection selection;
    QAbstractItemModel* model = m_view->model();
    const int lastColumn = model->columnCount() - 1;
    for (int row : m_get())
        if (row < model->rowCount())
            selection.select(model->index(row, 0), model->index(row, std::max(0, lastColumn)));
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without altering the rows just selected.
    if (!m_get().isEmpty() && m_get().first() < model->rowCount())
        m_view->selectionModel()->setCurrentIndex(model->index(m_get().first(), 0), QItemSelectionModel::NoUpdate);
    m_updating = false;
}
