#pragma once

#include <QSlider>

// A slider that says when the user has let go of it, after its own tracking
// has ended (a drag or a click on the groove): the volume display closes
// itself after use.
class TRSlider : public QSlider {
    Q_OBJECT
public:
    explicit TRSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void trackingEnded();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
