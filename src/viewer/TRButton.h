#pragma once

#include <QToolButton>

// A button that opens its menu: pressed, it shows itself on and pops its
// menu up at the click, then goes back to off.
class TRButton : public QToolButton {
    Q_OBJECT
public:
    explicit TRButton(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
