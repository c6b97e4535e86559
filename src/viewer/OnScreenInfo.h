#pragma once

#include "platform/ui/Sender.h"

#include <QObject>
#include <QString>

class PlaybackRange;
class Transport;
class ViewerBookmarks;
class ViewerDisplay;
class ViewerState;

// The texts over and around the picture (running time, frame counter,
// timecode, frame rate, the item's duration), which heads-up views are
// visible, the volume icon and the timecode read of the current item.
// `changed` tells the window to show the new texts.
class OnScreenInfo : public QObject {
    Q_OBJECT
public:
    OnScreenInfo(ViewerState& state, ViewerDisplay& display, Transport& transport, ViewerBookmarks& bookmarks,
                 PlaybackRange& playbackRange);

    // A sender tagged 200 also gives the picture the focus.
    void setOverlayInfoStatic(const Sender& sender);
    void setOverlayInfoStatic(bool focusPicture);
    void setOverlayInfoDynamic(const Sender& sender);
    void updateMovieIcons();
    void setFrameCounterToOne(const Sender& sender);
    void setVolumeIcon(const Sender& sender);
    void showHudFrameCounter(const Sender& sender);
    void showHudFilename(const Sender& sender);
    void showHudTimecode(const Sender& sender);
    // Reads the current item's source timecodes; false when it has no timecode track.
    bool loadTimeCodeData();

    const QString& currentTimeForDisplay() const { return m_currentTime; }
    const QString& currentFrameNumberForDisplay() const { return m_frameNumber; }
    const QString& currentTimeCodeForDisplay() const { return m_timecode; }
    const QString& approxFrameRate() const { return m_approxFrameRate; }
    // The volume image for a volume; empty for a negative one (the icon stays).
    static QString volumeIconName(float volume);
    // "(%@ fps)" text of a speed in frames per second, at most three decimals.
    static QString frameRateText(float framesPerSecond);

signals:
    void changed();

private:
    ViewerState& m_state;
    ViewerDisplay& m_display;
    Transport& m_transport;
    ViewerBookmarks& m_bookmarks;
    PlaybackRange& m_playbackRange;
    QString m_currentTime = QStringLiteral("00:00");
    QString m_frameNumber;
    QString m_timecode;
    QString m_approxFrameRate;
};
