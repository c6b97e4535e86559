#pragma once

#include "viewer/TRTimeSlider.h"
#include "viewer/ViewerWindowFrame.h"

#include <QWidget>

class MoviePlayerController;
class TRRangeIndicator;
class QLabel;
class QMenu;
class QSlider;
class TRButton;
class TRSlider;
class QToolButton;

// One set of the viewer's playback controls: a time slider with its range
// indicator under it, the transport and item buttons, the running time, the
// item's duration, the frame rate, the volume (its button opens the volume
// display, which closes itself after use), the grading, options, notes and
// drawer toggles, a button with the layout menu and the full-screen button.
// The viewer has two: the strip inside its window and the one in the
// floating controls panel used in full screen. It shows what the viewer says
// and sends the presses to the controller's features. Main thread only.
class ViewerControlsStrip : public QWidget {
    Q_OBJECT
public:
    ViewerControlsStrip(MoviePlayerController& controller, QWidget* parent);

    TRTimeSlider* timeSlider() const { return m_timeSlider; }
    TRRangeIndicator* rangeIndicator() const { return m_rangeIndicator; }
    bool playButtonOn() const;

    void setPlayButtonOn(bool on);
    QToolButton* gradeButton() const { return m_gradeButton; }
    void setGradeButtonOn(bool on);
    // The toggles of the options panel, the notes panel and the drawer.
    QToolButton* panelButton(ViewerWindowFrame::Panel panel) const;
    void setPanelButtonOn(ViewerWindowFrame::Panel panel, bool on);
    // The volume display.
    TRSlider* volumeSlider() const { return m_volumeSlider; }
    TRButton* layoutButton() const { return m_layoutButton; }
    void setSliderRange(double maximum, int ticks);
    void setSliderTime(double value);
    void setVolumeIcon(const QString& name);
    void setTexts(const QString& time, const QString& duration, const QString& frameRate);

private:
    MoviePlayerController& m_controller;
    TRTimeSlider* m_timeSlider = nullptr;
    TRRangeIndicator* m_rangeIndicator = nullptr;
    QToolButton* m_playButton = nullptr;
    QToolButton* m_volumeButton = nullptr;
    QToolButton* m_gradeButton = nullptr;
    TRSlider* m_volumeSlider = nullptr;
    QToolButton* m_optionsButton = nullptr;
    QToolButton* m_notesButton = nullptr;
    QToolButton* m_drawerButton = nullptr;
    TRButton* m_layoutButton = nullptr;
    QLabel* m_frameRateText = nullptr;
    QLabel* m_timeText = nullptr;
    QLabel* m_durationText = nullptr;
    bool m_settingSlider = false;
};
