/*
 * Keeps the drawing tool state (brush, eraser, scroll, and the interactive mode that follows from
 * them) and passes it to the panel, the surface and the settings. Tool changes end in
 * setInteractiveMode, which settles the button flags and calls showState to redraw buttons, values
 * and cursor. One current width and opacity serve both brush and eraser, so they are reloaded from
 * the settings when the tool changes. DrawingOverlay takes these values through strokeFrom when a
 * stroke begins.
 */
#include "DrawingTools.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "tools/DrawingSurface.h"
#include "tools/DrawingToolsPanel.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

#include <cmath>

namespace {
// A sender with this tag makes showDrawingTools return at once, with panel and mode unchanged.
constexpr qint64 keepsViewerKeys = 300;
}

DrawingTools::DrawingTools(ViewerState& state, ViewerDisplay& display, DrawingSurface& surface,
                           DrawingToolsPanel& panel, Interaction& interaction, ViewerBookmarks& bookmarks,
                           OnScreenInfo& onScreenInfo)
    : m_state(state)
    , m_display(display)
    , m_surface(surface)
    , m_panel(panel)
    , m_interaction(interaction)
    , m_bookmarks(bookmarks)
    , m_onScreenInfo(onScreenInfo)
    , m_currentWidth(Settings::brushWidth.value())
    , m_currentOpacity(Settings::brushOpacity.value())
    , m_brushColour(Settings::brushColour.value())
{
    // A black or white background from an earlier run does not carry over. The surface learns of
    // the setting only through setDrawingBackground.
    Settings::drawingBackgroundColour.set(QStringLiteral("Video"));
}

bool DrawingTools::isPanelVisible() const
{
    return m_panel.isDrawingPanelVisible();
}

void DrawingTools::showState()
{
    m_panel.showToolButtons(m_brush, m_eraser, m_scroll);
    m_panel.showToolValues(m_currentWidth, m_currentOpacity);
    m_surface.setPictureCursor(m_mode);
}

void DrawingTools::useBrushValues()
{
    m_currentWidth = Settings::brushWidth.value();
    m_currentOpacity = Settings::brushOpacity.value();
}

void DrawingTools::useEraserValues()
{
    m_currentWidth = Settings::eraserWidth.value();
    m_currentOpacity = Settings::eraserOpacity.value();
}

void DrawingTools::showDrawingTools(const Sender& sender)
{
    if (sender.tag == keepsViewerKeys)
        return;
    if (m_panel.isDrawingPanelVisible()) {
        // Off also clears the three tool flags, so closing the panel leaves no tool chosen.
        setInteractiveMode(InteractiveMode::Off);
        Settings::restoreDrawingWindow.set(0);
        m_panel.setDrawingPanelVisible(false);
        m_panel.closeColourPanel();
    } else {
        Settings::restoreDrawingWindow.set(1);
        m_panel.setDrawingPanelVisible(true);
        // Brings back draw mode for a tool that was chosen while the panel was hidden.
        if (m_brush || m_eraser)
            setInteractiveMode(InteractiveMode::Draw);
        // The automatic switch wins over an eraser already chosen: the brush and its stored values
        // replace it.
        if (Settings::autoSwitchToDrawingMode.value()) {
            m_brush = true;
            m_eraser = false;
            useBrushValues();
            setInteractiveMode(InteractiveMode::Draw);
        }
    }
    // Runs after the panel was shown or hidden, because the option "With Drawing Tools" reads its
    // visibility.
    toggleDisplayDrawings(Sender::none());
    m_onScreenInfo.updateMovieIcons();
    showState();
}

void DrawingTools::toggleDrawingMode(const Sender&)
{
    if (!m_panel.isDrawingPanelVisible())
        return;
    // Swaps brush and eraser; with neither on, the brush comes first.
    if (m_brush) {
        m_brush = false;
        m_eraser = true;
        useEraserValues();
    } else {
        m_eraser = false;
        m_brush = true;
        useBrushValues();
    }
    setInteractiveMode(InteractiveMode::Draw);
}

