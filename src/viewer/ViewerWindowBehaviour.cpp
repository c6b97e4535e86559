/*
 * Carries window events and commands to the frame, the display and the tools, and keeps the
 * proportions and panel restore settings in step. A resize goes through windowWillResize, which
 * only calculates, and windowDidResize, which applies the result. Both ways into full screen share
 * the same will and did steps, and m_inFullScreen decides which pair runs. Closing first stores
 * the position in windowShouldClose while the movie is still current; close then takes the state
 * apart and releases the window last.
 */
#include "ViewerWindowBehaviour.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingTools.h"
#include "tools/PictureFraming.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowFrame.h"

namespace {
constexpr int fittedControlsHeight = 57;
// Used twice in setConstrainViewerProportions: a movie smaller than this either way leaves the
// window alone, and a lower picture area is raised to it.
constexpr int smallestFittedPicture = 200;

using Panel = ViewerWindowFrame::Panel;
}

ViewerWindowBehaviour::ViewerWindowBehaviour(ViewerState& state, ViewerDisplay& display, ViewerWindowFrame& frame,
                                             ViewerHost& host, OnScreenInfo& onScreenInfo, Tools tools)
    : m_state(state)
    , m_display(display)
    , m_frame(frame)
    , m_host(host)
    , m_onScreenInfo(onScreenInfo)
    , m_tools(tools)
{
}

// Keeps the proposed width and derives the height, ignoring the proposed one. A width of 1200 at a
// ratio of 1.5 gives a picture height of 800, to which the controls and the menu bar are added.
QSize ViewerWindowBehaviour::windowWillResize(QSize proposed) const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!Settings::constrainViewerToMovieProportions.value() || !current || !current->mMovieHasBeenVisited()
        || current->mMovieAspectRatio() <= 0)
        return proposed;
    const auto height = static_cast<float>(proposed.width()) / current->mMovieAspectRatio();
    return {proposed.width(), static_cast<int>(height) + MoviePlayerWindow::controlsHeight + m_frame.menuBarHeight()};
}

void ViewerWindowBehaviour::windowDidResize()
{
    if (!m_frame.isOpen())
        return;
    m_tools.framing.mirrorMovie(Sender::none());
    m_tools.framing.resizeMaskElements(Sender::none());
    m_frame.fitTimecodeFont();
    // Entering sets the flag before the frame goes full screen, and leaving clears it while the
    // frame still is, so both are tested. With the drawer open, the window's width is not the
    // picture's.
    if (m_inFullScreen || m_display.isFullScreen() || m_frame.isPanelVisible(Panel::Drawer))
        return;
    // A further resize at the corrected size settles at once, since the height depends on the
    // width alone.
    const QSize wanted = windowWillResize(m_frame.size());
    if (wanted != m_frame.size() && !m_frame.isMaximized())
        m_frame.resize(wanted);
}

// Works the other way round from windowWillResize: the picture height is kept and the width
// follows. An area 500 high at a ratio of 1.5 without the drawer gives 750 + 1 = 751 wide and 557
// plus the menu bar high.
void ViewerWindowBehaviour::setConstrainViewerProportions(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!m_frame.isOpen() || !current || m_inFullScreen || m_display.isFullScreen()
        || !Settings::constrainViewerToMovieProportions.value())
        return;
    if (current->mMovieWidth() < smallestFittedPicture || current->mMovieHeight() < smallestFittedPicture)
        return;
    const int pictureHeight = std::max(m_frame.pictureAreaHeight(), smallestFittedPicture);
    const int drawer = m_frame.isPanelVisible(Panel::Drawer) ? m_frame.panelWidth(Panel::Drawer) : 0;
    m_frame.resize({static_cast<int>(current->mMovieAspectRatio() * static_cast<float>(pictureHeight)) + 1 + drawer,
                    pictureHeight + fittedControlsHeight + m_frame.menuBarHeight()});
}

void ViewerWindowBehaviour::goFullScreen(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    // The will step changes m_inFullScreen before the frame is told, so a fullScreenChanged call
    // arising from setFullScreen finds both values equal and does not repeat the steps.
    if (m_inFullScreen) {
        windowWillExitFullScreen();
        m_frame.setFullScreen(false);
        windowDidExitFullScreen();
    } else {
        windowWillEnterFullScreen();
        m_frame.setFullScreen(true);
        windowDidEnterFullScreen();
    }
}

void ViewerWindowBehaviour::fullScreenChanged(bool fullScreen)
{
    if (!m_frame.isOpen() || fullScreen == m_inFullScreen)
        return;
    if (fullScreen) {
        windowWillEnterFullScreen();
        windowDidEnterFullScreen();
    } else {
        windowWillExitFullScreen();
        windowDidExitFullScreen();
    }
}

