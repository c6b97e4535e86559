/*
 * Runs one thread that turns seek and rate requests into presented frames. Callers only store a
 * request under m_mutex and signal m_wake; run() takes it, shows the frame sought, restarts the
 * clock there and then plays frame by frame until the next request. Decoding, presenting and the
 * end callback happen with the mutex released, so each step checks for new requests after locking
 * again. Frames come from the cache first, then the prefetch worker, then the source.
 */
#include "VideoPlayback.h"

#include "AudioPlayer.h"
#include "FrameCache.h"
#include "FrameSink.h"
#include "PrefetchWorker.h"

namespace {
// Forward play decodes this many frames ahead of the one due while it waits, so
// a slow frame now and then is absorbed instead of dropped.
constexpr qint64 readAheadFrames = 8;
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
    // Decoding a frame passes through its GOP anyway. With a key frame at 13 and frame 20 wanted,
    // keepGop offers 13 to 19 to the cache on the way, leaving out those already there or not
    // worth keeping.
    const qint64 first = keepGop && !m_index.isIntraOnly() ? m_index.keyFrameAtOrBefore(frame) : frame;
    VideoFramePtr wanted;
    for (qint64 k = first; k <= frame; ++k) {
        if (k < frame && (m_parts.cache->contains(k) || !m_parts.cache->wouldKeep(k)))
            continue;
        VideoFramePtr decoded = decode(k);
        m_parts.cache->insert(decoded);
        if (k == frame)
            wanted = std::move(decoded);
    }
    return wanted;
}

VideoFramePtr VideoPlayback::decode(qint64 frame)
{
    const auto start = PresentationClock::Clock::now();
    VideoFramePtr decoded = m_parts.source->readFrame(frame);
    const std::chrono::duration<double> took = PresentationClock::Clock::now() - start;
    // Follows slow frames at once and forgets them slowly: after a 40 ms frame, a 10 ms one lowers
    // the estimate only to 38 ms.
    m_decodeSeconds = std::max(took.count(), m_decodeSeconds * 0.95);
    return decoded;
}

qint64 VideoPlayback::frameToReadAhead(qint64 shown, PresentationClock::Clock::time_point deadline) const
{
    const qint64 last = std::min(shown + readAheadFrames, m_index.frameCount());
    const auto ready = PresentationClock::Clock::now()
        + std::chrono::duration_cast<PresentationClock::Clock::duration>(std::chrono::duration<double>(m_decodeSeconds));
    // If a decode as slow as the recent peak would run past the deadline, nothing is read ahead.
    // Frame numbers start at 1, so 0 can mean none.
    if (ready >= deadline)
        return 0;
    for (qint64 k = shown + 1; k <= last; ++k) {
        // Only the first gap counts: if the cache would not keep that frame, reading ahead stops
        // instead of skipping over it.
        if (!m_parts.cache->contains(k))
            return m_parts.cache->wouldKeep(k) ? k : 0;
    }
    return 0;
}

void VideoPlayback::present(const VideoFramePtr& frame)
{
    if (!frame)
        return;
    m_current = frame->frameNumber();
    {
        std::lock_guard lock(m_mutex);
        // A seek that arrived meanwhile has already set m_target to its own frame, which must not
        // be overwritten.
        if (!m_pendingSeek)
            m_target = m_current;
    }
    if (m_parts.sink)
        m_parts.sink->presentFrame(frame);
}

