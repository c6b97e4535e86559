/*
 * Builds the texts for the picture overlay from the viewer state and the settings, and passes the
 * settings' visibility choices on to the display. A static pass computes what depends on the item
 * and the chosen speed, and a dynamic pass computes what depends on the playhead. Both store their
 * texts here and then emit the signal, so a listener reads finished values. While playing, the
 * dynamic pass also loads active bookmarks and enforces the loop range.
 */
#include "OnScreenInfo.h"

#include "platform/settings/Settings.h"
#include "viewer/PlaybackRange.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

#include <QLocale>

#include <cmath>

OnScreenInfo::OnScreenInfo(ViewerState& state, ViewerDisplay& display, Transport& transport, ViewerBookmarks& bookmarks,
                           PlaybackRange& playbackRange)
    : m_state(state)
    , m_display(display)
    , m_transport(transport)
    , m_bookmarks(bookmarks)
    , m_playbackRange(playbackRange)
{
}

QString OnScreenInfo::frameRateText(float framesPerSecond)
{
    // Three decimals are written first, then trailing zeros and a bare point are cut: 29.97 goes
    // from "29.970" to "(29.97 fps)". The check for a point ends the loop in time, so 30 becomes
    // "30" and not "3".
    QString number = QString::number(static_cast<double>(framesPerSecond), 'f', 3);
    while (number.contains(QLatin1Char('.')) && (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char('.'))))
        number.chop(1);
    return QStringLiteral("(%1 fps)").arg(number);
}

void OnScreenInfo::setOverlayInfoStatic(const Sender& sender)
{
    setOverlayInfoStatic(sender.tag == 200);
}

void OnScreenInfo::setOverlayInfoStatic(bool focusPicture)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (current) {
        // Fractions of a second are dropped. 3725.9 seconds gives "1:02:05", and 125 seconds gives
        // "02:05" without an hours field.
        const auto d = static_cast<int32_t>(current->mMovieDurationSeconds());
        const int hours = d / 3600;
        const int minutes = (d / 60) % 60;
        const int seconds = d % 60;
        current->setDurationText(d >= 3600 ? QString::asprintf("%i:%02i:%02i", hours, minutes, seconds)
                                           : QString::asprintf("%02i:%02i", minutes, seconds));
        // The effective speed, not the item's own rate: a multiplier of 2 on 24 fps shows and
        // stores 48.
        const float speed = static_cast<float>(Settings::rateMultiplier.value()) * current->mMovieFPS();
        m_approxFrameRate = frameRateText(speed);
        Settings::playbackFPS.set(speed);
    }
    if (focusPicture)
        m_display.focusPicture();
    emit changed();
}

void OnScreenInfo::setOverlayInfoDynamic(const Sender&)
{
    ViewerState& c = m_state;
    const MoviePtr& current = c.mCurrentMovie();
    if (!current)
        return;
    // The range check can move the playhead, so it runs before the frame number is read for the
    // texts.
    if (c.isPlaying()) {
        if (!current->bookmarkStore().isEmpty())
            m_bookmarks.loadActiveBookmarks();
        m_playbackRange.keepPlaybackInsideRange();
    }
    const qint64 n = c.currentFrameNumber();
    // The rate is rounded to whole frames, so 23.976 counts as 24. Frame numbers start at 1, hence
    // n - 1: frame 241 is 10 seconds in and shows "00:10". A rate that rounds to 0 gives time zero
    // instead of a division by zero, and hours wrap after 23.
    const float rate = std::roundf(current->mMovieFPS());
    const auto t = rate > 0 ? static_cast<unsigned long>(static_cast<float>(n - 1) / rate) : 0UL;
    const unsigned long hours = (t / 3600) % 24;
    const unsigned long minutes = (t / 60) % 60;
    const unsigned long seconds = t % 60;
    m_currentTime = hours != 0 ? QString::asprintf("%lu:%02lu:%02lu", hours, minutes, seconds)
                               : QString::asprintf("%02lu:%02lu", minutes, seconds);
    if (Settings::displayTimecode.value() || Settings::displayFrameCounter.value()) {
        const auto start = static_cast<int32_t>(static_cast<double>(Settings::counterStartFrame.value()));
        // The first frame shows the start value itself: with a start of 1001, frame 1 reads "1001"
        // and frame 5 reads "1005".
        m_frameNumber = QString::asprintf("%04li", static_cast<long>(start - 1 + n));
        const QString timecode = c.computeTimecodeFromFrameNumber(n);
        m_timecode = c.firstSourceTimecode() ? QStringLiteral("TC ") + timecode : timecode;
    }
    emit changed();
}

void OnScreenInfo::updateMovieIcons()
{
    if (const MoviePtr& current = m_state.mCurrentMovie()) {
        current->displayNotesIcon();
        current->displayGradeIcon();
        current->displayDrawingIcon();
        current->displayBookmarkIcon();
    }
}

void OnScreenInfo::setFrameCounterToOne(const Sender&)
{
    // Chosen so that the sum in setOverlayInfoDynamic gives 1 for this frame: at frame 50 the
    // start becomes -48, and -48 - 1 + 50 shows "0001". The display setting must be on before that
    // call, which may otherwise leave the old number in place.
    Settings::counterStartFrame.set(static_cast<int32_t>(2 - m_state.currentFrameNumber()));
    Settings::displayFrameCounter.set(true);
    showHudFrameCounter(Sender::none());
    setOverlayInfoDynamic(Sender::none());
}

QString OnScreenInfo::volumeIconName(float volume)
{
    // The comparison is done in double. A float volume of 0.35 is slightly below the double 0.35
    // and so still gets the second image, while 0.5 gets the third.
    const double v = volume;
    if (v < 0)
        return {};
    if (v == 0)
        return QStringLiteral("tr-volume-01.png");
    if (v < 0.35)
        return QStringLiteral("tr-volume-02.png");
    if (v < 0.8)
        return QStringLiteral("tr-volume-03.png");
    return QStringLiteral("tr-volume-04.png");
}

void OnScreenInfo::setVolumeIcon(const Sender&)
{
    const QString name = volumeIconName(m_transport.volume());
    if (!name.isEmpty())
        m_display.setVolumeIcon(name);
}

void OnScreenInfo::showHudFrameCounter(const Sender&)
{
    m_display.setFrameCounterHudVisible(Settings::displayFrameCounter.value());
}

void OnScreenInfo::showHudFilename(const Sender&)
{
    m_display.setFilenameHudVisible(Settings::displayFilename.value());
}

void OnScreenInfo::showHudTimecode(const Sender&)
{
    using Display = ViewerDisplay::TimecodeDisplay;
    // The on/off setting outranks the type, and a type other than "Fixed" means the panel.
    if (!Settings::displayTimecode.value())
        m_display.setTimecodeDisplay(Display::Hidden);
    else if (Settings::timecodeDisplayType.value() == QLatin1String("Fixed"))
        m_display.setTimecodeDisplay(Display::InPicture);
    else
        m_display.setTimecodeDisplay(Display::Panel);
}

bool OnScreenInfo::loadTimeCodeData()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current) {
        // Drops the previous item's timecodes, so they cannot be applied when nothing is current.
        m_state.setTimeCodeData(std::nullopt);
        return false;
    }
    m_state.setTimeCodeData(current->readSourceTimecodes());
    return m_state.timeCodeData().has_value();
}
