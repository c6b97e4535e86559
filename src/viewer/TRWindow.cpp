/*
 * Turns window events into signals for the owner. A close goes through when no filter is set or
 * the filter agrees, and willClose follows the acceptance.
 */
#include "TRWindow.h"

#include <QCloseEvent>

TRWindow::TRWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

void TRWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeFilter && !m_closeFilter()) {
        event->ignore();
        return;
    }
    event->accept();
    emit willClose();
}

void TRWindow::resizeEvent(QResizeEvent*)
{
    emit resized();
}

void TRWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool fullScreen = isFullScreen();
    // Minimising and maximising also arrive as state changes, so the last known value is compared
    // first.
    if (fullScreen != m_fullScreen) {
        m_fullScreen = fullScreen;
        emit fullScreenChanged(fullScreen);
    }
}

void TRWindow::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event);
}
