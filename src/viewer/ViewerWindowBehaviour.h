#pragma once

#include "platform/settings/Setting.h"
#include "platform/ui/Sender.h"
#include "viewer/ViewerWindowFrame.h"

#include <QRect>
#include <QSize>
#include <QString>

class ColourCorrection;
class DrawingTools;
class OnScreenInfo;
class PictureFraming;
class ViewerDisplay;
class ViewerHost;
class ViewerState;

// The viewer window as a window: keeping the picture's proportions while
// resizing (the mirrors and the mask follow the new size), full screen in and
// out, closing (which stores the position, ends loops, keeps the brush
// colour, writes the temporary session and hides every panel), the panel
// toggles it needs and the panels reopened at start.
//
// Full screen: entering closes the drawer and the open panels through their
// toggles, switches the proportions setting off and hides the controls strip,
// so the picture takes the whole screen, fitted; the floating controls panel
// then stands in for the strip. Leaving restores the setting, the strip and
// the window's geometry and fits the picture again. A change made by the
// window manager runs the same steps.
class ViewerWindowBehaviour {
public:
    // The review tools whose panels and picture the window's changes reach.
    struct Tools {
        DrawingTools& drawing;
        ColourCorrection& grade;
        PictureFraming& framing;
    };

    ViewerWindowBehaviour(ViewerState& state, ViewerDisplay& display, ViewerWindowFrame& frame, ViewerHost& host,
                          OnScreenInfo& onScreenInfo, Tools tools);

    QSize windowWillResize(QSize proposed) const;
    void windowDidResize();
    void setConstrainViewerProportions(const Sender& sender);
    void goFullScreen(const Sender& sender);
    // The window entered or left full screen, whoever asked for it.
    void fullScreenChanged(bool fullScreen);
    bool inFullScreen() const { return m_inFullScreen; }
    bool windowShouldClose();
    void close();
    // Closes the open viewer, if any, as its close button would.
    void closeViewer();

    void showBookmarkWindow(const Sender& sender);
    void showNotesWindow(const Sender& sender);
    void showPlaylistDrawer(const Sender& sender);
    // The options panel ("Viewer Options").
    void showPlaybackControlsView(const Sender& sender);
    // The floating controls panel; acts only while the strip is hidden (full screen).
    void showControlsView(const Sender& sender);
    // The information panel and the volume display; neither is remembered.
    void showInfoPanel(const Sender& sender);
    void showVolumeSlider(const Sender& sender);
    // Tab: outside full screen, between the bare black picture window and the
    // normal one; in full screen the strip stays hidden.
    void toggleWindowChrome(const Sender& sender);
    // Reopens the panels whose restore setting is 1.
    void restorePanels();
    // A panel's close button, by the panel's title.
    void closePanel(const QString& title);

private:
    // Shows a hidden panel or hides a shown one, and remembers which for the next opening.
    void togglePanel(ViewerWindowFrame::Panel panel, const Setting<qint64>& restoreKey);
    void windowWillEnterFullScreen();
    void windowDidEnterFullScreen();
    void windowWillExitFullScreen();
    void windowDidExitFullScreen();

    ViewerState& m_state;
    ViewerDisplay& m_display;
    ViewerWindowFrame& m_frame;
    ViewerHost& m_host;
    OnScreenInfo& m_onScreenInfo;
    Tools m_tools;
    bool m_viewerWasConstrainedBeforeFullScreen = false;
    bool m_inFullScreen = false;
    QRect m_geometryBeforeFullScreen;
};
