/*
 * Decodes one movie file on a worker thread and hands its frames to the owner through signals.
 * request() only notes the wanted frame and wakes the worker. run() opens the file, posts opened
 * or failed, then loops: it sends the wanted frame if that is cached and unsent, else decodes the
 * frame nextToDecode() picks, else sleeps. The mutex guards the state both threads share and is
 * released while decoding, so request() need not wait for a decode to end.
 */
#include "CompareDecoder.h"

#include "platform/media/FrameGrabber.h"

#include <QMetaObject>

#include <cstdlib>

CompareDecoder::CompareDecoder(const QString& path, SoundSource sound)
{
    qRegisterMetaType<VideoFramePtr>("VideoFramePtr");
    m_thread = std::thread([this, path, sound = std::move(sound)] { run(path, sound); });
}

CompareDecoder::~CompareDecoder()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The worker uses members of this object, so it must have ended before they are destroyed; a
    // decode already under way is finished first.
    m_thread.join();
}

void CompareDecoder::request(qint64 frame, int direction)
{
    VideoFramePtr cached;
    {
        std::lock_guard lock(m_mutex);
        m_wanted = frame;
        m_direction = direction < 0 ? -1 : 1;
        const auto found = m_cache.find(frame);
        m_wantedSent = found != m_cache.end();
        if (m_wantedSent)
            cached = found->second;
    }
    m_wake.notify_all();
    if (cached)
        emit frameReady(frame, cached);
}

bool CompareDecoder::nextToDecode(qint64* frame)
{
    if (m_wanted <= 0 || m_frameCount <= 0)
        return false;
    // Wanted 10 in direction 1 tries 10 to 18 and takes the first one not cached; wanted 3 in
    // direction -1 tries 3, 2, 1 and stops at 0.
    for (qint64 step = 0; step <= aheadFrames; ++step) {
        const qint64 candidate = m_wanted + step * m_direction;
        if (candidate < 1 || candidate > m_frameCount)
            break;
        if (!m_cache.count(candidate)) {
            *frame = candidate;
            return true;
        }
    }
    return false;
}

void CompareDecoder::run(const QString& path, const SoundSource& sound)
{
    QString error;
    std::unique_ptr<FrameGrabber> grabber = FrameGrabber::open(path, &error, 2);
    if (!grabber || grabber->index().isEmpty()) {
        const QString reason = grabber ? QStringLiteral("it has no video frames") : error;
        QMetaObject::invokeMethod(this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
        return;
    }
    const qint64 count = grabber->index().frameCount();
    const double seconds = grabber->index().duration().seconds();
    const double fps = seconds > 0 ? double(count) / seconds : 0.0;
    QList<SoundTrack> tracks;
    if (!sound.path.isEmpty())
        tracks = SoundTracks::ofFile(sound.path, nullptr).value_or(QList<SoundTrack>());
    if (sound.fromFirstFrame) {
        const double origin = grabber->index().secondsOfTicks(grabber->index().originTicks());
        for (SoundTrack& track : tracks)
            track.originSeconds = origin;
    }
    {
        std::lock_guard lock(m_mutex);
        // Set before opened is posted, so a request made in answer to it finds the count; a frame
        // requested earlier is still in m_wanted and is served now.
        m_frameCount = count;
    }
    QMetaObject::invokeMethod(this, [this, count, fps, tracks] { emit opened(count, fps, tracks); }, Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        qint64 frame = 0;
        if (!m_wantedSent && m_wanted > 0 && m_cache.count(m_wanted)) {
            const qint64 wanted = m_wanted;
            const VideoFramePtr picture = m_cache[wanted];
            m_wantedSent = true;
            QMetaObject::invokeMethod(this, [this, wanted, picture] { emit frameReady(wanted, picture); },
                                      Qt::QueuedConnection);
            continue;
        }
        if (!nextToDecode(&frame)) {
            m_wake.wait(lock);
            continue;
        }
        lock.unlock();
        // request() may change m_wanted during this unlocked call, so the clean-up below measures
        // distances from the newest wanted frame.
        const VideoFramePtr picture = grabber->frame(frame);
        lock.lock();
        // Only the frames about the one wanted now are worth keeping.
        for (auto it = m_cache.begin(); it != m_cache.end();)
            it = std::abs(it->first - m_wanted) > aheadFrames ? m_cache.erase(it) : std::next(it);
        // A frame that cannot be decoded is kept as none, shown as none and not tried again.
        m_cache[frame] = picture;
    }
}
