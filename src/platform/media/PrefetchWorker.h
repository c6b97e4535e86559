#pragma once

#include "FrameSource.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class FrameCache;

// Internal to the media engine: a thread with its own demuxer and decoder that
// decodes the GOP before a frame into the cache, so backward steps and reverse
// play are served from memory. Requests made while a GOP is being decoded are
// merged: the latest wins; intra-only runs give way to it at once. Frames the cache would evict at once (it is full of
// frames nearer the focus) are passed over, not stored.
class PrefetchWorker {
public:
    using SourceFactory = std::function<std::unique_ptr<FrameSource>()>;
    PrefetchWorker(SourceFactory factory, FrameCache& cache);
    ~PrefetchWorker();

    // Cache the frames of the GOP holding frame - 1 (or the one before it, when
    // that is cached already). Any thread.
    void prefetchBefore(qint64 frame);
    // When the GOP being decoded holds the frame and the worker has not reached
    // it yet, blocks until it has and returns the frame; null otherwise, and when
    // the frame was passed over (the caller then decodes it itself). Any thread
    // but the worker's own.
    VideoFramePtr waitForFrame(qint64 frame);
    // Blocks until the worker has nothing left to do (tests, bench).
    void waitUntilIdle();

private:
    void run();
    void fill(qint64 first, qint64 last);
    bool stopping(bool forNewRequest);

    SourceFactory m_factory;
    FrameCache& m_cache;
    std::unique_ptr<FrameSource> m_source;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::condition_variable m_progress;
    qint64 m_wanted = 0;
    qint64 m_pendingFirst = 0;  // frames of the run not decoded yet; both 0 between runs
    qint64 m_pendingLast = 0;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};
