#pragma once

#include "viewer/TRPanel.h"

class QLabel;

// The floating timecode panel: one line of timecode in a monospaced bold
// face sized to the field (its width ÷ 8.9 points), so the text fills the
// panel at any size. Once locked, the panel keeps the proportions it had.
class TimecodePanel : public TRPanel {
    Q_OBJECT
public:
    static inline const QString fontFamily = QStringLiteral("DejaVu Sans Mono");

    explicit TimecodePanel(QWidget* parent);

    QLabel* timecodeField() const { return m_field; }
    void setTimecode(const QString& text);
    // Keeps the current width to height ratio from now on.
    void lockAspectRatio();
    // Sizes the field's font to the field's width.
    void fitFont();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_field = nullptr;
    double m_aspectRatio = 0.0;
};
