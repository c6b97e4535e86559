#pragma once

#include <QColor>

// The drawing tools panel as the drawing tools see it: shown or hidden, the
// three tool buttons, the width and opacity controls and the brush colour
// well. The panel reports the user's changes to the drawing tools; these calls
// only show state and emit nothing back. While no window is open every call
// does nothing and every question answers false. Main thread only.
class DrawingToolsPanel {
public:
    virtual ~DrawingToolsPanel() = default;

    virtual bool isDrawingPanelVisible() const = 0;
    virtual void setDrawingPanelVisible(bool visible) = 0;
    virtual void showToolButtons(bool brush, bool eraser, bool scroll) = 0;
    virtual void showToolValues(float width, float opacity) = 0;
    virtual void showBrushColour(const QColor& colour) = 0;
    // The colour well lets go of the desktop's colour dialog, which closes.
    virtual void closeColourPanel() = 0;
};
