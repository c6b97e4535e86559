/*
 * Forwards the calls of ten interfaces to the one window that is open, or to its player view,
 * drawing, grading or options window, testing m_window first. Without a window, commands are
 * dropped and questions get false, 0 or a default-constructed value. Only open, release and
 * deleteWindows change which window that is. A released window moves to m_closedWindows until Qt
 * deletes it, so that deleteWindows can still reach it.
 */
#include "ViewerWindowSlot.h"

#include "viewer/DrawingToolsWindow.h"
#include "viewer/GradingWindow.h"
#include "viewer/ViewerOptionsWindow.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerFrameRelay.h"

// Builds no window; the factory is kept and first called by open.
ViewerWindowSlot::ViewerWindowSlot(ViewerFrameRelay& relay, Factory factory)
    : m_relay(relay)
    , m_factory(std::move(factory))
{
}

// Null before open and after release, and also once the window has been destroyed elsewhere,
// because a QPointer clears itself.
MoviePlayerWindow* ViewerWindowSlot::window() const
{
    return m_window;
}

// Deletes at once instead of waiting for the event loop. Deleting a null pointer does nothing, so
// it may be called with no window open, and again later. Qt drops a pending deferred delete when
// the object is destroyed, so no window is deleted twice.
void ViewerWindowSlot::deleteWindows()
{
    // The QPointer turns null with the deletion, so isOpen answers false from here on without an
    // assignment.
    delete m_window.data();
    // Closed windows still waiting for their deferred delete reach into the features.
    for (const QPointer<MoviePlayerWindow>& closed : std::as_const(m_closedWindows))
        delete closed.data();
    m_closedWindows.clear();
}

// Tells whether a window exists, not whether it can be seen: a hidden window still counts as open
// until release.
bool ViewerWindowSlot::isOpen() const
{
    return m_window != nullptr;
}

// Expects the previous window to have been released, since the assignment replaces the pointer
// without deleting anything. The factory must return a window, as the result is used without a
// test.
void ViewerWindowSlot::open()
{
    m_window = m_factory();
    m_relay.setView(m_window->playerView());
}

// Ends the window's role at once but leaves its deletion to the event loop, so functions of the
// window still on the call stack can return first. A second call finds no window and does nothing.
void ViewerWindowSlot::release()
{
    if (!m_window)
        return;
    // Detached before the window is given up, so the relay is not left pointing at a view that is
    // about to be deleted.
    m_relay.setView(nullptr);
    // Drops the entries whose windows Qt has deleted since, so the list doesn't grow with every
    // window opened and closed.
    m_closedWindows.removeAll(nullptr);
    m_closedWindows << m_window;
    m_window->deleteLater();
    // Set by hand because deleteLater leaves the object alive, and the QPointer would go on
    // reporting it as open until the deletion.
    m_window = nullptr;
}

bool ViewerWindowSlot::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool ViewerWindowSlot::isFullScreen() const
{
    return m_window && m_window->isFullScreen();
}

bool ViewerWindowSlot::isMaximized() const
{
    return m_window && m_window->isMaximized();
}

// A default QSize is -1 by -1, not 0 by 0; isEmpty() is true for it, but a comparison with zero
// fails.
QSize ViewerWindowSlot::size() const
{
    return m_window ? m_window->size() : QSize();
}

// The default rectangle is invalid, which isValid() tells apart from a real geometry.
QRect ViewerWindowSlot::geometry() const
{
    return m_window ? m_window->geometry() : QRect();
}

QRect ViewerWindowSlot::screenGeometry() const
{
    return m_window ? m_window->screenGeometry() : QRect();
}

// Measures the picture area widget, while pictureAreaSize measures the player view.
int ViewerWindowSlot::pictureAreaHeight() const
{
    return m_window ? m_window->pictureArea()->height() : 0;
}

int ViewerWindowSlot::menuBarHeight() const
{
    return m_window ? m_window->menuBarHeight() : 0;
}

