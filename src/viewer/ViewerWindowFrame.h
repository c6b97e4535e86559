#pragma once

#include <QRect>
#include <QSize>

// The viewer window as a window: opening a new one and letting it go, its
// size and place, full screen, the controls strip, and the floating panels
// and drawer. While no window is open every call does nothing and every
// question answers false, zero or an empty rectangle. Main thread only.
class ViewerWindowFrame {
public:
    enum class Panel { Bookmarks, Notes, Drawer, Timecode, Controls, Drawing, Grading, Options, Info, Volume };

    virtual ~ViewerWindowFrame() = default;

    virtual bool isOpen() const = 0;
    // Builds a new window; the previous one must have been released.
    virtual void open() = 0;
    // Forgets the closed window; it is deleted once its close has finished.
    virtual void release() = 0;
    virtual void hide() = 0;

    virtual QSize size() const = 0;
    virtual void resize(QSize size) = 0;
    virtual bool isMaximized() const = 0;
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& geometry) = 0;
    // The screen the window is on, or the window's own rectangle without one.
    virtual QRect screenGeometry() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual int pictureAreaHeight() const = 0;
    // The height the window's menu bar takes above the picture (0 in full screen).
    virtual int menuBarHeight() const = 0;

    virtual bool isControlsStripHidden() const = 0;
    // Shows or hides the strip under the picture, laying the window out again at once.
    virtual void setControlsStripVisible(bool visible) = 0;
    virtual void restoreCursor() = 0;
    // The bare picture window: black, without the strip, the menu bar and the
    // title bar's buttons (kept in full screen, where there are none); or the normal one.
    virtual void setBareWindow(bool bare) = 0;
    virtual void refreshRangeIndicator() = 0;

    virtual bool isPanelVisible(Panel panel) const = 0;
    // A panel shown is raised above the others.
    virtual void setPanelVisible(Panel panel, bool visible) = 0;
    virtual int panelWidth(Panel panel) const = 0;
    // A panel's frame in the desktop's coordinates (the drawer's inside the window).
    virtual QRect panelGeometry(Panel panel) const = 0;
    virtual void setPanelGeometry(Panel panel, const QRect& geometry) = 0;
    // Every floating panel hidden at once.
    virtual void hidePanels() = 0;
    // The playback controls panel fades in at the foot of the screen, where the strip would be.
    virtual void showControlsPanel() = 0;
    // The timecode panel keeps its proportions from now on, its text fitted to its width.
    virtual void lockTimecodePanelAspect() = 0;
    virtual void fitTimecodeFont() = 0;
};
