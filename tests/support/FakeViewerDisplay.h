/*
 * Stands in for the viewer window by storing the values that features set, so that a test can read
 * them back from public fields. Calls without a field to record them, such as setSliderRange, do
 * nothing and leave no trace.
 */
#pragma once

#include "viewer/ViewerDisplay.h"

// A viewer window for feature tests: it keeps what the features last showed.
class FakeViewerDisplay : public ViewerDisplay {
public:
    struct Range {
        qint64 frames = 0;
        qint64 first = 0;
        qint64 last = 0;
    };

    // No override changes visible or fullScreen: a test assigns them to choose what the features
    // are told about the window.
    bool visible = true;
    bool fullScreen = false;
    bool playButtonsOn = false;
    bool rangeVisible = false;
    Range range;
    double sliderTime = 0;
    int focusRequests = 0;
    QString volumeIcon;
    QString playbackStatistics;

    bool isVisible() const override { return visible; }
    bool isFullScreen() const override { return fullScreen; }
    void showPicture() override {}
    void bringToFront() override {}
    // Counted rather than flagged, so a test can tell a repeated request from a single one.
    void focusPicture() override { ++focusRequests; }
    void hideCursorUntilMouseMoves() override {}
    void setPlayButtonsOn(bool on) override { playButtonsOn = on; }
    void setSliderRange(double, int) override {}
    void setSliderTime(double value) override { sliderTime = value; }
    void setRangeIndicatorsVisible(bool v) override { rangeVisible = v; }
    void showRange(qint64 frames, qint64 first, qint64 last) override
    {
        // Showing a range also turns the indicators on, so rangeVisible can be true without a call
        // to setRangeIndicatorsVisible.
        range = {frames, first, last};
        rangeVisible = true;
    }
    void hideVolumeHud() override {}
    void setVolumeIcon(const QString& imageName) override { volumeIcon = imageName; }
    void setFrameCounterHudVisible(bool) override {}
    void setFilenameHudVisible(bool) override {}
    void setTimecodeDisplay(TimecodeDisplay) override {}
    void setPlaybackStatisticsText(const QString& text) override { playbackStatistics = text; }
    void setPlaylistSelectorIndex(int) override {}
    void scrollPlaylistTablesToSelection() override {}
    void showCurrentItem() override {}
};
