#pragma once

#include <QWidget>

// The bar under a time slider that shows the playback range: frame 1 at the
// left edge, frame maxValue at the right edge, the range as a green bar four
// points high on a transparent background.
class TRRangeIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TRRangeIndicator(QWidget* parent = nullptr);

    qint64 maxValue() const { return m_maxValue; }
    void setMaxValue(qint64 v) { m_maxValue = v; }
    qint64 rangeStart() const { return m_rangeStart; }
    qint64 rangeEnd() const { return m_rangeEnd; }
    QWidget* rangeBar() const { return m_rangeBar; }

    void setRangeFrom(qint64 start, qint64 end);
    // Places the bar for the range at the current width.
    void makeDisplay();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_maxValue = 0;
    qint64 m_rangeStart = 0;
    qint64 m_rangeEnd = 0;
    QWidget* m_rangeBar = nullptr;
};