// isHidden() reports whether the strip itself was hidden, so a strip in a window not yet shown
// does not count as hidden, as it would with !isVisible(). Without a window the answer is false.
bool ViewerWindowSlot::isControlsStripHidden() const
{
    return m_window && m_window->controlsView()->isHidden();
}

// False means either a hidden panel or no window, so a caller that toggles on this answer has to
// check isOpen as well.
bool ViewerWindowSlot::isPanelVisible(Panel panel) const
{
    return m_window && m_window->isPanelVisible(panel);
}

int ViewerWindowSlot::panelWidth(Panel panel) const
{
    return m_window ? m_window->panelWidth(panel) : 0;
}

void ViewerWindowSlot::showPicture()
{
    if (m_window)
        m_window->showPicture();
}

void ViewerWindowSlot::bringToFront()
{
    if (m_window)
        m_window->bringToFront();
}

void ViewerWindowSlot::focusPicture()
{
    if (m_window)
        m_window->focusPicture();
}

void ViewerWindowSlot::hideCursorUntilMouseMoves()
{
    if (m_window)
        m_window->hideCursorUntilMouseMoves();
}

void ViewerWindowSlot::setPlayButtonsOn(bool on)
{
    if (m_window)
        m_window->setPlayButtonsOn(on);
}

void ViewerWindowSlot::setSliderRange(double maximum, int ticks)
{
    if (m_window)
        m_window->setSliderRange(maximum, ticks);
}

void ViewerWindowSlot::setSliderTime(double value)
{
    if (m_window)
        m_window->setSliderTime(value);
}

void ViewerWindowSlot::setRangeIndicatorsVisible(bool visible)
{
    if (m_window)
        m_window->setRangeIndicatorsVisible(visible);
}

void ViewerWindowSlot::showRange(qint64 frames, qint64 first, qint64 last)
{
    if (m_window)
        m_window->showRange(frames, first, last);
}

void ViewerWindowSlot::hideVolumeHud()
{
    if (m_window)
        m_window->hideVolumeHud();
}

void ViewerWindowSlot::setVolumeIcon(const QString& imageName)
{
    if (m_window)
        m_window->setVolumeIcon(imageName);
}

void ViewerWindowSlot::setFrameCounterHudVisible(bool visible)
{
    if (m_window)
        m_window->setFrameCounterHudVisible(visible);
}

void ViewerWindowSlot::setFilenameHudVisible(bool visible)
{
    if (m_window)
        m_window->setFilenameHudVisible(visible);
}

void ViewerWindowSlot::setTimecodeDisplay(TimecodeDisplay display)
{
    if (m_window)
        m_window->setTimecodeDisplay(display);
}

void ViewerWindowSlot::setPlaybackStatisticsText(const QString& text)
{
    if (m_window)
        m_window->setPlaybackStatisticsText(text);
}

void ViewerWindowSlot::setPlaylistSelectorIndex(int index)
{
    if (m_window)
        m_window->setPlaylistSelectorIndex(index);
}

void ViewerWindowSlot::scrollPlaylistTablesToSelection()
{
    if (m_window)
        m_window->scrollPlaylistTablesToSelection();
}

void ViewerWindowSlot::showCurrentItem()
{
    if (m_window)
        m_window->showCurrentItem();
}

void ViewerWindowSlot::hide()
{
    if (m_window)
        m_window->hide();
}

void ViewerWindowSlot::resize(QSize size)
{
    if (m_window)
        m_window->resize(size);
}

void ViewerWindowSlot::setGeometry(const QRect& geometry)
{
    if (m_window)
        m_window->setGeometry(geometry);
}

// Changes the window alone. The panels, the proportions setting and the saved geometry are handled
// around this call by ViewerWindowBehaviour.
void ViewerWindowSlot::setFullScreen(bool fullScreen)
{
    if (m_window)
        m_window->setFullScreen(fullScreen);
}

void ViewerWindowSlot::setControlsStripVisible(bool visible)
{
    if (m_window)
        m_window->setControlsStripVisible(visible);
}

