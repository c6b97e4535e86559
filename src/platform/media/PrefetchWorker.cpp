#include "PrefetchWorker.h"

#include "FrameCache.h"

namespace {
constexpr qint64 intraOnlyReach = 12;
}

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
        const auto ahead = [&] { return m_next > 0 && m_next <= frame && frame <= m_last; };
        if (!ahead())
            return {};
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
        m_busy = true;
        lock.unlock();
        if (!m_source)
            m_source = m_factory();
        if (m_source && frame > 1) {
            const FrameIndex& index = m_source->index();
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

bool PrefetchWorker::stopping()
{
    std::lock_guard lock(m_mutex);
    return m_quit;
}

// A GOP is finished even when newer requests arrive: reverse play asks once per
// frame, mostly for the same GOP.
void PrefetchWorker::fill(qint64 first, qint64 last)
{
    {
        std::lock_guard lock(m_mutex);
        m_next = first;
        m_last = last;
    }
    for (qint64 k = first; k <= last && !stopping(); ++k) {
        if (!m_cache.contains(k) && m_cache.wouldKeep(k))
            m_cache.insert(m_source->readFrame(k));
        {
            std::lock_guard lock(m_mutex);
            m_next = k + 1;
        }
        m_progress.notify_all();
    }
    {
        std::lock_guard lock(m_mutex);
        m_next = 0;
        m_last = 0;
    }
    m_progress.notify_all();
}
