#pragma once

#include <QWidget>

// The viewer's main window. It reports what the window-delegate operations of
// the viewer need: a close request (which the viewer may refuse), resizes,
// full-screen changes and the keys nobody inside took.
class TRWindow : public QWidget {
    Q_OBJECT
public:
    explicit TRWindow(QWidget* parent = nullptr);

    // Closing asks this first; false keeps the window open.
    void setCloseFilter(std::function<bool()> filter) { m_closeFilter = std::move(filter); }

signals:
    void willClose();
    void resized();
    void fullScreenChanged(bool fullScreen);
    void keyPressed(QKeyEvent* event);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool()> m_closeFilter;
    bool m_fullScreen = false;
};
