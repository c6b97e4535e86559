/*
 * Reports a mouse release once QSlider has finished its own handling.
 */
#include "TRSlider.h"

TRSlider::TRSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void TRSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit trackingEnded();
}
