#pragma once

#include "model/GradeValues.h"

// The grading panel ("Colour Correction") as the colour correction sees it:
// shown or hidden, its toolbar toggle, the eight values it shows for the
// current item, whether the grade is bypassed, and letting go of the keyboard
// so that the viewer's keys work while the panel is in front. The panel
// reports the user's changes; these calls emit nothing back. While no window
// is open every call does nothing and every question answers false. Main
// thread only.
class GradingPanel {
public:
    virtual ~GradingPanel() = default;

    virtual bool isGradingPanelVisible() const = 0;
    virtual void setGradingPanelVisible(bool visible) = 0;
    virtual void setGradeButtonOn(bool on) = 0;
    virtual void showGradeValues(const GradeValues& values, bool bypassed) = 0;
    virtual void releaseGradingPanelKeys() = 0;
};