// Must run once per entry: a second run would save the setting already forced off and lose the
// user's choice. Both callers check m_inFullScreen first.
void ViewerWindowBehaviour::windowWillEnterFullScreen()
{
    m_inFullScreen = true;
    m_geometryBeforeFullScreen = m_frame.geometry();
    // The show methods are toggles, so without these tests a hidden panel would open. Those that
    // use togglePanel also store 0, so restorePanels leaves their panels closed unless they are
    // shown again.
    if (m_frame.isPanelVisible(Panel::Drawer))
        showPlaylistDrawer(Sender::none());
    if (m_frame.isPanelVisible(Panel::Notes))
        showNotesWindow(Sender::none());
    if (m_frame.isPanelVisible(Panel::Options))
        showPlaybackControlsView(Sender::none());
    if (m_frame.isPanelVisible(Panel::Grading))
        m_tools.grade.showGradeTools(Sender::none());
    if (m_frame.isPanelVisible(Panel::Drawing))
        m_tools.drawing.showDrawingTools(Sender::none());
    if (m_frame.isPanelVisible(Panel::Bookmarks))
        showBookmarkWindow(Sender::none());
    m_viewerWasConstrainedBeforeFullScreen = Settings::constrainViewerToMovieProportions.value();
    Settings::constrainViewerToMovieProportions.set(false);
    m_frame.setControlsStripVisible(false);
}

void ViewerWindowBehaviour::windowDidEnterFullScreen()
{
    m_tools.framing.scaleMovieToFitViewer(Sender::none());
    m_display.hideCursorUntilMouseMoves();
}

void ViewerWindowBehaviour::windowWillExitFullScreen()
{
    m_inFullScreen = false;
    if (m_frame.isPanelVisible(Panel::Drawer)) {
        m_frame.setPanelVisible(Panel::Drawer, false);
        Settings::restorePlaylistDrawer.set(0);
    }
    // Has to be back before windowDidExitFullScreen, where setConstrainViewerProportions reads it.
    Settings::constrainViewerToMovieProportions.set(m_viewerWasConstrainedBeforeFullScreen);
    m_frame.setPanelVisible(Panel::Controls, false);
}

void ViewerWindowBehaviour::windowDidExitFullScreen()
{
    m_frame.setBareWindow(false);
    m_frame.restoreCursor();
    // The old rectangle comes first so that the picture and the mask are fitted to the restored
    // size, which setConstrainViewerProportions may then adjust.
    if (m_geometryBeforeFullScreen.isValid())
        m_frame.setGeometry(m_geometryBeforeFullScreen);
    m_tools.framing.scaleMovieToFitViewer(Sender::none());
    m_tools.framing.resizeMaskElements(Sender::none());
    setConstrainViewerProportions(Sender::none());
    m_tools.framing.mirrorMovie(Sender::none());
    m_frame.refreshRangeIndicator();
}

// The bare window hides the strip as well, so the panel can be called up there too.
void ViewerWindowBehaviour::showControlsView(const Sender&)
{
    if (!m_frame.isOpen() || !m_frame.isControlsStripHidden())
        return;
    if (m_frame.isPanelVisible(Panel::Controls)) {
        m_frame.setPanelVisible(Panel::Controls, false);
        m_display.hideCursorUntilMouseMoves();
        m_display.focusPicture();
        return;
    }
    m_frame.showControlsPanel();
}

bool ViewerWindowBehaviour::windowShouldClose()
{
    if (const MoviePtr& current = m_state.mCurrentMovie()) {
        if (MediaMovie* movie = m_state.movie()) {
            const MediaTime now = movie->currentTime();
            current->setMLastFrameVisited({now.value, now.scale, 0});
        }
        ViewerBookmarks::stopAllLoops(*current);
    }
    return true;
}

// Relies on windowShouldClose for the position, which can't be read once the media is dropped
// here. The release comes last because the frame ignores calls after it.
void ViewerWindowBehaviour::close()
{
    ViewerState& c = m_state;
    // Closing in full screen must not leave the proportions setting forced off.
    if (m_inFullScreen) {
        m_inFullScreen = false;
        Settings::constrainViewerToMovieProportions.set(m_viewerWasConstrainedBeforeFullScreen);
    }
    m_onScreenInfo.updateMovieIcons();
    m_tools.drawing.saveBrushColour();
    m_host.saveTemporarySession();
    c.setMovieIsPlayingForwards(false);
    c.setMovieIsPlayingBackwards(false);
    c.setLoopMovie(false);
    if (const MoviePtr& current = c.mCurrentMovie()) {
        if (MediaMovie* movie = c.movie())
            movie->setRate(0);
        current->setMQTMovie(nullptr);
    }
    c.setMCurrentMovie(nullptr);
    Settings::rateMultiplier.set(1.0);
    // Bypasses togglePanel, which would store 0 and keep the panels from reopening next time.
    m_frame.hidePanels();
    m_frame.hide();
    m_host.restoreMainWindow();
    c.timer().stop();
    m_frame.release();
}