void DrawingTools::chooseInteractiveTool(const Sender& sender)
{
    if (sender.title == QLatin1String("Draw"))
        chooseTool(Tool::Brush);
    else if (sender.title == QLatin1String("Erase"))
        chooseTool(Tool::Eraser);
    else if (sender.title == QLatin1String("Scroll"))
        chooseTool(Tool::Scroll);
}

// Choosing a tool that is already on turns it off. With the eraser on, choosing Brush clears the
// eraser, loads the brush width and opacity and enters Draw; choosing Brush again goes to Off. The
// flags are set before setInteractiveMode, which shows them.
void DrawingTools::chooseTool(Tool tool)
{
    switch (tool) {
    case Tool::Brush:
        m_brush = !m_brush;
        if (m_brush) {
            m_eraser = m_scroll = false;
            useBrushValues();
        }
        setInteractiveMode(m_brush ? InteractiveMode::Draw : InteractiveMode::Off);
        break;
    case Tool::Eraser:
        m_eraser = !m_eraser;
        if (m_eraser) {
            m_brush = m_scroll = false;
            useEraserValues();
        }
        setInteractiveMode(m_eraser ? InteractiveMode::Draw : InteractiveMode::Off);
        break;
    case Tool::Scroll:
        m_scroll = !m_scroll;
        if (m_scroll)
            m_brush = m_eraser = false;
        setInteractiveMode(m_scroll ? InteractiveMode::Scroll : InteractiveMode::Off);
        break;
    }
    if (m_display.isVisible())
        m_display.bringToFront();
}

// Any other string leaves the mode as it was.
void DrawingTools::setInteractiveModeState(const QString& mode)
{
    if (mode == QLatin1String("draw"))
        setInteractiveMode(InteractiveMode::Draw);
    else if (mode == QLatin1String("scroll"))
        setInteractiveMode(InteractiveMode::Scroll);
    else if (mode == QLatin1String("off"))
        setInteractiveMode(InteractiveMode::Off);
}

void DrawingTools::setInteractiveMode(InteractiveMode mode)
{
    switch (mode) {
    // Draw picks neither brush nor eraser; that is the caller's part. With both off, strokeFrom
    // yields a pen stroke.
    case InteractiveMode::Draw:
        if (m_mode == InteractiveMode::Scroll)
            m_scroll = false;
        break;
    case InteractiveMode::Scroll:
        if (m_mode == InteractiveMode::Draw)
            m_brush = m_eraser = false;
        m_scroll = true;
        break;
    case InteractiveMode::Off:
        m_brush = m_eraser = m_scroll = false;
        break;
    }
    m_mode = mode;
    showState();
}

void DrawingTools::setToolWidth(const Sender&)
{
    setToolValue(Setting::Width);
}

void DrawingTools::setToolOpacity(const Sender&)
{
    setToolValue(Setting::Opacity);
}

// Saves the current width or opacity under the tool that is on. The value comes from the member,
// not from a sender, so it must be stored there first, as stepWidth does.
void DrawingTools::setToolValue(Setting setting)
{
    const bool width = setting == Setting::Width;
    if (m_brush) {
        if (width)
            Settings::brushWidth.set(m_currentWidth);
        else
            Settings::brushOpacity.set(m_currentOpacity);
    } else if (m_eraser) {
        if (width)
            Settings::eraserWidth.set(m_currentWidth);
        else
            Settings::eraserOpacity.set(m_currentOpacity);
    } else {
        // The value just set gives way to the brush's.
        m_brush = true;
        useBrushValues();
        setInteractiveMode(InteractiveMode::Draw);
    }
    showState();
    if (m_display.isVisible())
        m_display.bringToFront();
}

Stroke DrawingTools::strokeFrom(QPointF point) const
{
    Stroke stroke;
    stroke.points = {point};
    // Eraser strokes carry the brush colour too; only the brush kind, width and opacity tell them
    // apart.
    stroke.brush = m_eraser ? Stroke::Brush::Eraser : Stroke::Brush::Pen;
    stroke.colour = m_brushColour;
    stroke.width = m_currentWidth;
    stroke.opacity = m_currentOpacity;
    return stroke;
}

