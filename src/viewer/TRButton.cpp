/*
 * Handles the press without the base class; the menu's exec blocks, so the button stays checked
 * and down until it closes.
 */
#include "TRButton.h"

#include <QMenu>
#include <QMouseEvent>

TRButton::TRButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TRButton::mousePressEvent(QMouseEvent* event)
{
    setChecked(true);
    setDown(true);
    if (menu())
        menu()->exec(event->globalPosition().toPoint());
    setChecked(false);
    setDown(false);
    event->accept();
}