void ViewerWindowSlot::restoreCursor()
{
    if (m_window)
        m_window->restoreCursor();
}

void ViewerWindowSlot::refreshRangeIndicator()
{
    if (m_window)
        m_window->refreshRangeIndicator();
}

void ViewerWindowSlot::setPanelVisible(Panel panel, bool visible)
{
    if (m_window)
        m_window->setPanelVisible(panel, visible);
}

// Touches no restore setting here, unlike hiding a panel through ViewerWindowBehaviour's toggles.
void ViewerWindowSlot::hidePanels()
{
    if (m_window)
        m_window->hidePanels();
}

void ViewerWindowSlot::showControlsPanel()
{
    if (m_window)
        m_window->showControlsPanel();
}

void ViewerWindowSlot::lockTimecodePanelAspect()
{
    if (m_window)
        m_window->lockTimecodePanelAspect();
}

void ViewerWindowSlot::fitTimecodeFont()
{
    if (m_window)
        m_window->fitTimecodeFont();
}

// The drawing calls go to the player view, which belongs to the window, so a newly opened window
// has to be given the strokes again.
void ViewerWindowSlot::showStrokes(const QList<Stroke>& strokes)
{
    if (m_window)
        m_window->playerView()->showStrokes(strokes);
}

// The slot keeps nothing of the stroke between begin, extend and end. Each call looks up the
// window anew, so once the window is released the rest of the stroke is dropped.
void ViewerWindowSlot::beginLiveStroke(const Stroke& stroke)
{
    if (m_window)
        m_window->playerView()->beginLiveStroke(stroke);
}

void ViewerWindowSlot::extendLiveStroke(QPointF point)
{
    if (m_window)
        m_window->playerView()->extendLiveStroke(point);
}

void ViewerWindowSlot::endLiveStroke()
{
    if (m_window)
        m_window->playerView()->endLiveStroke();
}

void ViewerWindowSlot::setDrawingsVisible(bool visible)
{
    if (m_window)
        m_window->playerView()->setDrawingsVisible(visible);
}

void ViewerWindowSlot::setDrawingBackground(const QColor& background, bool pictureShown)
{
    if (m_window)
        m_window->playerView()->setDrawingBackground(background, pictureShown);
}

// Hands the whole interactive mode to the view, not just a cursor shape.
void ViewerWindowSlot::setPictureCursor(InteractiveMode mode)
{
    if (m_window)
        m_window->playerView()->setInteractiveMode(mode);
}

// Asks for the same panel state that ViewerWindowBehaviour reads through isPanelVisible, so the
// tools and the window code can't disagree about it.
bool ViewerWindowSlot::isDrawingPanelVisible() const
{
    return isPanelVisible(Panel::Drawing);
}

void ViewerWindowSlot::setDrawingPanelVisible(bool visible)
{
    setPanelVisible(Panel::Drawing, visible);
}

// Reaches the panel without asking whether it is visible, so a hidden panel is kept up to date and
// is right when shown. The same holds for the grading and options panels below.
void ViewerWindowSlot::showToolButtons(bool brush, bool eraser, bool scroll)
{
    if (m_window)
        m_window->drawingWindow()->showToolButtons(brush, eraser, scroll);
}

void ViewerWindowSlot::showToolValues(float width, float opacity)
{
    if (m_window)
        m_window->drawingWindow()->showToolValues(width, opacity);
}

void ViewerWindowSlot::showBrushColour(const QColor& colour)
{
    if (m_window)
        m_window->drawingWindow()->showBrushColour(colour);
}

void ViewerWindowSlot::closeColourPanel()
{
    if (m_window)
        m_window->drawingWindow()->closeColourPanel();
}

void ViewerWindowSlot::showPictureGrade(const PictureGrade& grade)
{
    if (m_window)
        m_window->playerView()->setGrade(grade);
}

// A null pointer is passed on as it is; the view has to deal with it.
void ViewerWindowSlot::showPictureColour(const std::shared_ptr<const ColourTransform>& colour)
{
    if (m_window)
        m_window->playerView()->setColour(colour);
}

