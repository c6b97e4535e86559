#pragma once

#include "platform/picture/Stroke.h"
#include "platform/ui/Sender.h"
#include "tools/InteractiveMode.h"

#include <QColor>
#include <QString>

class DrawingSurface;
class DrawingToolsPanel;
class Interaction;
class OnScreenInfo;
class ViewerBookmarks;
class ViewerDisplay;
class ViewerState;

// The drawing tools: the interactive mode and the three tool buttons (brush,
// eraser, scroll; at most one on), the width, opacity and colour the next
// stroke takes and the brush and eraser settings they are remembered in, the
// drawing tools panel, when drawings are displayed, what they are drawn on,
// and deleting the drawings of the current frame or the whole item.
//
// The brush colour is read from its setting when the viewer controller is
// made and again for each new window, and written back when the viewer
// closes; the drawing background setting starts as "Video". Main thread only.
class DrawingTools {
public:
    // The tool buttons, which send their titles "Draw", "Erase" and "Scroll".
    enum class Tool { Brush, Eraser, Scroll };

    DrawingTools(ViewerState& state, ViewerDisplay& display, DrawingSurface& surface, DrawingToolsPanel& panel,
                 Interaction& interaction, ViewerBookmarks& bookmarks, OnScreenInfo& onScreenInfo);

    InteractiveMode interactiveMode() const { return m_mode; }
    bool brushToolOn() const { return m_brush; }
    bool eraserToolOn() const { return m_eraser; }
    bool scrollToolOn() const { return m_scroll; }
    float currentWidth() const { return m_currentWidth; }
    float currentOpacity() const { return m_currentOpacity; }
    const QColor& brushColour() const { return m_brushColour; }
    // A stroke begun at `point` with the tool's brush or eraser, colour, width and opacity.
    Stroke strokeFrom(QPointF point) const;
    bool isPanelVisible() const;

    // Opens or closes the panel; a sender tagged 300 changes nothing.
    void showDrawingTools(const Sender& sender);
    // Brush to eraser and back, while the panel is visible.
    void toggleDrawingMode(const Sender& sender);
    // A tool button was clicked (it has toggled itself): by its title.
    void chooseInteractiveTool(const Sender& sender);
    void chooseTool(Tool tool);
    // "draw", "scroll" or "off"; any other string changes nothing.
    void setInteractiveModeState(const QString& mode);
    void setInteractiveMode(InteractiveMode mode);
    // The width or opacity control put its value in; setToolWidth or setToolOpacity follows.
    void setCurrentWidth(float width) { m_currentWidth = width; }
    void setCurrentOpacity(float opacity) { m_currentOpacity = opacity; }
    void setToolWidth(const Sender& sender);
    void setToolOpacity(const Sender& sender);
    // The "[" and "]" keys, while the panel is visible: the width's whole part one down
    // or up, kept within 1 to 100.
    void decreaseWidth();
    void increaseWidth();
    // displayDrawings from displayDrawingsOptions, for the panel and play state now.
    void toggleDisplayDrawings(const Sender& sender);
    // The picture area from drawingBackgroundColour: "Video", "Black" or "White".
    void setDrawingBackground(const Sender& sender);
    void deleteCurrentDrawings(const Sender& sender);
    // Asks first.
    void deleteAllDrawingsFromMovie(const Sender& sender);
    // The colour well's choice.
    void setBrushColour(const QColor& colour);

    // A new viewer window: the brush colour read again, brush and eraser off.
    void prepareWindow();
    // The picture fitted (each item shown): the brush's width and opacity, mode "off".
    void resetForFittedPicture();
    // The viewer closes: the brush colour is stored.
    void saveBrushColour();

private:
    enum class Setting { Width, Opacity };
    void setToolValue(Setting setting);
    void stepWidth(int step);
    void useBrushValues();
    void useEraserValues();
    void showState();
    void refreshAfterDeleting();

    ViewerState& m_state;
    ViewerDisplay& m_display;
    DrawingSurface& m_surface;
    DrawingToolsPanel& m_panel;
    Interaction& m_interaction;
    ViewerBookmarks& m_bookmarks;
    OnScreenInfo& m_onScreenInfo;
    InteractiveMode m_mode = InteractiveMode::Off;
    bool m_brush = false;
    bool m_eraser = false;
    bool m_scroll = false;
    float m_currentWidth;
    float m_currentOpacity;
    QColor m_brushColour;
};
