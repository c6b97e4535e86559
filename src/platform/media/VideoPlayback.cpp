#include "VideoPlayback.h"

#include "AudioPlayer.h"
#include "FrameCache.h"
#include "FrameSink.h"
#include "PrefetchWorker.h"

namespace {
// Playing, the clock starts once this many frames to show are ready (or the
// time-out passes), so the first frames are not lost to a decoder starting up.
constexpr qint64 framesReadyToStart = 8;
constexpr auto startTimeout = std::chrono::seconds(2);
// A fast rate widens its stride after this many frames late at the current one.
constexpr int lateFramesPerStride = 4;
constexpr qint64 longestStride = 480;
constexpr int shownBeforeNarrowing = 24;
}

// The thread is the last member declared, so the parts, index, clock, audio and request state
// exist before run() starts. The index is a reference into the source, which m_parts keeps alive.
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
        // Setting the flag under the mutex keeps the thread from missing it between testing its
        // wait condition and going to sleep. The join then ends all use of the members before they
        // are destroyed.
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
        // Updated at once, so currentFrame() reports the requested frame before it has been
        // decoded.
        m_target = *m_pendingSeek;
    }
    m_wake.notify_all();
}

void VideoPlayback::setRate(double rate)
{
    {
        std::lock_guard lock(m_mutex);
        m_requestedRate = rate;
        // Set even when the rate is the same, so each call restarts the clock from the current
        // frame.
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
        // m_working covers the time when run() has taken a request but is still handling it
        // without the lock.
        return m_quit || (!m_pendingSeek && !m_rateChanged && !m_working);
    });
}

VideoFramePtr VideoPlayback::fetch(qint64 frame, bool keepGop)
{
    if (VideoFramePtr cached = m_parts.cache->find(frame))
        return cached;
    if (VideoFramePtr prefetched = m_parts.prefetch->waitForFrame(frame))
        return prefetched;
    const qint64 first = keepGop && !m_index.isIntraOnly() ? m_index.keyFrameAtOrBefore(frame) : frame;
    VideoFramePtr wanted;
    for (qint64 k = first; k <= frame; ++k) {
        if (k < frame && (m_parts.cache->contains(k) || !m_parts.cache->wouldKeep(k)))
            continue;
        VideoFramePtr decoded = m_parts.source->readFrame(k);
        m_parts.cache->insert(decoded);
        if (k == frame)
            wanted = std::move(decoded);
    }
    return wanted;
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
    if (m_rate.load() != 0) {
        const auto now = PresentationClock::Clock::now();
        std::lock_guard lock(m_statisticsMutex);
        m_shownTimes.push_back(now);
        while (now - m_shownTimes.front() > std::chrono::seconds(1))
            m_shownTimes.pop_front();
    }
}

VideoPlayback::Statistics VideoPlayback::statistics() const
{
    Statistics statistics;
    std::lock_guard lock(m_statisticsMutex);
    const auto now = PresentationClock::Clock::now();
    qint64 shown = 0;
    for (const auto& at : m_shownTimes)
        shown += now - at <= std::chrono::seconds(1) ? 1 : 0;
    statistics.framesPerSecond = m_rate.load() != 0 ? double(shown) : 0.0;
    statistics.droppedSincePlay = m_dropped.load() - m_droppedAtPlay;
    statistics.skippedSincePlay = m_skipped.load() - m_skippedAtPlay;
    return statistics;
}

double VideoPlayback::framesPerSecond(double rate) const
{
    const double frame = m_index.frameDuration(std::max<qint64>(1, m_current)).seconds();
    return frame > 0 ? std::abs(rate) / frame : 0.0;
}

// The smallest stride whose frames the lanes decode in time, by the measured
// time per decoded frame: each shown frame costs one decode on intra-only
// material; with GOPs, a stride inside a GOP decodes every frame, one past it
// about half a GOP from the key frame, and going backward segments repeat the
// start of their GOP.
qint64 VideoPlayback::strideFor(double rate) const
{
    if (std::abs(rate) <= 1.0)
        return 1;
    const double perFrame = m_parts.prefetch->secondsPerFrame();
    if (perFrame <= 0)
        return 1;
    const double shownPerSecond = framesPerSecond(rate);
    const double lanes = m_parts.prefetch->laneCount();
    const double gop = double(m_index.longestGop());
    const double segment = std::max(1.0, double(m_parts.cache->framesThatFit()) / 3.0);
    for (qint64 stride = 1; stride < longestStride; ++stride) {
        double decodedPerShown = 1;
        if (!m_index.isIntraOnly()) {
            if (double(stride) >= gop)
                decodedPerShown = gop / 2 + 1;
            else if (rate > 0)
                decodedPerShown = double(stride);
            else
                decodedPerShown = double(stride) * (gop / (segment * double(stride)) + 1) / 2;
        }
        if (shownPerSecond / double(stride) * decodedPerShown * perFrame / lanes <= 0.75)
            return stride;
    }
    return longestStride;
}

void VideoPlayback::follow(qint64 frame, double rate)
{
    m_parts.prefetch->follow(frame, rate > 0 ? 1 : -1, m_stride, framesPerSecond(rate));
}

