#pragma once

#include "model/GradeValues.h"
#include "model/Movie.h"
#include "platform/ui/Sender.h"

class GradeSurface;
class GradingPanel;
class Session;
class ViewerHost;
class ViewerState;

// The colour correction of the viewer: each item's grade (eight values on
// the item, its filter chain rebuilt after every change made here) shown on
// the picture or bypassed, resets by tag (100 all, 101 exposure, 102
// contrast, 103 brightness, 104 gamma, 105 to 107 red, green and blue, 108
// saturation), copying one item's grade in single precision and pasting it
// onto the items selected in the viewer's list, applying it to every item of
// the list, and the grading panel. The copied grade is the session's, for the
// whole run (neutral until the first copy). The main window's lists are asked
// to redraw after grade icons may have changed. Main thread only.
class ColourCorrection {
public:
    ColourCorrection(ViewerState& state, Session& session, GradeSurface& surface, GradingPanel& panel,
                     ViewerHost& host);

    void showGradeTools(const Sender& sender);
    // Resets by the sender's tag (none is 0), then the current item shown with or without its grade.
    void setGrade(const Sender& sender);
    // One of the current item's values from the panel's controls; setGrade: follows with no sender.
    void setGradeValue(GradeValues::Value value, double v);
    // Bypass on or off, while the item has an open movie.
    void toggleGrade(const Sender& sender);
    // A newly displayed item's grade, from its existing filter chain.
    void loadGrade(const Sender& sender);
    // "Copy" or "Paste".
    void copyAndPasteGradeValues(const Sender& sender);
    void copyGrade();
    void pasteGrade();
    void applyGradeToAllMovies(const Sender& sender);

private:
    void showCurrentGrade();
    void showPanelValues();

    ViewerState& m_state;
    Session& m_session;
    GradeSurface& m_surface;
    GradingPanel& m_panel;
    ViewerHost& m_host;
};
