/*
 * Decodes the files of a sequence on demand and ahead of time, with one pool of threads and
 * decoded frames per movie. readFrame notes the reader's position and stride, lets plan rebuild
 * the queue, then takes the frame from ready, waits for the thread decoding it, or decodes it on
 * its own thread. Workers take numbers from the queue and leave the results in ready. The pool's
 * mutex guards the queue, the frame maps, the readers and each reader's m_last and m_step, and is
 * let go only while decoding or waiting.
 */
#include "SequenceSource.h"

#include "VideoFrameData.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {
// Decoded frames held ahead of the ones shown, at most.
constexpr qsizetype sequenceLookAheadBytes = 640LL * 1024 * 1024;
// Larger jumps between requests are seeks, not play.
constexpr qint64 mostFollowedStride = 4;
}

struct SequenceSource::Pool {
    Pool(FrameSequence s, std::shared_ptr<const FrameIndex> i) : sequence(std::move(s)), index(std::move(i)) {}
    // quit is set under the lock so that a worker about to sleep cannot miss the wake-up. The
    // joins come after the lock is released, because workers need it to leave; they last until
    // decodes under way are finished.
    ~Pool()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers)
            worker.join();
    }

    // How many steps ahead to decode for a reader. With 8 workers, frames of 100 MiB give 640 /
    // 100 = 6, while frames of 10 MiB give 64, cut to 16. Until a first decode tells the frame
    // size, it is one per worker.
    qint64 lookAhead() const
    {
        if (workers.empty())
            return 0;
        const qint64 most = 2 * qint64(workers.size());
        if (frameBytes <= 0)
            return qint64(workers.size());
        return std::clamp<qint64>(sequenceLookAheadBytes / frameBytes, 1, most);
    }

    // Whether a reader will want the frame soon: just behind it or ahead of it in its direction.
    bool wanted(qint64 k) const
    {
        const qint64 ahead = lookAhead();
        return std::any_of(readers.begin(), readers.end(), [&](const SequenceSource* r) {
            // Distance is measured in the reader's direction. A reader at 10 with stride 2 and 4
            // steps ahead keeps frames 9 to 18; at stride -1 it keeps 11 down to 6.
            const qint64 distance = (k - r->m_last) * (r->m_step > 0 ? 1 : -1);
            return distance >= -1 && distance <= ahead * std::abs(r->m_step);
        });
    }

    // The latest requests win: the queue becomes the frames ahead of every reader, nearest first.
    void plan()
    {
        // The only place where decoded frames are dropped, so memory is freed when a reader asks
        // for a frame. A frame already handed out lives on through its shared pointer.
        for (auto it = ready.begin(); it != ready.end();)
            it = wanted(it->first) ? std::next(it) : ready.erase(it);
        queue.clear();
        const qint64 ahead = lookAhead();
        // Distance is the outer loop so that readers take turns: one at 10 going forwards and one
        // at 50 going backwards queue 11, 49, 12, 48. It starts at 1 because the reader gets its
        // current frame itself.
        for (qint64 i = 1; i <= ahead; ++i) {
            for (const SequenceSource* r : readers) {
                const qint64 next = r->m_last + i * r->m_step;
                // m_last is 0 until a source has asked for its first frame, so a source that was
                // only opened causes no decoding.
                if (r->m_last > 0 && next >= 1 && next <= index->frameCount() && !ready.count(next)
                    && !inFlight.count(next) && std::find(queue.begin(), queue.end(), next) == queue.end())
                    queue.push_back(next);
            }
        }
        if (!queue.empty())
            wake.notify_all();
    }

    VideoFramePtr produce(qint64 k, StillFileDecoder& decoder) const;
    VideoFramePtr decodeUnlocked(qint64 k, StillFileDecoder& decoder, std::unique_lock<std::mutex>& lock);
    VideoFramePtr markedCopy(const VideoFramePtr& previous, qint64 k) const;
    void work();

    const FrameSequence sequence;
    const std::shared_ptr<const FrameIndex> index;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<qint64> queue;
    // Frames being decoded right now, by a worker or a reader. They are neither queued nor started
    // again.
    std::set<qint64> inFlight;
    std::map<qint64, VideoFramePtr> ready;
    std::vector<const SequenceSource*> readers;
    // The largest frame decoded so far; it only grows, so the look-ahead is sized for the worst
    // case.
    qsizetype frameBytes = 0;
    bool quit = false;
    std::vector<std::thread> workers;
};

