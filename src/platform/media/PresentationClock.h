#pragma once

#include <QtGlobal>

#include <chrono>
#include <mutex>

class AudioOutput;

// Internal to the media engine: maps wall time to movie seconds for one movie.
// Each start() begins a new generation: frames and samples prepared for an
// older one are stale. With an audio master (rate +1 and a clock-source output)
// the time is what the output has played; otherwise the system clock times the
// rate. Thread-safe.
class PresentationClock {
public:
    using Clock = std::chrono::steady_clock;

    quint64 start(double movieSeconds, double rate);
    // The output becomes the master for the current generation once it plays.
    void followAudio(quint64 generation, const AudioOutput* output, int sampleRate, double movieSecondsAtStart);

    double now() const;
    double rate() const;
    quint64 generation() const;
    // When the clock reaches the movie time (rate != 0); now when already passed.
    Clock::time_point wallTimeOf(double movieSeconds) const;

private:
    double nowLocked() const;

    mutable std::mutex m_mutex;
    Clock::time_point m_anchorWall = Clock::now();
    double m_anchorSeconds = 0;
    double m_rate = 0;
    quint64 m_generation = 0;
    const AudioOutput* m_audio = nullptr;
    int m_sampleRate = 0;
    double m_audioStartSeconds = 0;
};