bool ViewerWindowSlot::isGradingPanelVisible() const
{
    return isPanelVisible(Panel::Grading);
}

void ViewerWindowSlot::setGradingPanelVisible(bool visible)
{
    setPanelVisible(Panel::Grading, visible);
}

// The button sits on the viewer window itself, so this does not go through gradingWindow().
void ViewerWindowSlot::setGradeButtonOn(bool on)
{
    if (m_window)
        m_window->setGradeButtonOn(on);
}

void ViewerWindowSlot::showGradeValues(const GradeValues& values, bool bypassed)
{
    if (m_window)
        m_window->gradingWindow()->showGradeValues(values, bypassed);
}

void ViewerWindowSlot::releaseGradingPanelKeys()
{
    if (m_window)
        m_window->gradingWindow()->releaseKeys();
}

QSize ViewerWindowSlot::pictureAreaSize() const
{
    return m_window ? m_window->playerView()->size() : QSize();
}

// In the player view's terms, as is setMovieViewFrame; without a window the rectangle is empty.
QRectF ViewerWindowSlot::movieViewFrame() const
{
    return m_window ? m_window->playerView()->movieViewFrame() : QRectF();
}

void ViewerWindowSlot::setMovieViewFrame(const QRectF& frame)
{
    if (m_window)
        m_window->playerView()->setMovieViewFrame(frame);
}

void ViewerWindowSlot::setPictureMirrors(bool mirrorX, bool mirrorY)
{
    if (m_window)
        m_window->playerView()->setMirrors(mirrorX, mirrorY);
}

void ViewerWindowSlot::setPicturePixelAspect(double pixelAspect)
{
    if (m_window)
        m_window->playerView()->setPixelAspectRatio(pixelAspect);
}

void ViewerWindowSlot::showMask(const MaskLayout& mask, const QColor& colour)
{
    if (m_window)
        m_window->playerView()->setMask(mask, colour);
}

// Restores the view's cursor, whereas restoreCursor calls the window's own method.
void ViewerWindowSlot::resetPictureCursor()
{
    if (m_window)
        m_window->playerView()->restoreCursor();
}

void ViewerWindowSlot::showMaskOptions(bool shown, double ratio, float opacity)
{
    if (m_window)
        m_window->optionsWindow()->showMaskOptions(shown, ratio, opacity);
}

void ViewerWindowSlot::showPixelAspect(const QString& title)
{
    if (m_window)
        m_window->optionsWindow()->showPixelAspect(title);
}

void ViewerWindowSlot::releaseOptionsPanelKeys()
{
    if (m_window)
        m_window->optionsWindow()->releaseKeys();
}

// Same size as the framing code sees, so a snapshot can be related to the picture as framed.
QSize ViewerWindowSlot::snapshotAreaSize() const
{
    return pictureAreaSize();
}

// Without a window the image is null, which callers can detect with isNull() before using or
// saving it.
QImage ViewerWindowSlot::renderSnapshot(QSize pixels)
{
    return m_window ? m_window->playerView()->render(pixels) : QImage();
}

void ViewerWindowSlot::showSnapshotFlash(float opacity)
{
    if (m_window)
        m_window->playerView()->setFlash(opacity);
}

void ViewerWindowSlot::fadeSnapshotFlash()
{
    if (m_window)
        m_window->playerView()->fadeOutFlash();
}

// Without a window the rectangle is null and should not be stored as a panel's position.
QRect ViewerWindowSlot::panelGeometry(Panel panel) const
{
    return m_window ? m_window->panelGeometry(panel) : QRect();
}

void ViewerWindowSlot::setPanelGeometry(Panel panel, const QRect& geometry)
{
    if (m_window)
        m_window->setPanelGeometry(panel, geometry);
}

void ViewerWindowSlot::setBareWindow(bool bare)
{
    if (m_window)
        m_window->setBareWindow(bare);
}