namespace {
// The pools of the movies open now, by their index (shared by a movie's sources).
std::shared_ptr<SequenceSource::Pool> poolFor(const FrameSequence& sequence,
                                              const std::shared_ptr<const FrameIndex>& index, int decoders,
                                              const std::function<void(SequenceSource::Pool&)>& start)
{
    // Never destroyed: sources may still close while the program exits.
    static auto* mutex = new std::mutex;
    // A live pool holds its index, so the address used as key cannot pass to another index
    // meanwhile. Weak pointers leave the sources as the owners, and the pool ends with the last of
    // them.
    static auto* pools = new std::map<const FrameIndex*, std::weak_ptr<SequenceSource::Pool>>;
    std::lock_guard lock(*mutex);
    for (auto it = pools->begin(); it != pools->end();)
        it = it->second.expired() ? pools->erase(it) : std::next(it);
    if (auto existing = (*pools)[index.get()].lock())
        return existing;
    auto pool = std::make_shared<SequenceSource::Pool>(sequence, index);
    for (int i = 0; i < decoders; ++i)
        start(*pool);
    (*pools)[index.get()] = pool;
    return pool;
}
}

SequenceSource::SequenceSource(FrameSequence sequence, std::shared_ptr<const FrameIndex> index, int decoders)
    : m_index(index)
{
    m_pool = poolFor(sequence, index, decoders, [](Pool& pool) {
        // The thread may keep a plain reference because ~Pool joins it. It sleeps at first, as the
        // queue stays empty until a source reads a frame.
        pool.workers.emplace_back([&pool] { pool.work(); });
    });
    std::lock_guard lock(m_pool->mutex);
    m_pool->readers.push_back(this);
}

SequenceSource::~SequenceSource()
{
    // The guard is released at the end of the body, before m_pool is; otherwise the last source
    // would destroy a mutex it still holds.
    std::lock_guard lock(m_pool->mutex);
    auto& readers = m_pool->readers;
    readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
}

VideoFramePtr SequenceSource::readFrame(qint64 k)
{
    if (m_index->isEmpty())
        return {};
    // Requests outside the movie give its first or last frame.
    k = std::clamp<qint64>(k, 1, m_index->frameCount());
    Pool& pool = *m_pool;
    std::unique_lock lock(pool.mutex);
    // Late playback skips frames: the look-ahead follows the reader's stride.
    if (const qint64 step = k - m_last; step != 0 && std::abs(step) <= mostFollowedStride)
        m_step = step;
    // Must be set before plan, which works from the new position.
    m_last = k;
    pool.plan();
    // Waking up does not mean the frame is there: its decode may have failed, or another frame may
    // have finished. So both checks run again, and the reader decodes it itself if nobody else is
    // doing so.
    for (;;) {
        if (auto it = pool.ready.find(k); it != pool.ready.end())
            return it->second;
        if (!pool.inFlight.count(k))
            break;
        pool.done.wait(lock);
    }
    VideoFramePtr frame = pool.decodeUnlocked(k, m_ownDecoder, lock);
    // Kept for the movie's other sources. A failure is not stored, so the next request tries
    // again.
    if (frame)
        pool.ready[k] = frame;
    // Needed after a failure too, or readers waiting for this frame would sleep on.
    pool.done.notify_all();
    return frame;
}

