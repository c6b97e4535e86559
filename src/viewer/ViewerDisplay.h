#pragma once

#include <QString>

// What the viewer's features show in the viewer window: the picture's focus
// and cursor, both controls strips (play buttons, time sliders, range
// indicators, volume icon), the heads-up texts and the playlist drawer's
// selection. While no window is open every call does nothing and every
// question answers false. Main thread only.
class ViewerDisplay {
public:
    enum class TimecodeDisplay { Hidden, InPicture, Panel };

    virtual ~ViewerDisplay() = default;

    virtual bool isVisible() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void showPicture() = 0;
    virtual void bringToFront() = 0;
    virtual void focusPicture() = 0;
    virtual void hideCursorUntilMouseMoves() = 0;

    virtual void setPlayButtonsOn(bool on) = 0;
    // The sliders run from 0 to `maximum` (an engine time value) with `ticks` marks.
    virtual void setSliderRange(double maximum, int ticks) = 0;
    virtual void setSliderTime(double value) = 0;
    virtual void setRangeIndicatorsVisible(bool visible) = 0;
    // Shows frames first to last of an item of `frames` frames on both range indicators.
    virtual void showRange(qint64 frames, qint64 first, qint64 last) = 0;

    virtual void hideVolumeHud() = 0;
    virtual void setVolumeIcon(const QString& imageName) = 0;
    virtual void setFrameCounterHudVisible(bool visible) = 0;
    virtual void setFilenameHudVisible(bool visible) = 0;
    virtual void setTimecodeDisplay(TimecodeDisplay display) = 0;
    // The playback statistics line over the picture; empty hides it.
    virtual void setPlaybackStatisticsText(const QString& text) = 0;

    // The drawer's pop-up shows the main window's playlist at `index`.
    virtual void setPlaylistSelectorIndex(int index) = 0;
    virtual void scrollPlaylistTablesToSelection() = 0;
    // The current item's name, notes and bookmarks.
    virtual void showCurrentItem() = 0;
};
