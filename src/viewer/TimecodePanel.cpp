/*
 * Lays out one centred label and, on a resize, first restores the locked proportions and then fits
 * the font to the label.
 */
#include "TimecodePanel.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

TimecodePanel::TimecodePanel(QWidget* parent) : TRPanel(QStringLiteral("Timecode"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    m_field = new QLabel(this);
    m_field->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_field);
    resize(240, 60);
}

void TimecodePanel::setTimecode(const QString& text)
{
    m_field->setText(text);
}

void TimecodePanel::lockAspectRatio()
{
    // Zero stands for unlocked, which resizeEvent tests.
    m_aspectRatio = height() > 0 ? static_cast<double>(width()) / height() : 0.0;
}

void TimecodePanel::fitFont()
{
    QFont font(fontFamily);
    font.setBold(true);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(std::max(1.0, m_field->width() / 8.9));
    m_field->setFont(font);
}

void TimecodePanel::resizeEvent(QResizeEvent* event)
{
    TRPanel::resizeEvent(event);
    if (m_aspectRatio > 0) {
        const int wanted = static_cast<int>(std::lround(width() / m_aspectRatio));
        // A ratio of 4 at width 300 asks for height 75. The resize brings another event, which
        // then fits the font; the tolerance of one point ends the exchange.
        if (std::abs(wanted - height()) > 1) {
            resize(width(), wanted);
            return;
        }
    }
    // The label must have its new width before the font is measured from it.
    layout()->activate();
    fitFont();
}