void VideoPlayback::restartClock(qint64 fromFrame, double rate)
{
    // Stopped, the cache keeps what backward steps need: forward steps decode on.
    m_parts.cache->setFocus(fromFrame, rate > 0 ? 1 : -1);
    // Reverse play starts at the end of the frame shown, so the one before comes after one frame.
    const qint64 anchorFrame = rate < 0 ? std::min(fromFrame + 1, m_index.frameCount() + 1) : fromFrame;
    const double seconds = anchorFrame > m_index.frameCount() ? m_index.duration().seconds()
                                                              : m_index.timeOfFrame(anchorFrame).seconds();
    if (rate != 0 && m_clock.rate() == 0) {
        std::lock_guard lock(m_statisticsMutex);
        m_shownTimes.clear();
        m_droppedAtPlay = m_dropped.load();
        m_skippedAtPlay = m_skipped.load();
    }
    const quint64 generation = m_clock.start(seconds, rate);
    if (m_audio) {
        if (rate == 1.0)
            m_audio->play(generation, seconds);
        else
            m_audio->stop();
    }
    if (rate == 0)
        m_parts.prefetch->prefetchBefore(fromFrame);
    else
        follow(fromFrame, rate);
}

// Before the clock starts: the lanes decode the first frames to play.
void VideoPlayback::awaitFirstFrames(double rate)
{
    m_stride = strideFor(rate);
    m_lateAtStride = 0;
    m_shownAtStride = 0;
    m_parts.cache->setFocus(m_current, rate > 0 ? 1 : -1);
    follow(m_current, rate);
    const int direction = rate > 0 ? 1 : -1;
    // No further than the lanes decode ahead: with large frames the cache holds
    // few, and waiting for one beyond them would only wait out the time-out.
    const qint64 lead = std::clamp<qint64>(m_parts.prefetch->framesAhead(), 1, framesReadyToStart);
    const qint64 wanted = std::clamp<qint64>(m_current + direction * m_stride * lead, 1, m_index.frameCount());
    if (wanted == m_current || !m_parts.prefetch->decodes())
        return;
    const auto limit = PresentationClock::Clock::now() + startTimeout;
    while (PresentationClock::Clock::now() < limit) {
        const auto slice = std::min(limit, PresentationClock::Clock::now() + std::chrono::milliseconds(20));
        if (m_parts.prefetch->waitForFrame(wanted, slice))
            return;
        std::lock_guard lock(m_mutex);
        if (interruptedLocked())
            return;
    }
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
            if (seek) {
                m_parts.cache->setFocus(*seek, rate > 0 ? 1 : -1);
                present(fetch(*seek, true));
            } else if (m_current == 0) {
                present(fetch(1, true));
            }
            if (rate != 0)
                awaitFirstFrames(rate);
            restartClock(m_current, rate);
            lock.lock();
            m_working = false;
            m_idle.notify_all();
            continue;
        }
        if (m_requestedRate == 0) {
            m_idle.notify_all();
            m_wake.wait(lock, [this] { return interruptedLocked(); });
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
    const qint64 end = direction > 0 ? m_index.frameCount() : 1;
    if (m_current == end) {
        reachEnd(lock, direction);
        return false;
    }
    qint64 next = m_current + direction * m_stride;
    if ((next - end) * direction > 0)
        next = end;
    const qint64 passedOver = std::abs(next - m_current) - 1;
    const double rate = m_requestedRate;
    lock.unlock();
    // Going forward frame k is due at its start, going backward at its end; it is
    // late once the next frame of the stride is due.
    const double length = m_index.frameDuration(next).seconds();
    const double due = m_index.timeOfFrame(next).seconds() + (direction > 0 ? 0.0 : length);
    const double lateAt = due + double(direction * m_stride) * length;
    const bool boundary = next == 1 || next == m_index.frameCount();
    VideoFramePtr frame = m_parts.cache->find(next);
    if (!frame && m_parts.prefetch->decodes())
        frame = m_parts.prefetch->waitForFrame(next, m_clock.wallTimeOf(lateAt));
    if (!frame && (boundary || !m_parts.prefetch->decodes()))
        frame = fetch(next, false);
    const bool late = !frame || (direction > 0 ? m_clock.now() >= lateAt : m_clock.now() <= lateAt);
    lock.lock();
    if (interruptedLocked() || rate != m_requestedRate)
        return false;
    if (late && !(boundary && frame)) {
        m_current = next;
        m_target = next;
        m_dropped += passedOver + 1;
        m_skipped += passedOver;
        if (std::abs(rate) > 1.0 && ++m_lateAtStride >= lateFramesPerStride && m_stride < longestStride) {
            ++m_stride;
            m_lateAtStride = 0;
            m_shownAtStride = 0;
        }
        lock.unlock();
        follow(next, rate);
        lock.lock();
        return false;
    }
    m_wake.wait_until(lock, m_clock.wallTimeOf(due), [this] { return interruptedLocked(); });
    if (interruptedLocked())
        return false;
    lock.unlock();
    present(frame);
    m_dropped += passedOver;
    m_skipped += passedOver;
    // A stride widened by a slow patch narrows again once decoding is measured faster.
    if (m_stride > 1 && ++m_shownAtStride >= shownBeforeNarrowing) {
        m_shownAtStride = 0;
        if (const qint64 wanted = strideFor(rate); wanted <= m_stride / 2)
            m_stride = wanted;
    }
    m_parts.cache->setFocus(next, direction);
    follow(next, rate);
    lock.lock();
    return true;
}

void VideoPlayback::reachEnd(std::unique_lock<std::mutex>& lock, int direction)
{
    const auto interrupted = [this] { return interruptedLocked(); };
    const qint64 restart = direction > 0 ? 1 : m_index.frameCount();
    if (m_loops) {
        const double rate = m_requestedRate;
        lock.unlock();
        // The lanes start on the frames after the loop point while the end is held.
        m_parts.cache->setFocus(restart, direction);
        fetch(restart, direction < 0);
        follow(restart, rate);
        lock.lock();
    }
    // The frame at the end is held for its duration before the movie loops or stops.
    const double end = direction > 0 ? m_index.duration().seconds() : 0.0;
    m_wake.wait_until(lock, m_clock.wallTimeOf(end), interrupted);
    if (interrupted())
        return;
    if (m_loops) {
        m_pendingSeek = restart;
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
