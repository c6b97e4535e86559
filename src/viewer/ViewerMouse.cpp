/*
 * Turns clicks and edge-zone entries into panel visibility, with the zones acting in full screen
 * only. A full-screen click hides the drawer and stores 0 in restorePlaylistDrawer; entering the
 * right zone shows it and stores 1, so setting and panel change together.
 */
#include "ViewerMouse.h"

#include "platform/settings/Settings.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerWindowBehaviour.h"
#include "viewer/ViewerWindowFrame.h"

namespace {
using MousePanel = ViewerWindowFrame::Panel;
}

ViewerMouse::ViewerMouse(ViewerDisplay& display, ViewerWindowFrame& frame, ViewerWindowBehaviour& behaviour)
    : m_display(display)
    , m_frame(frame)
    , m_behaviour(behaviour)
{
}

void ViewerMouse::mouseDown()
{
    if (!m_frame.isOpen())
        return;
    if (m_behaviour.inFullScreen()) {
        m_frame.setPanelVisible(MousePanel::Drawer, false);
        Settings::restorePlaylistDrawer.set(0);
        // The controls go through the command behind the Panels menu item, and only if they are
        // visible at that moment.
        if (m_frame.isPanelVisible(MousePanel::Controls) && Settings::clickToHidePlaybackControls.value())
            m_behaviour.showControlsView(Sender::none());
        m_display.hideCursorUntilMouseMoves();
    }
    m_display.hideVolumeHud();
}

void ViewerMouse::mouseEnteredArea(const QString& namedArea)
{
    if (namedArea == QLatin1String("movieListArea"))
        mouseEnteredRight();
    else if (namedArea == QLatin1String("playbackArea"))
        mouseEnteredLower();
}

void ViewerMouse::mouseEnteredRight()
{
    if (!m_behaviour.inFullScreen() || Settings::disableRightMouseZone.value())
        return;
    m_frame.setPanelVisible(MousePanel::Drawer, true);
    Settings::restorePlaylistDrawer.set(1);
    m_display.scrollPlaylistTablesToSelection();
}

void ViewerMouse::mouseEnteredLower()
{
    if (!m_behaviour.inFullScreen() || Settings::disableLowerMouseZone.value())
        return;
    // Hidden controls come in through showControlsPanel; controls already visible are just set
    // visible again, without that call.
    if (!m_frame.isPanelVisible(MousePanel::Controls))
        m_frame.showControlsPanel();
    else
        m_frame.setPanelVisible(MousePanel::Controls, true);
}
