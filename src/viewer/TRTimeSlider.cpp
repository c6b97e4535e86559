/*
 * Maps frames to places along the style's own groove and paints the stored marks there after the
 * slider has drawn itself. A left press beside the handle first moves the value to the pointer and
 * then goes to the base class, which takes up the drag. Both directions leave out half a handle at
 * either end of the groove, because that is the range the handle's centre can travel.
 */
#include "TRTimeSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {
const QColor markColour(255, 190, 40, 170);
const QColor mutedMarkColour(150, 150, 150, 110);
}

TRTimeSlider::TRTimeSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void TRTimeSlider::setMarks(qint64 frames, const QList<Mark>& marks)
{
    m_frames = frames;
    m_marks = marks;
    update();
}

int TRTimeSlider::xOfFrame(qint64 frame) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    // With a groove from 0, 210 wide, a handle of 10 and 101 frames, frame 51 gives 0.5 of a span
    // of 200, so x is 5 + 100 = 105. Frames outside the item are clamped to the ends.
    const double fraction = m_frames > 1 ? static_cast<double>(frame - 1) / static_cast<double>(m_frames - 1) : 0.0;
    return groove.left() + handle.width() / 2 + static_cast<int>(std::clamp(fraction, 0.0, 1.0) * span);
}

QRect TRTimeSlider::markRect(const Mark& mark) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const int left = xOfFrame(mark.first);
    // A mark of one frame would have no width; it gets at least two points.
    const int right = std::max(xOfFrame(mark.last), left + 2);
    return QRect(left, groove.center().y() - 3, right - left, 6);
}

void TRTimeSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (m_frames <= 0 || m_marks.isEmpty())
        return;
    QPainter painter(this);
    for (const Mark& mark : std::as_const(m_marks))
        painter.fillRect(markRect(mark), mark.muted ? mutedMarkColour : markColour);
}

void TRTimeSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() == Qt::LeftButton && !handle.contains(event->position().toPoint())) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        // Half the handle is taken off so that its centre, not its left edge, lands under the
        // pointer.
        const int position = static_cast<int>(event->position().x()) - groove.left() - handle.width() / 2;
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), position, groove.width() - handle.width()));
    }
    // The handle is under the pointer now: pressing on goes on to drag it.
    QSlider::mousePressEvent(event);
}
