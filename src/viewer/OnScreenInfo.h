#pragma once

#include "platform/ui/Sender.h"

#include <QObject>
#include <QString>

class MoviePlayerController;

// The texts over and around the picture (running time, frame counter,
// timecode, frame rate, the item's duration), which heads-up views are
// visible, the volume icon and the timecode read of the current item.
// `changed` tells the window to show the new texts.
class OnScreenInfo : public QObject {
    Q_OBJECT
public:
    explicit OnScreenInfo(MoviePlayerController& controller);

    void setOverlayInfoStatic(const Sender& sender);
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
    const QString& currentTimeRemainingForDisplay() const { return m_timeRemaining; }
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
    MoviePlayerController& m_controller;
    QString m_currentTime = QStringLiteral("00:00");
    QString m_timeRemaining = QStringLiteral("00:00");
    QString m_frameNumber;
    QString m_timecode;
    QString m_approxFrameRate;
};
