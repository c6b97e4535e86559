/*
 * Stands in for the drawing tools panel by storing the values passed to it, so that tests can read
 * them from the public fields.
 */
#pragma once

#include "tools/DrawingToolsPanel.h"

// The drawing tools panel for feature tests: it keeps what it was last shown.
class FakeDrawingToolsPanel : public DrawingToolsPanel {
public:
    bool visible = false;
    bool brush = false;
    bool eraser = false;
    bool scroll = false;
    float width = 0;
    float opacity = 0;
    QColor colour;
    // A count, so a test can tell one close request from several.
    int colourPanelCloses = 0;

    bool isDrawingPanelVisible() const override { return visible; }
    void setDrawingPanelVisible(bool v) override { visible = v; }
    void showToolButtons(bool b, bool e, bool s) override
    {
        brush = b;
        eraser = e;
        scroll = s;
    }
    void showToolValues(float w, float o) override
    {
        width = w;
        opacity = o;
    }
    void showBrushColour(const QColor& c) override { colour = c; }
    void closeColourPanel() override { ++colourPanelCloses; }
};
