/*
 * Sets up an icon grid and turns keys and left clicks into signals, without acting on the session
 * itself. Mouse events go through QListView first, whereas keys never reach it, so its own
 * keyboard navigation does not run.
 */
#include "TRCollectionView.h"

#include <QKeyEvent>
#include <QMouseEvent>

TRCollectionView::TRCollectionView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideMiddle);
    setIconSize(thumbnailSize);
    setGridSize(maximumTileSize);
    setSpacing(0);
    // The drag calls must follow setMovement, because Static movement also switches dragging off.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

void TRCollectionView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit deletePressed();
        break;
    case Qt::Key_Left:
        emit stepPressed(-1);
        break;
    case Qt::Key_Right:
        emit stepPressed(1);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void TRCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit tileClicked();
}

void TRCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    // Qt sends a release before and after the double click, so tileClicked is emitted on both
    // sides of this signal.
    if (event->button() == Qt::LeftButton)
        emit tileDoubleClicked();
}
