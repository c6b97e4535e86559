#pragma once

#include <QList>
#include <QSlider>

// The viewer's time slider. A click in its groove jumps there (and the handle
// can be dragged on from there) rather than paging; the current item's
// bookmarks are drawn over the groove as ranges, muted ones dimmed, so the
// reviewer sees where the notes are. Main thread only.
class TRTimeSlider : public QSlider {
    Q_OBJECT
public:
    // A bookmark's frames, from 1, inclusive.
    struct Mark {
        qint64 first = 0;
        qint64 last = 0;
        bool muted = false;
        bool operator==(const Mark&) const = default;
    };

    explicit TRTimeSlider(QWidget* parent = nullptr);

    // The marks of an item of `frames` frames; none clears them.
    void setMarks(qint64 frames, const QList<Mark>& marks);
    const QList<Mark>& marks() const { return m_marks; }
    // Where a mark is drawn: over the groove, from its first frame's place to its last's.
    QRect markRect(const Mark& mark) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The x of a frame's place on the groove, where the handle stands when it shows that frame.
    int xOfFrame(qint64 frame) const;

    qint64 m_frames = 0;
    QList<Mark> m_marks;
};
