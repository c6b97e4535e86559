/*
 * Keeps a coloured child widget over the stretch of the width that a frame range takes.
 * setRangeFrom and a resize lay it out again, while setMaxValue just stores its number, so a new
 * maximum goes in before the range.
 */
#include "TRRangeIndicator.h"

#include <QPalette>

TRRangeIndicator::TRRangeIndicator(QWidget* parent) : QWidget(parent), m_rangeBar(new QWidget(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rangeBar->setAutoFillBackground(true);
    QPalette palette = m_rangeBar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0, 1, 0, 0.55));
    m_rangeBar->setPalette(palette);
    m_rangeBar->setGeometry(0, 0, width() / 2, height() / 2);
}

void TRRangeIndicator::setRangeFrom(qint64 start, qint64 end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    makeDisplay();
}

void TRRangeIndicator::makeDisplay()
{
    // One frame or none leaves no span to scale by.
    if (m_maxValue < 2) {
        m_rangeBar->setGeometry(0, 0, 0, 4);
        return;
    }
    // At width 200 and maximum 101 a frame step is 2 points: the range 11 to 21 gives x 20 and
    // width 20.
    const float scale = static_cast<float>(width()) / static_cast<float>(m_maxValue - 1);
    const auto x = static_cast<int>(static_cast<float>(m_rangeStart - 1) * scale);
    const auto w = static_cast<int>(static_cast<float>(m_rangeEnd - m_rangeStart) * scale);
    m_rangeBar->setGeometry(x, 0, w, 4);
}

void TRRangeIndicator::resizeEvent(QResizeEvent*)
{
    makeDisplay();
}
