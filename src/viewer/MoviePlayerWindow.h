#pragma once

#include "viewer/TRWindow.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerWindowFrame.h"

#include <memory>

class MoviePlayerController;
class TRPlayerView;
class TRRangeIndicator;
class TRPanel;
class BookmarkPanel;
class DrawingToolsWindow;
class GradingWindow;
class InfoPanel;
class MouseTrackingView;
class NotesPanel;
class ViewerMenus;
class ViewerOptionsWindow;
class QMenuBar;
class TimecodePanel;
class ViewerControlsStrip;
class QComboBox;
class QLabel;
class QSlider;
class TRTimeSlider;
class QTableView;

// The viewer window: the menu bar (hidden in full screen), the picture area
// (video view with the heads-up texts and the bookmark overlay), the controls
// strip (time slider with its range indicator, play buttons, volume,
// frame-rate and time texts, the grading panel's toggle), the playlist drawer
// with its table and playlist pop-up menu, and the floating panels
// (bookmarks, notes, timecode, drawing tools, colour correction, viewer
// options, and the playback controls used in full screen, a second controls
// strip with the second time slider and range indicator). Mouse presses,
// drags and releases on the picture go to the drawing overlay in movie
// pixels; a resize of the picture area lays the mask out again.
// Both strips show the same state. It lays out and shows; the controller's
// features decide. Main thread only; deleted by the controller after closing.
class MoviePlayerWindow : public TRWindow {
    Q_OBJECT
public:
    static constexpr int controlsHeight = 56;

    explicit MoviePlayerWindow(MoviePlayerController& controller);
    ~MoviePlayerWindow() override;

    TRPlayerView* playerView() const { return m_playerView; }
    TRRangeIndicator* rangeIndicator() const;
    TRRangeIndicator* rangeIndicator2() const;
    TRTimeSlider* timeSlider() const;
    TRTimeSlider* timeSlider2() const;
    QWidget* pictureArea() const { return m_pictureArea; }
    QWidget* controlsView() const;
    TRPanel* controlsWindow() const { return m_controlsPanel; }
    QWidget* playlistDrawer() const { return m_drawer; }
    TimecodePanel* timecodeWindow() const { return m_timecodePanel; }
    BookmarkPanel* bookmarkWindow() const { return m_bookmarkPanel; }
    NotesPanel* notesWindow() const { return m_notesPanel; }
    DrawingToolsWindow* drawingWindow() const { return m_drawingPanel; }
    GradingWindow* gradingWindow() const { return m_gradingPanel; }
    ViewerOptionsWindow* optionsWindow() const { return m_optionsPanel; }
    InfoPanel* infoPanel() const { return m_infoPanel; }
    // The right, left and lower zones of the picture area.
    const QList<MouseTrackingView*>& mouseZones() const { return m_mouseZones; }
    ViewerControlsStrip* controlsStrip() const { return m_controls; }
    bool isBare() const { return m_bare; }
    QMenuBar* menuBar() const { return m_menuBar; }
    ViewerMenus& menus() const { return *m_menus; }
    int menuBarHeight() const;
    void setGradeButtonOn(bool on);
    QLabel* overlayTextView() const { return m_overlayText; }
    QLabel* hudViewFrameCounter() const { return m_hudFrameCounter; }
    QLabel* hudViewTimecode() const { return m_hudTimecode; }
    QLabel* hudViewPlaybackStatistics() const { return m_hudStatistics; }
    bool playButtonsOn() const;
    QString volumeIcon() const { return m_volumeIconName; }

    void showPicture();
    void bringToFront();
    void focusPicture();
    void hideCursorUntilMouseMoves();
    void hideVolumeHud();
    void hidePanels();
    void setPlayButtonsOn(bool on);
    void setSliderRange(double maximum, int ticks);
    void setSliderTime(double value);
    void setRangeIndicatorsVisible(bool visible);
    void showRange(qint64 frames, qint64 first, qint64 last);
    void setPlaylistSelectorIndex(int index);
    void scrollPlaylistTablesToSelection();
    void showCurrentItem();
    void setVolumeIcon(const QString& name);
    void setFrameCounterHudVisible(bool visible);
    void setFilenameHudVisible(bool visible);
    void setTimecodeDisplay(ViewerDisplay::TimecodeDisplay display);
    void setPlaybackStatisticsText(const QString& text);

    QRect screenGeometry() const;
    void setFullScreen(bool fullScreen);
    void setControlsStripVisible(bool visible);
    void restoreCursor();
    void refreshRangeIndicator();
    bool isPanelVisible(ViewerWindowFrame::Panel panel) const;
    void setPanelVisible(ViewerWindowFrame::Panel panel, bool visible);
    int panelWidth(ViewerWindowFrame::Panel panel) const;
    QRect panelGeometry(ViewerWindowFrame::Panel panel) const;
    void setPanelGeometry(ViewerWindowFrame::Panel panel, const QRect& geometry);
    void setBareWindow(bool bare);
    void showControlsPanel();
    void lockTimecodePanelAspect();
    void fitTimecodeFont();
    // Refreshes every text from the controller.
    void showTexts();
    // The current item's bookmarks on both time sliders.
    void showBookmarkMarks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildDrawer();
    void buildHuds();
    void layoutHuds();
    void fillPlaylistSelector();
    QWidget* panel(ViewerWindowFrame::Panel panel) const;
    // The panels that float beside the window wherever the user leaves them.
    QList<TRPanel*> floatingPanels() const;
    // The strips' toggles follow their panels.
    void showPanelButtons();
    void connectController();

    MoviePlayerController& m_controller;
    QWidget* m_pictureArea = nullptr;
    TRPlayerView* m_playerView = nullptr;
    ViewerControlsStrip* m_controls = nullptr;
    ViewerControlsStrip* m_controls2 = nullptr;
    TRPanel* m_controlsPanel = nullptr;
    QWidget* m_drawer = nullptr;
    QTableView* m_drawerTable = nullptr;
    QComboBox* m_playlistSelector = nullptr;
    QLabel* m_hudFrameCounter = nullptr;
    QLabel* m_hudFilename = nullptr;
    QLabel* m_hudTimecode = nullptr;
    QLabel* m_hudStatistics = nullptr;
    QLabel* m_overlayText = nullptr;
    TimecodePanel* m_timecodePanel = nullptr;
    BookmarkPanel* m_bookmarkPanel = nullptr;
    NotesPanel* m_notesPanel = nullptr;
    DrawingToolsWindow* m_drawingPanel = nullptr;
    GradingWindow* m_gradingPanel = nullptr;
    ViewerOptionsWindow* m_optionsPanel = nullptr;
    InfoPanel* m_infoPanel = nullptr;
    QList<MouseTrackingView*> m_mouseZones;
    bool m_bare = false;
    bool m_chromeless = false;
    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<ViewerMenus> m_menus;
    QString m_volumeIconName;
    bool m_updatingSelection = false;
};