void DrawingTools::decreaseWidth()
{
    stepWidth(-1);
}

void DrawingTools::increaseWidth()
{
    stepWidth(+1);
}

void DrawingTools::stepWidth(int step)
{
    if (!m_panel.isDrawingPanelVisible())
        return;
    // The fraction is dropped before stepping, and the result stays within 1 to 100. From 4.7 a
    // step down gives 3 and a step up gives 5; from 1.9 a step down is refused, since the whole
    // part is already 1.
    const double whole = std::trunc(double(m_currentWidth));
    const bool inRange = step < 0 ? whole >= 2 && whole <= 100 : whole >= 1 && whole <= 99;
    if (!inRange)
        return;
    m_currentWidth = float(whole + step);
    setToolWidth(Sender::none());
}

// Works out the visibility from the option instead of flipping it, so repeated calls are harmless.
// An option outside these three keeps the stored visibility.
void DrawingTools::toggleDisplayDrawings(const Sender&)
{
    const QString option = Settings::displayDrawingsOptions.value();
    if (option == QLatin1String("With Drawing Tools"))
        Settings::displayDrawings.set(m_panel.isDrawingPanelVisible());
    else if (option == QLatin1String("Always"))
        Settings::displayDrawings.set(true);
    else if (option == QLatin1String("Only When Paused"))
        Settings::displayDrawings.set(!m_state.isPlaying());
    m_surface.setDrawingsVisible(Settings::displayDrawings.value());
    if (m_display.isVisible())
        m_display.bringToFront();
    m_surface.setPictureCursor(m_mode);
}

void DrawingTools::setDrawingBackground(const Sender&)
{
    // Any value other than "Black" or "White", such as the "Video" set at construction, shows the
    // picture.
    const QString background = Settings::drawingBackgroundColour.value();
    if (background == QLatin1String("Black"))
        m_surface.setDrawingBackground(Qt::black, false);
    else if (background == QLatin1String("White"))
        m_surface.setDrawingBackground(Qt::white, false);
    else
        m_surface.setDrawingBackground(Qt::black, true);
    if (m_display.isVisible())
        m_display.bringToFront();
}

void DrawingTools::refreshAfterDeleting()
{
    // Deleting changes only the bookmarks, so the active ones are loaded again afterwards.
    m_bookmarks.loadActiveBookmarks();
    m_bookmarks.refreshIcons();
}

void DrawingTools::deleteCurrentDrawings(const Sender&)
{
    if (!m_state.mCurrentMovie())
        return;
    for (const BookmarkPtr& bookmark : m_bookmarks.activeBookmarks())
        bookmark->removeDrawingFromBookmark();
    refreshAfterDeleting();
}

void DrawingTools::deleteAllDrawingsFromMovie(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // 0 is the first button, "Remove"; any other answer leaves the drawings alone.
    if (m_interaction.runAlert({"Remove All Drawings From Movie?", {}, {"Remove", "Cancel"}}) != 0)
        return;
    // Goes through all the item's bookmarks, not just the active ones.
    for (const BookmarkPtr& bookmark : current->bookmarkStore())
        bookmark->removeDrawingFromBookmark();
    refreshAfterDeleting();
}

// Applies to strokes begun from now on. The setting is untouched until saveBrushColour, and
// prepareWindow goes back to the stored colour.
void DrawingTools::setBrushColour(const QColor& colour)
{
    m_brushColour = colour;
}

void DrawingTools::prepareWindow()
{
    m_brushColour = Settings::brushColour.value();
    m_panel.showBrushColour(m_brushColour);
    m_brush = m_eraser = false;
    showState();
}

void DrawingTools::resetForFittedPicture()
{
    // Loaded before the mode change, so that showState displays the brush's values even if the
    // eraser was on.
    useBrushValues();
    setInteractiveMode(InteractiveMode::Off);
}

void DrawingTools::saveBrushColour()
{
    Settings::brushColour.set(m_brushColour);
}
