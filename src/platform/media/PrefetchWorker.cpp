/*
 * Decodes frames behind the play position on its own thread and puts them into the shared cache. A
 * request overwrites m_wanted and wakes run(), which picks a range and hands it to fill(); fill()
 * narrows the pending range as it goes, and waitForFrame() watches that range. m_mutex guards the
 * request, the pending range and the flags, and is released during decoding. The source belongs to
 * the worker thread alone.
 */
#include "PrefetchWorker.h"

#include "FrameCache.h"

namespace {
constexpr qint64 intraOnlyReach = 12;
}

// The thread starts in the last initializer; m_thread is declared last, so every member run() uses
// exists by then.
PrefetchWorker::PrefetchWorker(SourceFactory factory, FrameCache& cache)
    : m_factory(std::move(factory)), m_cache(cache), m_thread([this] { run(); })
{
}

PrefetchWorker::~PrefetchWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PrefetchWorker::prefetchBefore(qint64 frame)
{
    {
        std::lock_guard lock(m_mutex);
        m_wanted = frame;
    }
    m_wake.notify_all();
}

VideoFramePtr PrefetchWorker::waitForFrame(qint64 frame)
{
    {
        std::unique_lock lock(m_mutex);
        const auto ahead = [&] { return m_pendingFirst > 0 && m_pendingFirst <= frame && frame <= m_pendingLast; };
        if (!ahead())
            return {};
        // Also ends when the run is cut short, since fill() then clears the range; the lookup
        // below may therefore find nothing.
        m_progress.wait(lock, [&] { return !ahead(); });
    }
    return m_cache.find(frame);
}

void PrefetchWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_quit || (!m_busy && m_wanted == 0); });
}

void PrefetchWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_wanted > 0; });
        if (m_quit)
            return;
        const qint64 frame = std::exchange(m_wanted, 0);
        // Set under the same lock that takes the request, so waitUntilIdle() never sees a gap
        // between the two.
        m_busy = true;
        lock.unlock();
        // Opened on the first request, and tried again on the next one if that failed.
        if (!m_source)
            m_source = m_factory();
        if (m_source && frame > 1) {
            const FrameIndex& index = m_source->index();
            // For intra-only files a request before frame 50 covers 38 to 49. If those are all
            // cached, the range moves back once, to 26 to 37.
            qint64 last = std::min(frame - 1, index.frameCount());
            qint64 first = index.isIntraOnly() ? std::max<qint64>(1, last - intraOnlyReach + 1)
                                               : index.keyFrameAtOrBefore(last);
            bool cached = true;
            for (qint64 k = first; k <= last && cached; ++k)
                cached = m_cache.contains(k);
            if (cached && first > 1) {
                last = first - 1;
                first = index.isIntraOnly() ? std::max<qint64>(1, last - intraOnlyReach + 1)
                                            : index.keyFrameAtOrBefore(last);
            }
            fill(first, last);
        }
        lock.lock();
        m_busy = false;
        if (m_wanted == 0)
            m_idle.notify_all();
    }
}

bool PrefetchWorker::stopping(bool forNewRequest)
{
    // Takes m_mutex itself, so callers must not hold it.
    std::lock_guard lock(m_mutex);
    return m_quit || (forNewRequest && m_wanted > 0);
}

// A GOP is finished even when newer requests arrive: reverse play asks once per
// frame, mostly for the same GOP. Intra-only frames go nearest first, since the
// one wanted next is the last of the run, and a newer request ends the run (it
// costs no GOP to restart); others must go in decoding order.
void PrefetchWorker::fill(qint64 first, qint64 last)
{
    const bool descending = m_source->index().isIntraOnly();
    {
        std::lock_guard lock(m_mutex);
        m_pendingFirst = first;
        m_pendingLast = last;
    }
    for (qint64 i = 0; i <= last - first && !stopping(descending); ++i) {
        const qint64 k = descending ? last - i : first + i;
        if (!m_cache.contains(k) && m_cache.wouldKeep(k))
            m_cache.insert(m_source->readFrame(k));
        {
            // Moved only after the insert, so a released waiter can find the frame. Ascending
            // through 10 to 12, the range is 11 to 12 after frame 10. It moves for skipped frames
            // too, or their waiters would stay blocked.
            std::lock_guard lock(m_mutex);
            (descending ? m_pendingLast : m_pendingFirst) = descending ? k - 1 : k + 1;
        }
        m_progress.notify_all();
    }
    {
        std::lock_guard lock(m_mutex);
        m_pendingFirst = 0;
        m_pendingLast = 0;
    }
    m_progress.notify_all();
}
