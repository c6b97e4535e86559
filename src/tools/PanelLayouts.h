#pragma once

#include "platform/ui/Sender.h"
#include "tools/ViewerSizePreset.h"
#include "viewer/ViewerWindowFrame.h"

class ColourCorrection;
class DrawingTools;
class DrawingToolsPanel;
class Interaction;
class ViewerDisplay;
class ViewerState;
class ViewerWindowBehaviour;

// The viewer's panels all at once and the saved layouts: showing and hiding
// every panel, saving the open panels, their frames and the viewer's frame
// as layout 1 or 2 (PanelLayout) and bringing a layout back, and the viewer
// size presets (ViewerSizePreset). Panels are shown and hidden through their
// own toggles, so their restore settings and buttons follow. Main thread only.
class PanelLayouts {
public:
    // The features whose panels are reached through their own toggles.
    struct Panels {
        ViewerWindowBehaviour& window;
        DrawingTools& drawing;
        DrawingToolsPanel& drawingPanel;
        ColourCorrection& grade;
    };

    PanelLayouts(ViewerState& state, ViewerDisplay& display, ViewerWindowFrame& frame, Interaction& interaction,
                 Panels panels);

    void showAllPanels(const Sender& sender);
    void hideAllPanels(const Sender& sender);
    // Asks which layout to save the current one as.
    void bookmarkCurrentViewerSize(const Sender& sender);
    // "Restore Panel Layout 1" or "Restore Panel Layout 2"; another title only refreshes the drawings.
    void restoreSavedPanelLayout(const Sender& sender);
    // A size preset by the sender's title.
    void scaleWindow(const Sender& sender);

    void saveLayout(int number);
    void restoreLayout(int number);
    void scaleWindow(ViewerSizePreset::Preset preset);

private:
    // Shows the named panel (raised) or hides it, its restore setting 1 or 0.
    void showPanel(const QString& name);
    void hidePanel(const QString& name);
    bool isPanelOpen(const QString& name) const;

    ViewerState& m_state;
    ViewerDisplay& m_display;
    ViewerWindowFrame& m_frame;
    Interaction& m_interaction;
    Panels m_panels;
};
