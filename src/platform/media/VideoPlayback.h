#pragma once

#include "FrameSource.h"
#include "PresentationClock.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class AudioPlayer;
class FrameCache;
class FrameSink;
class PrefetchWorker;

// Internal to the media engine: a movie's presentation thread. It shows
// requested frames (seek requests are merged: the latest wins; a seek or a step
// decodes here and keeps the frames of the GOP the decoder passes on its way),
// plays at a signed rate against the presentation clock with the prefetch
// worker's lanes decoding ahead into the cache, drops and counts frames not
// ready in their time, loops or stops at the ends. The clock starts once the
// first frames to play are ready. When decoding cannot serve every frame of a
// fast rate, every stride-th frame is shown, evenly spaced, and the ones between
// are counted as skipped (and dropped).
class VideoPlayback {
public:
    struct Parts {
        std::unique_ptr<FrameSource> source;
        FrameCache* cache = nullptr;
        PrefetchWorker* prefetch = nullptr;
        // Makes the sound player on the playback's clock; may be empty or return null.
        std::function<std::unique_ptr<AudioPlayer>(PresentationClock&)> audio;
        std::shared_ptr<FrameSink> sink;
        std::function<void()> reachedEnd;  // called on the playback thread after forward play stops at the end
    };
    explicit VideoPlayback(Parts parts);
    ~VideoPlayback();

    // Any thread.
    void showFrame(qint64 frame);
    void setRate(double rate);
    void setLoops(bool loops);
    double rate() const { return m_rate.load(); }
    // The frame last asked for, or the one playback has shown since.
    qint64 currentFrame() const { return m_target.load(); }
    // Frames passed without being shown since the movie opened, the ones the
    // stride skips included.
    qint64 droppedFrames() const { return m_dropped.load(); }
    struct Statistics {
        double framesPerSecond = 0;  // frames shown over the last second of play
        qint64 droppedSincePlay = 0;
        qint64 skippedSincePlay = 0;
    };
    Statistics statistics() const;
    // Blocks until the latest seek or rate request has been handled (its frame shown).
    void waitUntilIdle();

private:
    void run();
    VideoFramePtr fetch(qint64 frame, bool keepGop);
    void present(const VideoFramePtr& frame);
    void restartClock(qint64 fromFrame, double rate);
    qint64 strideFor(double rate) const;
    double framesPerSecond(double rate) const;
    void follow(qint64 frame, double rate);
    void awaitFirstFrames(double rate);
    bool interruptedLocked() const { return m_quit || m_pendingSeek || m_rateChanged; }
    bool playOneFrame(std::unique_lock<std::mutex>& lock);
    void reachEnd(std::unique_lock<std::mutex>& lock, int direction);

    Parts m_parts;
    const FrameIndex& m_index;
    PresentationClock m_clock;
    std::unique_ptr<AudioPlayer> m_audio;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<qint64> m_pendingSeek;
    double m_requestedRate = 0;
    bool m_rateChanged = false;
    bool m_loops = false;
    bool m_quit = false;
    bool m_working = false;

    std::atomic<double> m_rate{0};
    std::atomic<qint64> m_target{1};
    std::atomic<qint64> m_dropped{0};
    std::atomic<qint64> m_skipped{0};
    qint64 m_current = 0;  // playback thread only
    qint64 m_stride = 1;         // playback thread only
    int m_lateAtStride = 0;      // playback thread only
    int m_shownAtStride = 0;     // playback thread only

    mutable std::mutex m_statisticsMutex;
    std::deque<PresentationClock::Clock::time_point> m_shownTimes;
    qint64 m_droppedAtPlay = 0;
    qint64 m_skippedAtPlay = 0;
    std::thread m_thread;
};
