#include "TRPanel.h"

#include <QCloseEvent>

TRPanel::TRPanel(const QString& title, QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TRPanel::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event);
}

void TRPanel::closeEvent(QCloseEvent* event)
{
    // Only the user's close button goes through the viewer; the application
    // closing its windows at quit is let through.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    if (isVisible())
        emit closeRequested(windowTitle());
}
