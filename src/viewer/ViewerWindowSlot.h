/*
 * Puts one object behind the separate interfaces through which the display, window, drawing,
 * grading, framing and snapshot code reach the viewer. Calls made through different interfaces
 * therefore act on the same window, and a panel shown through one is seen as visible through
 * another. open has to come before calls that should have an effect, and release ends that period.
 * The slot holds window pointers and no copy of what is displayed, so a new window starts without
 * the values sent to the last one.
 */
#pragma once

#include "tools/DrawingSurface.h"
#include "tools/DrawingToolsPanel.h"
#include "tools/FramingOptionsPanel.h"
#include "tools/FramingSurface.h"
#include "tools/ColourSurface.h"
#include "tools/GradeSurface.h"
#include "tools/GradingPanel.h"
#include "tools/SnapshotSurface.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerWindowFrame.h"

#include <QList>
#include <QPointer>

#include <functional>

// A declaration is enough for the pointers here. The .cpp file needs the full type, because
// deleting through an incomplete one is undefined behaviour.
class MoviePlayerWindow;
class ViewerFrameRelay;

// The place of the viewer window that the features talk to: it stays while
// windows come and go, passes each call to the open window and does nothing
// while none is open. Opening builds a window with the given factory and
// points the frame relay at its video view. Main thread only.
class ViewerWindowSlot final : public ViewerDisplay,
                               public ViewerWindowFrame,
                               public DrawingSurface,
                               public DrawingToolsPanel,
                               public GradeSurface,
                               public ColourSurface,
                               public GradingPanel,
                               public FramingSurface,
                               public FramingOptionsPanel,
                               public SnapshotSurface {
public:
    using Factory = std::function<MoviePlayerWindow*()>;

    // The relay is kept by reference and must outlive the slot; the factory is moved into a
    // member.
    ViewerWindowSlot(ViewerFrameRelay& relay, Factory factory);

    // Ask for it anew instead of storing it: the pointer goes stale after release, once the event
    // loop has deleted the window.
    MoviePlayerWindow* window() const;
    // Deletes the open window and the closed ones still waiting for their deferred delete.
    void deleteWindows();

    // ViewerDisplay
    bool isVisible() const override;
    // The question belongs to ViewerDisplay and the command, setFullScreen, to ViewerWindowFrame,
    // so code that needs both takes both interfaces, as ViewerWindowBehaviour does.
    bool isFullScreen() const override;
    void showPicture() override;
    void bringToFront() override;
    void focusPicture() override;
    void hideCursorUntilMouseMoves() override;
    void setPlayButtonsOn(bool on) override;
    void setSliderRange(double maximum, int ticks) override;
    void setSliderTime(double value) override;
    void setRangeIndicatorsVisible(bool visible) override;
    void showRange(qint64 frames, qint64 first, qint64 last) override;
    void hideVolumeHud() override;
    void setVolumeIcon(const QString& imageName) override;
    void setFrameCounterHudVisible(bool visible) override;
    void setFilenameHudVisible(bool visible) override;
    void setTimecodeDisplay(TimecodeDisplay display) override;
    void setPlaybackStatisticsText(const QString& text) override;
    void setPlaylistSelectorIndex(int index) override;
    void scrollPlaylistTablesToSelection() override;
    void showCurrentItem() override;

    // ViewerWindowFrame
    bool isOpen() const override;
    void open() override;
    // To be called after hide and any other last call to the window, since nothing reaches it
    // through the slot afterwards.
    void release() override;
    // Leaves the window open in the sense of isOpen; only release or deletion changes that.
    void hide() override;
    QSize size() const override;
    void resize(QSize size) override;
    bool isMaximized() const override;
    QRect geometry() const override;
    void setGeometry(const QRect& geometry) override;
    QRect screenGeometry() const override;
    void setFullScreen(bool fullScreen) override;
    int pictureAreaHeight() const override;
    int menuBarHeight() const override;
    bool isControlsStripHidden() const override;
    void setControlsStripVisible(bool visible) override;
    void restoreCursor() override;
    void refreshRangeIndicator() override;
    bool isPanelVisible(Panel panel) const override;
    // Stores nothing for the next opening; ViewerWindowBehaviour::togglePanel writes the restore
    // setting beside it.
    void setPanelVisible(Panel panel, bool visible) override;
    int panelWidth(Panel panel) const override;
    QRect panelGeometry(Panel panel) const override;
    void setPanelGeometry(Panel panel, const QRect& geometry) override;
    void setBareWindow(bool bare) override;
    void hidePanels() override;
    void showControlsPanel() override;
    void lockTimecodePanelAspect() override;
    void fitTimecodeFont() override;

    // DrawingSurface
    void showStrokes(const QList<Stroke>& strokes) override;
    // Expected in the order begin, extend for each further point, end; the slot passes the calls
    // on without checking it.
    void beginLiveStroke(const Stroke& stroke) override;
    void extendLiveStroke(QPointF point) override;
    void endLiveStroke() override;
    void setDrawingsVisible(bool visible) override;
    void setDrawingBackground(const QColor& background, bool pictureShown) override;
    void setPictureCursor(InteractiveMode mode) override;

    // DrawingToolsPanel
    bool isDrawingPanelVisible() const override;
    // Same effect as setPanelVisible with Panel::Drawing, offered here so the drawing tools need
    // not know the frame interface.
    void setDrawingPanelVisible(bool visible) override;
    void showToolButtons(bool brush, bool eraser, bool scroll) override;
    void showToolValues(float width, float opacity) override;
    void showBrushColour(const QColor& colour) override;
    void closeColourPanel() override;

    // GradeSurface
    void showPictureGrade(const PictureGrade& grade) override;
    // ColourSurface
    void showPictureColour(const std::shared_ptr<const ColourTransform>& colour) override;

    // GradingPanel
    bool isGradingPanelVisible() const override;
    // The counterpart for Panel::Grading.
    void setGradingPanelVisible(bool visible) override;
    void setGradeButtonOn(bool on) override;
    void showGradeValues(const GradeValues& values, bool bypassed) override;
    void releaseGradingPanelKeys() override;

    // FramingSurface
    QSize pictureAreaSize() const override;
    QRectF movieViewFrame() const override;
    void setMovieViewFrame(const QRectF& frame) override;
    void setPictureMirrors(bool mirrorX, bool mirrorY) override;
    void setPicturePixelAspect(double pixelAspect) override;
    void showMask(const MaskLayout& mask, const QColor& colour) override;
    void resetPictureCursor() override;

    // FramingOptionsPanel
    void showMaskOptions(bool shown, double ratio, float opacity) override;
    void showPixelAspect(const QString& title) override;
    void releaseOptionsPanelKeys() override;

    // SnapshotSurface
    QSize snapshotAreaSize() const override;
    // The size is in pixels and is handed to the view unchanged, so it may differ from
    // snapshotAreaSize.
    QImage renderSnapshot(QSize pixels) override;
    // Sets the flash at a given opacity; fadeSnapshotFlash then lets it fade out.
    void showSnapshotFlash(float opacity) override;
    void fadeSnapshotFlash() override;

private:
    // Points at the open window's player view between open and release.
    ViewerFrameRelay& m_relay;
    // Called once for each open; the window it returns belongs to the slot from then on, which
    // deletes it.
    Factory m_factory;
    // A QPointer, so a window destroyed by other code reads as not open instead of leaving a
    // dangling pointer.
    QPointer<MoviePlayerWindow> m_window;
    // Windows released but perhaps not yet deleted. Entries turn null as Qt deletes them and are
    // swept out at the next release.
    QList<QPointer<MoviePlayerWindow>> m_closedWindows;
};
