#pragma once

#include "FrameSource.h"
#include "PresentationClock.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class AudioPlayer;
class FrameCache;
class FrameSink;
class PrefetchWorker;

// Internal to the media engine: a movie's demux-and-decode thread. It shows
// requested frames (seek requests are merged: the latest wins), plays at a
// signed rate against the presentation clock, drops and counts late frames,
// serves reverse play and backward steps from the cache with the prefetch
// worker filling the GOP behind, loops or stops at the ends. Forward play decodes
// a few frames ahead while it waits for the next one to be due; a seek, a step
// or reverse play keeps the frames of the GOP that the decoder passes on its way.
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
    qint64 droppedFrames() const { return m_dropped.load(); }
    // Blocks until the latest seek or rate request has been handled (its frame shown).
    void waitUntilIdle();

private:
    void run();
    VideoFramePtr fetch(qint64 frame, bool keepGop);
    VideoFramePtr decode(qint64 frame);
    qint64 frameToReadAhead(qint64 shown, PresentationClock::Clock::time_point deadline) const;
    void present(const VideoFramePtr& frame);
    void restartClock(qint64 fromFrame, double rate);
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
    qint64 m_current = 0;  // playback thread only
    double m_decodeSeconds = 0;  // playback thread only: recent peak time to decode a frame
    std::thread m_thread;
};
