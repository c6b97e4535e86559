#pragma once

#include "platform/ui/Sender.h"

#include <QSize>
#include <QString>

class MoviePlayerController;

// The viewer window as a window: keeping the picture's proportions while
// resizing, full screen in and out, closing (which stores the position,
// ends loops, writes the temporary session and hides every panel), the panel
// toggles it needs and the panels reopened at start.
class ViewerWindowBehaviour {
public:
    explicit ViewerWindowBehaviour(MoviePlayerController& controller);

    QSize windowWillResize(QSize proposed) const;
    void windowDidResize();
    void setConstrainViewerProportions(const Sender& sender);
    void goFullScreen(const Sender& sender);
    bool windowShouldClose();
    void close();
    // Closes the open viewer, if any, as its close button would.
    void closeViewer();

    void showBookmarkWindow(const Sender& sender);
    void showNotesWindow(const Sender& sender);
    void showPlaylistDrawer(const Sender& sender);
    // Reopens the panels whose restore setting is 1.
    void restorePanels();
    // A panel's close button, by the panel's title.
    void closePanel(const QString& title);

private:
    void windowWillEnterFullScreen();
    void windowDidExitFullScreen();

    MoviePlayerController& m_controller;
    bool m_viewerWasConstrainedBeforeFullScreen = false;
};
