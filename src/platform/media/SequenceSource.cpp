#include "SequenceSource.h"

#include "VideoFrameData.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {
// Decoded frames held ahead of the one shown, at most.
constexpr qsizetype sequenceLookAheadBytes = 640LL * 1024 * 1024;
}

SequenceSource::SequenceSource(FrameSequence sequence, std::shared_ptr<const FrameIndex> index, int decoders)
    : m_sequence(std::move(sequence)), m_index(std::move(index))
{
    for (int i = 0; i < decoders; ++i)
        m_workers.emplace_back([this] { work(); });
}

SequenceSource::~SequenceSource()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

VideoFramePtr SequenceSource::readFrame(qint64 k)
{
    if (m_index->isEmpty())
        return {};
    k = std::clamp<qint64>(k, 1, m_index->frameCount());
    std::unique_lock lock(m_mutex);
    if (k == m_last + 1)
        m_direction = 1;
    else if (k == m_last - 1)
        m_direction = -1;
    m_last = k;
    plan(k);
    for (;;) {
        if (auto it = m_ready.find(k); it != m_ready.end())
            return it->second;
        if (!m_inFlight.count(k))
            break;
        m_done.wait(lock);
    }
    m_inFlight.insert(k);
    lock.unlock();
    VideoFramePtr frame = produce(k, m_ownDecoder);
    lock.lock();
    m_inFlight.erase(k);
    if (frame) {
        m_frameBytes = std::max(m_frameBytes, frame->byteSize());
        m_ready[k] = frame;
    }
    m_done.notify_all();
    return frame;
}

qint64 SequenceSource::lookAhead() const
{
    if (m_workers.empty())
        return 0;
    const qint64 most = 2 * qint64(m_workers.size());
    if (m_frameBytes <= 0)
        return qint64(m_workers.size());
    return std::clamp<qint64>(sequenceLookAheadBytes / m_frameBytes, 1, most);
}

bool SequenceSource::wanted(qint64 k) const
{
    const qint64 ahead = (k - m_last) * m_direction;
    return ahead >= -1 && ahead <= lookAhead();
}

// The latest request wins: the queue becomes the frames ahead of it, nearest first.
void SequenceSource::plan(qint64 k)
{
    for (auto it = m_ready.begin(); it != m_ready.end();)
        it = wanted(it->first) ? std::next(it) : m_ready.erase(it);
    m_queue.clear();
    const qint64 ahead = lookAhead();
    for (qint64 i = 1; i <= ahead; ++i) {
        const qint64 next = k + i * m_direction;
        if (next < 1 || next > m_index->frameCount())
            break;
        if (!m_ready.count(next) && !m_inFlight.count(next))
            m_queue.push_back(next);
    }
    if (!m_queue.empty())
        m_wake.notify_all();
}

void SequenceSource::work()
{
    StillFileDecoder decoder;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_quit)
            return;
        const qint64 k = m_queue.front();
        m_queue.pop_front();
        if (m_ready.count(k) || m_inFlight.count(k))
            continue;
        m_inFlight.insert(k);
        lock.unlock();
        VideoFramePtr frame = produce(k, decoder);
        lock.lock();
        m_inFlight.erase(k);
        if (frame) {
            m_frameBytes = std::max(m_frameBytes, frame->byteSize());
            if (wanted(k))
                m_ready[k] = std::move(frame);
        }
        m_done.notify_all();
    }
}

VideoFramePtr SequenceSource::produce(qint64 k, StillFileDecoder& decoder)
{
    const qint64 number = m_sequence.first() + k - 1;
    const auto present = std::upper_bound(m_sequence.frames.begin(), m_sequence.frames.end(), number);
    if (present == m_sequence.frames.begin())
        return {};
    const qint64 shown = *std::prev(present);
    FrameHandle picture = decoder.decode(m_sequence.filePath(shown), nullptr);
    if (!picture)
        return {};
    if (shown == number)
        return makeVideoFrame(picture.get(), k, m_index->timeOfFrame(k));
    m_missingRead.fetch_add(1);
    return markedCopy(makeVideoFrame(picture.get(), k, m_index->timeOfFrame(k)), k);
}

VideoFramePtr SequenceSource::markedCopy(const VideoFramePtr& previous, qint64 k) const
{
    if (!previous)
        return {};
    QImage image = previous->toImage().convertToFormat(QImage::Format_RGB888);
    {
        QPainter painter(&image);
        const int edge = std::max(2, image.height() / 60);
        painter.setPen(QPen(QColor(230, 40, 40), edge));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(image.rect()).adjusted(edge / 2.0, edge / 2.0, -edge / 2.0, -edge / 2.0));
        painter.drawLine(QPointF(0, 0), QPointF(image.width(), image.height()));
        painter.drawLine(QPointF(image.width(), 0), QPointF(0, image.height()));
        // Text needs fonts, which only a GUI application has (not trtool).
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(std::max(8, image.height() / 14));
            painter.setFont(font);
            const QString text = QStringLiteral("MISSING FRAME %1").arg(m_sequence.first() + k - 1);
            const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-edge, -edge, edge, edge);
            const QRect placed(QPoint(2 * edge, 2 * edge), box.size());
            painter.fillRect(placed, QColor(230, 40, 40));
            painter.setPen(Qt::white);
            painter.drawText(placed, Qt::AlignCenter, text);
        }
    }
    const VideoFramePtr drawn = makeVideoFrame(image, k, m_index->timeOfFrame(k));
    if (!drawn)
        return {};
    auto data = std::make_unique<VideoFrame::Data>();
    data->frame.reset(av_frame_clone(drawn->data().frame.get()));
    data->number = k;
    data->time = drawn->time();
    data->missing = true;
    return std::make_shared<const VideoFrame>(std::move(data));
}
