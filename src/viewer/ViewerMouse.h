#pragma once

#include <QString>

class ViewerDisplay;
class ViewerWindowBehaviour;
class ViewerWindowFrame;

// The viewer's mouse outside the drawing tools: a click on the picture, and
// the invisible zones along the screen's edges in full screen. The right
// zone ("movieListArea") shows the playlist in the window unless
// "disableRightMouseZone"; the lower zone ("playbackArea") fades the floating
// controls in unless "disableLowerMouseZone"; the left zone and leaving a
// zone do nothing. A click in full screen hides the playlist, and the
// floating controls when "clickToHidePlaybackControls" is on; in every mode it
// hides the volume display. Main thread only.
class ViewerMouse {
public:
    ViewerMouse(ViewerDisplay& display, ViewerWindowFrame& frame, ViewerWindowBehaviour& behaviour);

    void mouseDown();
    // A zone reports the pointer by its name.
    void mouseEnteredArea(const QString& namedArea);
    void mouseEnteredRight();
    void mouseEnteredLower();

private:
    ViewerDisplay& m_display;
    ViewerWindowFrame& m_frame;
    ViewerWindowBehaviour& m_behaviour;
};
