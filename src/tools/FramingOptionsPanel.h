#pragma once

#include <QString>

// The picture framing's controls in the viewer's options panel ("Viewer
// Options") as the picture-geometry tools see them: whether the mask is
// wanted, its ratio and opacity, the pixel aspect by its title, and letting
// go of the keyboard so that the viewer's keys work while the panel is in
// front. The panel reports the user's changes; these calls emit nothing back.
// While no window is open every call does nothing. Main thread only.
class FramingOptionsPanel {
public:
    virtual ~FramingOptionsPanel() = default;

    virtual void showMaskOptions(bool shown, double ratio, float opacity) = 0;
    virtual void showPixelAspect(const QString& title) = 0;
    virtual void releaseOptionsPanelKeys() = 0;
};
