#include "VideoPlayback.h"

#include "AudioPlayer.h"
#include "FrameCache.h"
#include "FrameSink.h"
#include "PrefetchWorker.h"

VideoPlayback::VideoPlayback(Parts parts)
    : m_parts(std::move(parts))
    , m_index(m_parts.source->index())
    , m_audio(m_parts.audio ? m_parts.audio(m_clock) : nullptr)
    , m_thread([this] { run(); })
{
}

VideoPlayback::~VideoPlayback()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void VideoPlayback::showFrame(qint64 frame)
{
    {
        std::lock_guard lock(m_mutex);
        m_pendingSeek = std::clamp<qint64>(frame, 1, m_index.frameCount());
        m_target = *m_pendingSeek;
    }
    m_wake.notify_all();
}

void VideoPlayback::setRate(double rate)
{
    {
        std::lock_guard lock(m_mutex);
        m_requestedRate = rate;
        m_rateChanged = true;
        m_rate = rate;
    }
    m_wake.notify_all();
}

void VideoPlayback::setLoops(bool loops)
{
    std::lock_guard lock(m_mutex);
    m_loops = loops;
}

void VideoPlayback::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] {
        return m_quit || (!m_pendingSeek && !m_rateChanged && !m_working);
    });
}

VideoFramePtr VideoPlayback::fetch(qint64 frame)
{
    if (VideoFramePtr cached = m_parts.cache->find(frame))
        return cached;
    VideoFramePtr decoded = m_parts.source->readFrame(frame);
    m_parts.cache->insert(decoded);
    return decoded;
}

void VideoPlayback::present(const VideoFramePtr& frame)
{
    if (!frame)
        return;
    m_current = frame->frameNumber();
    {
        std::lock_guard lock(m_mutex);
        if (!m_pendingSeek)
            m_target = m_current;
    }
    if (m_parts.sink)
        m_parts.sink->presentFrame(frame);
}

void VideoPlayback::restartClock(qint64 fromFrame, double rate)
{
    const int direction = rate < 0 ? -1 : 1;
    m_parts.cache->setFocus(fromFrame, direction);
    // Reverse play starts at the end of the frame shown, so the one before comes after one frame.
    const qint64 anchorFrame = rate < 0 ? std::min(fromFrame + 1, m_index.frameCount() + 1) : fromFrame;
    const double seconds = anchorFrame > m_index.frameCount() ? m_index.duration().seconds()
                                                              : m_index.timeOfFrame(anchorFrame).seconds();
    const quint64 generation = m_clock.start(seconds, rate);
    if (m_audio) {
        if (rate == 1.0)
            m_audio->play(generation, seconds);
        else
            m_audio->stop();
    }
    if (rate < 0)
        m_parts.prefetch->prefetchBefore(fromFrame);
}

void VideoPlayback::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_pendingSeek || m_rateChanged) {
            const std::optional<qint64> seek = std::exchange(m_pendingSeek, std::nullopt);
            m_rateChanged = false;
            const double rate = m_requestedRate;
            m_working = true;
            lock.unlock();
            if (seek)
                present(fetch(*seek));
            else if (m_current == 0)
                present(fetch(1));
            restartClock(m_current, rate);
            if (rate == 0 && seek && *seek > 1)
                m_parts.prefetch->prefetchBefore(*seek);
            lock.lock();
            m_working = false;
            m_idle.notify_all();
            continue;
        }
        if (m_requestedRate == 0) {
            m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_quit || m_pendingSeek || m_rateChanged; });
            continue;
        }
        playOneFrame(lock);
    }
    m_idle.notify_all();
}

// Called with the lock held and a non-zero rate; returns with it held.
bool VideoPlayback::playOneFrame(std::unique_lock<std::mutex>& lock)
{
    const int direction = m_requestedRate > 0 ? 1 : -1;
    const qint64 next = m_current + direction;
    if (next < 1 || next > m_index.frameCount()) {
        reachEnd(lock, direction);
        return false;
    }
    const double rate = m_requestedRate;
    lock.unlock();
    const VideoFramePtr frame = fetch(next);
    if (direction < 0)
        m_parts.prefetch->prefetchBefore(next);
    // Going forward frame k is due at its start, going backward at its end.
    const double due = direction > 0 ? m_index.timeOfFrame(next).seconds()
                                     : m_index.timeOfFrame(next).seconds() + m_index.frameDuration(next).seconds();
    const double after = direction > 0 ? due + m_index.frameDuration(next).seconds()
                                       : m_index.timeOfFrame(next).seconds();
    const bool late = direction > 0 ? m_clock.now() >= after : m_clock.now() <= after;
    lock.lock();
    if (m_pendingSeek || m_rateChanged || m_quit || rate != m_requestedRate)
        return false;
    const bool boundary = next == 1 || next == m_index.frameCount();
    if (late && !boundary) {
        m_current = next;
        m_target = next;
        ++m_dropped;
        return false;
    }
    m_wake.wait_until(lock, m_clock.wallTimeOf(due), [this] { return m_quit || m_pendingSeek || m_rateChanged; });
    if (m_pendingSeek || m_rateChanged || m_quit)
        return false;
    lock.unlock();
    present(frame);
    m_parts.cache->setFocus(next, direction);
    lock.lock();
    return true;
}

void VideoPlayback::reachEnd(std::unique_lock<std::mutex>& lock, int direction)
{
    if (m_loops) {
        m_pendingSeek = direction > 0 ? 1 : m_index.frameCount();
        return;
    }
    // Forward play holds the last frame for its duration before it stops.
    if (direction > 0) {
        const double end = m_index.duration().seconds();
        m_wake.wait_until(lock, m_clock.wallTimeOf(end), [this] { return m_quit || m_pendingSeek || m_rateChanged; });
        if (m_quit || m_pendingSeek || m_rateChanged)
            return;
    }
    m_requestedRate = 0;
    m_rate = 0;
    m_rateChanged = true;
    if (direction > 0 && m_parts.reachedEnd) {
        lock.unlock();
        m_parts.reachedEnd();
        lock.lock();
    }
}
