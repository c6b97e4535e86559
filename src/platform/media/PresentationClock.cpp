/*
 * Turns elapsed wall time, or the count of frames an audio output has played, into movie seconds.
 * start() sets the anchor and returns a generation, which followAudio() must present to attach an
 * output. Public methods lock m_mutex and share nowLocked(), which expects it held.
 */
#include "PresentationClock.h"

#include "AudioOutput.h"

quint64 PresentationClock::start(double movieSeconds, double rate)
{
    std::lock_guard lock(m_mutex);
    m_anchorWall = Clock::now();
    m_anchorSeconds = movieSeconds;
    m_rate = rate;
    // Drops the previous output, so the system clock leads until followAudio() is called for this
    // generation.
    m_audio = nullptr;
    return ++m_generation;
}

void PresentationClock::followAudio(quint64 generation, const AudioOutput* output, int sampleRate,
                                    double movieSecondsAtStart)
{
    std::lock_guard lock(m_mutex);
    // Audio prepared before a later start() is ignored, as is any rate other than normal forward
    // speed.
    if (generation != m_generation || m_rate != 1.0 || sampleRate <= 0)
        return;
    m_audio = output;
    m_sampleRate = sampleRate;
    m_audioStartSeconds = movieSecondsAtStart;
}

double PresentationClock::nowLocked() const
{
    if (m_audio) {
        const qint64 played = m_audio->playedFrames();
        // Until the output has played something the wall clock keeps time. Afterwards, 24000
        // frames at 48000 Hz from a start of 4.0 s give 4.5 s.
        if (played > 0)
            return m_audioStartSeconds + double(played) / m_sampleRate;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - m_anchorWall;
    return m_anchorSeconds + elapsed.count() * m_rate;
}

double PresentationClock::now() const
{
    std::lock_guard lock(m_mutex);
    return nowLocked();
}

double PresentationClock::rate() const
{
    std::lock_guard lock(m_mutex);
    return m_rate;
}

quint64 PresentationClock::generation() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

PresentationClock::Clock::time_point PresentationClock::wallTimeOf(double movieSeconds) const
{
    std::lock_guard lock(m_mutex);
    const Clock::time_point wallNow = Clock::now();
    if (m_rate == 0)
        return wallNow;
    // The sign of the rate handles reverse play: at rate -2, going from 10 s to 6 s takes -4 / -2
    // = 2 s.
    const double wait = (movieSeconds - nowLocked()) / m_rate;
    if (wait <= 0)
        return wallNow;
    return wallNow + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
}
