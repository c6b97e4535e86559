/*
 * Turns Qt's enter and leave events into delegate calls, and drops them while no delegate is set.
 */
#include "MouseTrackingView.h"

#include <QMouseEvent>

MouseTrackingView::MouseTrackingView(const QString& namedArea, QWidget* parent)
    : QWidget(parent)
    , m_namedArea(namedArea)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void MouseTrackingView::enterEvent(QEnterEvent*)
{
    if (m_delegate)
        m_delegate(m_namedArea, true);
}

void MouseTrackingView::leaveEvent(QEvent*)
{
    if (m_delegate)
        m_delegate(m_namedArea, false);
}

void MouseTrackingView::mousePressEvent(QMouseEvent* event)
{
    // Qt hands an ignored press on to the parent widget.
    event->ignore();
}