void VideoPlayback::restartClock(qint64 fromFrame, double rate)
{
    // Stopped, the cache keeps what backward steps need: forward steps decode on.
    m_parts.cache->setFocus(fromFrame, rate > 0 ? 1 : -1);
    // Reverse play starts at the end of the frame shown, so the one before comes after one frame.
    const qint64 anchorFrame = rate < 0 ? std::min(fromFrame + 1, m_index.frameCount() + 1) : fromFrame;
    // The frame after the last has no start time, so the duration stands in: reverse play from
    // frame 100 of 100 anchors at the end of the movie.
    const double seconds = anchorFrame > m_index.frameCount() ? m_index.duration().seconds()
                                                              : m_index.timeOfFrame(anchorFrame).seconds();
    const quint64 generation = m_clock.start(seconds, rate);
    if (m_audio) {
        // Sound plays only at exactly normal speed; any other rate, including 0 and reverse, stops
        // it.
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
            // Taken and cleared under the lock, so a request made during the work below is seen as
            // new on the next pass.
            const std::optional<qint64> seek = std::exchange(m_pendingSeek, std::nullopt);
            m_rateChanged = false;
            const double rate = m_requestedRate;
            m_working = true;
            lock.unlock();
            if (seek) {
                m_parts.cache->setFocus(*seek, rate > 0 ? 1 : -1);
                present(fetch(*seek, true));
            } else if (m_current == 0) {
                // Frame 0 means nothing has been shown yet, so a first rate request brings up
                // frame 1.
                present(fetch(1, true));
            }
            restartClock(m_current, rate);
            // Prepares for backward steps while stopped. In reverse play restartClock() has
            // already asked for these frames.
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
    const VideoFramePtr frame = fetch(next, direction < 0);
    if (direction < 0)
        m_parts.prefetch->prefetchBefore(next);
    // Going forward frame k is due at its start, going backward at its end.
    const double due = direction > 0 ? m_index.timeOfFrame(next).seconds()
                                     : m_index.timeOfFrame(next).seconds() + m_index.frameDuration(next).seconds();
    // At 25 fps frame 11 covers 0.40 to 0.44 s. Forward it is due at 0.40 and late from 0.44;
    // backward it is due at 0.44 and late from 0.40.
    const double after = direction > 0 ? due + m_index.frameDuration(next).seconds()
                                       : m_index.timeOfFrame(next).seconds();
    const bool late = direction > 0 ? m_clock.now() >= after : m_clock.now() <= after;
    lock.lock();
    const auto interrupted = [this] { return m_quit || m_pendingSeek || m_rateChanged; };
    if (interrupted() || rate != m_requestedRate)
        return false;
    const bool boundary = next == 1 || next == m_index.frameCount();
    // A late frame is passed over without being presented, but the first and last frames are shown
    // even when late.
    if (late && !boundary) {
        m_current = next;
        m_target = next;
        ++m_dropped;
        return false;
    }
    // Each pass decodes at most one frame ahead, then works out the remaining time again. Once
    // nothing more fits or is needed, it sleeps until the frame is due or a request arrives.
    for (;;) {
        const auto dueAt = m_clock.wallTimeOf(due);
        const qint64 ahead = direction > 0 ? frameToReadAhead(next, dueAt) : 0;
        if (ahead == 0) {
            m_wake.wait_until(lock, dueAt, interrupted);
            break;
        }
        lock.unlock();
        m_parts.cache->insert(decode(ahead));
        lock.lock();
        if (interrupted())
            return false;
    }
    if (interrupted())
        return false;
    // present() locks the same non-recursive mutex, so it has to be free here.
    lock.unlock();
    present(frame);
    m_parts.cache->setFocus(next, direction);
    lock.lock();
    return true;
}

void VideoPlayback::reachEnd(std::unique_lock<std::mutex>& lock, int direction)
{
    const auto interrupted = [this] { return m_quit || m_pendingSeek || m_rateChanged; };
    const qint64 restart = direction > 0 ? 1 : m_index.frameCount();
    if (m_loops) {
        lock.unlock();
        // Fetches the first frame of the next round while the end frame is still being held.
        fetch(restart, direction < 0);
        lock.lock();
    }
    // The frame at the end is held for its duration before the movie loops or stops.
    const double end = direction > 0 ? m_index.duration().seconds() : 0.0;
    m_wake.wait_until(lock, m_clock.wallTimeOf(end), interrupted);
    if (interrupted())
        return;
    if (m_loops) {
        // Looping goes through the normal seek path, so run() presents the frame and restarts the
        // clock and sound.
        m_pendingSeek = restart;
        return;
    }
    m_requestedRate = 0;
    m_rate = 0;
    // Makes run() restart the clock at rate 0, which also stops the sound.
    m_rateChanged = true;
    if (direction > 0 && m_parts.reachedEnd) {
        // Unlocked so that the callback may call showFrame() or setRate(). It must not call
        // waitUntilIdle(), since this thread is the one that would clear the pending rate change.
        lock.unlock();
        m_parts.reachedEnd();
        lock.lock();
    }
}
