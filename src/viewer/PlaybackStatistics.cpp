/*
 * Formats the current movie's playback figures as one line and passes it to the display. A single
 * shown flag gates this: toggling it on fills the line at once, toggling it off clears it with an
 * empty text.
 */
#include "PlaybackStatistics.h"

#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"

PlaybackStatistics::PlaybackStatistics(ViewerState& state, ViewerDisplay& display)
    : m_state(state), m_display(display)
{
}

void PlaybackStatistics::togglePlaybackStatistics(const Sender&)
{
    m_shown = !m_shown;
    if (m_shown)
        update();
    else
        m_display.setPlaybackStatisticsText({});
}

void PlaybackStatistics::update()
{
    if (!m_shown)
        return;
    const MediaMovie* movie = m_state.movie();
    m_display.setPlaybackStatisticsText(
        movie ? statisticsText(movie->playbackStatistics(), movie->rate() != 0) : QStringLiteral("No movie"));
}

QString PlaybackStatistics::statisticsText(const MediaMovie::PlaybackStatistics& statistics, bool playing)
{
    constexpr double mebibyte = 1024.0 * 1024.0;
    const QString rate = playing ? QStringLiteral("%1 fps").arg(statistics.framesPerSecond, 0, 'f', 1)
                                 : QStringLiteral("Stopped");
    QString dropped = QStringLiteral("%1 dropped").arg(statistics.droppedSincePlay);
    // The skipped count appears only when above zero, as in "5 dropped (3 skipped)".
    if (statistics.skippedSincePlay > 0)
        dropped += QStringLiteral(" (%1 skipped)").arg(statistics.skippedSincePlay);
    // Integer division rounds down: 2 bytes of a 3-byte budget give 66. A budget of zero or less
    // gives 0 instead of a division by zero.
    const qint64 percent = statistics.cacheBudget > 0 ? statistics.cacheBytes * 100 / statistics.cacheBudget : 0;
    const QString cache = QStringLiteral("cache %1% (%2 of %3 MB)")
                              .arg(percent)
                              .arg(qRound64(double(statistics.cacheBytes) / mebibyte))
                              .arg(qRound64(double(statistics.cacheBudget) / mebibyte));
    return rate + QStringLiteral(" · ") + dropped + QStringLiteral(" · ") + cache;
}
