#pragma once

#include "tools/GradeSurface.h"
#include "tools/GradingPanel.h"

#include <optional>

// The picture's grade and the grading panel for feature tests: they keep what
// they were last shown.
class FakeGradeSurface : public GradeSurface {
public:
    // Unset until the picture is first given a grade.
    std::optional<PictureGrade> shown;
    int showings = 0;

    void showPictureGrade(const PictureGrade& grade) override
    {
        shown = grade;
        ++showings;
    }
};

class FakeGradingPanel : public GradingPanel {
public:
    bool visible = false;
    bool buttonOn = false;
    GradeValues values;
    bool bypassed = false;
    int keyReleases = 0;

    bool isGradingPanelVisible() const override { return visible; }
    void setGradingPanelVisible(bool v) override { visible = v; }
    void setGradeButtonOn(bool on) override { buttonOn = on; }
    void showGradeValues(const GradeValues& v, bool b) override
    {
        values = v;
        bypassed = b;
    }
    void releaseGradingPanelKeys() override { ++keyReleases; }
};