void ViewerWindowBehaviour::closeViewer()
{
    if (!m_frame.isOpen())
        return;
    if (windowShouldClose())
        close();
}

// Callers check isOpen first: without a window the panel counts as hidden, and 1 would be stored
// for a panel that never appeared.
void ViewerWindowBehaviour::togglePanel(ViewerWindowFrame::Panel panel, const Setting<qint64>& restoreKey)
{
    const bool show = !m_frame.isPanelVisible(panel);
    m_frame.setPanelVisible(panel, show);
    restoreKey.set(show ? 1 : 0);
}

void ViewerWindowBehaviour::showBookmarkWindow(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    togglePanel(Panel::Bookmarks, Settings::restoreBookmarkWindow);
    m_onScreenInfo.updateMovieIcons();
}

void ViewerWindowBehaviour::showNotesWindow(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    togglePanel(Panel::Notes, Settings::restoreNotesWindow);
    m_onScreenInfo.updateMovieIcons();
}

void ViewerWindowBehaviour::showPlaylistDrawer(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    togglePanel(Panel::Drawer, Settings::restorePlaylistDrawer);
    if (m_frame.isPanelVisible(Panel::Drawer))
        m_display.scrollPlaylistTablesToSelection();
}

void ViewerWindowBehaviour::showPlaybackControlsView(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    togglePanel(Panel::Options, Settings::restoreOptionsWindow);
}

void ViewerWindowBehaviour::showInfoPanel(const Sender&)
{
    if (m_frame.isOpen())
        m_frame.setPanelVisible(Panel::Info, !m_frame.isPanelVisible(Panel::Info));
}

void ViewerWindowBehaviour::showVolumeSlider(const Sender&)
{
    if (m_frame.isOpen())
        m_frame.setPanelVisible(Panel::Volume, !m_frame.isPanelVisible(Panel::Volume));
}

// A hidden strip marks the bare window. Full screen hides it too, so m_inFullScreen keeps this
// from bringing it back there.
void ViewerWindowBehaviour::toggleWindowChrome(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    if (m_frame.isControlsStripHidden() && !m_inFullScreen) {
        m_frame.setBareWindow(false);
        m_frame.setPanelVisible(Panel::Controls, false);
    } else {
        m_frame.setBareWindow(true);
    }
}

// These calls toggle, so the panels must be hidden beforehand; a visible one would close. Each
// panel is raised as it is shown, so the order here affects the stacking.
void ViewerWindowBehaviour::restorePanels()
{
    if (Settings::restoreNotesWindow.value() == 1)
        showNotesWindow(Sender::none());
    if (Settings::restoreOptionsWindow.value() == 1)
        showPlaybackControlsView(Sender::none());
    if (Settings::restoreGradingWindow.value() == 1)
        m_tools.grade.showGradeTools(Sender::none());
    if (Settings::restorePlaylistDrawer.value() == 1)
        showPlaylistDrawer(Sender::none());
    if (Settings::restoreDrawingWindow.value() == 1)
        m_tools.drawing.showDrawingTools(Sender::none());
    if (Settings::restoreBookmarkWindow.value() == 1)
        showBookmarkWindow(Sender::none());
}

// The titles must match the panels' own text exactly. Playback Controls belongs to
// showControlsView, and Viewer Options to showPlaybackControlsView. Apart from Timecode the
// branches toggle, so the panel has to be visible; an unknown title just refreshes the icons.
void ViewerWindowBehaviour::closePanel(const QString& title)
{
    if (title == QLatin1String("Bookmarks"))
        showBookmarkWindow(Sender::none());
    else if (title == QLatin1String("Notes"))
        showNotesWindow(Sender::none());
    else if (title == QLatin1String("Playback Controls"))
        showControlsView(Sender::none());
    else if (title == QLatin1String("Drawing Tools"))
        m_tools.drawing.showDrawingTools(Sender::none());
    else if (title == QLatin1String("Colour Correction"))
        m_tools.grade.showGradeTools(Sender::none());
    else if (title == QLatin1String("Viewer Options"))
        showPlaybackControlsView(Sender::none());
    else if (title == QLatin1String("Information"))
        showInfoPanel(Sender::none());
    else if (title == QLatin1String("Timecode"))
        m_frame.setPanelVisible(Panel::Timecode, false);
    m_onScreenInfo.updateMovieIcons();
}
