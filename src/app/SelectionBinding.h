#pragma once

#include "session/ArrayControllerSignals.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <functional>

// Keeps a view's row selection and an array controller's selection indexes
// the same, in both directions.
class SelectionBinding : public QObject {
public:
    using Getter = std::function<QList<int>()>;
    using Setter = std::function<void(const QList<int>&)>;

    SelectionBinding(QAbstractItemView* view, ArrayControllerSignals* controller, Getter get, Setter set);

    // Pushes the controller's selection into the view (after a model reset).
    void pushToView();

private:
    void pullFromView();

    QAbstractItemView* m_view;
    Getter m_get;
    Setter m_set;
    bool m_updating = false;
};