void SequenceSource::Pool::work()
{
    StillFileDecoder decoder;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || !queue.empty(); });
        if (quit)
            return;
        const qint64 k = queue.front();
        queue.pop_front();
        // A reader can start on a queued frame after the plan was made, when it was queued for
        // another reader.
        if (ready.count(k) || inFlight.count(k))
            continue;
        VideoFramePtr frame = decodeUnlocked(k, decoder, lock);
        // The readers may have moved away during the decode; the frame is then dropped instead of
        // taking up memory.
        if (frame && wanted(k))
            ready[k] = std::move(frame);
        done.notify_all();
    }
}

// Called with the lock held, which it lets go while decoding; the frame is in
// flight meanwhile, so no one else decodes it.
VideoFramePtr SequenceSource::Pool::decodeUnlocked(qint64 k, StillFileDecoder& decoder,
                                                   std::unique_lock<std::mutex>& lock)
{
    inFlight.insert(k);
    lock.unlock();
    VideoFramePtr frame = produce(k, decoder);
    lock.lock();
    inFlight.erase(k);
    if (frame)
        frameBytes = std::max(frameBytes, frame->byteSize());
    return frame;
}

VideoFramePtr SequenceSource::Pool::produce(qint64 k, StillFileDecoder& decoder) const
{
    const qint64 number = sequence.first() + k - 1;
    // Finds the last file at or before the wanted number, which needs the list sorted. With files
    // 1001, 1002 and 1005, frame 4 is number 1004, so 1002 is decoded and marked as missing.
    const auto present = std::upper_bound(sequence.frames.begin(), sequence.frames.end(), number);
    if (present == sequence.frames.begin())
        return {};
    const qint64 shown = *std::prev(present);
    FrameHandle picture = decoder.decode(sequence.filePath(shown), nullptr);
    if (!picture)
        return {};
    // Gets the requested number and time even when the picture is from an earlier file.
    const VideoFramePtr frame = makeVideoFrame(picture.get(), k, index->timeOfFrame(k));
    return shown == number ? frame : markedCopy(frame, k);
}

VideoFramePtr SequenceSource::Pool::markedCopy(const VideoFramePtr& previous, qint64 k) const
{
    if (!previous)
        return {};
    QImage image = previous->toImage().convertToFormat(QImage::Format_RGB888);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is made into a frame.
        QPainter painter(&image);
        const int edge = std::max(2, image.height() / 60);
        painter.setPen(QPen(QColor(230, 40, 40), edge));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so moving it in by half its width keeps the whole
        // stroke visible. At 1080 lines the edge is 18 and the inset 9.
        painter.drawRect(QRectF(image.rect()).adjusted(edge / 2.0, edge / 2.0, -edge / 2.0, -edge / 2.0));
        painter.drawLine(QPointF(0, 0), QPointF(image.width(), image.height()));
        painter.drawLine(QPointF(image.width(), 0), QPointF(0, image.height()));
        // Text needs fonts, which only a GUI application has (not trtool).
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(std::max(8, image.height() / 14));
            painter.setFont(font);
            const QString text = QStringLiteral("MISSING FRAME %1").arg(sequence.first() + k - 1);
            const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-edge, -edge, edge, edge);
            const QRect placed(QPoint(2 * edge, 2 * edge), box.size());
            painter.fillRect(placed, QColor(230, 40, 40));
            painter.setPen(Qt::white);
            painter.drawText(placed, Qt::AlignCenter, text);
        }
    }
    const VideoFramePtr drawn = makeVideoFrame(image, k, index->timeOfFrame(k));
    if (!drawn)
        return {};
    // The drawn frame is const, so the missing flag goes on a new frame built around a clone of
    // its picture.
    auto data = std::make_unique<VideoFrame::Data>();
    data->frame.reset(av_frame_clone(drawn->data().frame.get()));
    data->number = k;
    data->time = drawn->time();
    data->missing = true;
    return std::make_shared<const VideoFrame>(std::move(data));
}
