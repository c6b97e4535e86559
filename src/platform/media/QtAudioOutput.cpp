/*
 * Passes samples from the writing thread to a Qt sink through a bounded ring. start() and stop()
 * swap the ring at once and queue the sink's own changes to this object's thread. m_ring is
 * therefore accessed atomically, while m_sink and m_sinkRing stay on that one thread.
 */
#include "QtAudioOutput.h"

#include "AudioRingDevice.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
// Bounds the queued sound: at 48000 Hz the ring holds 12000 frames.
constexpr double queueSeconds = 0.25;
}

QtAudioOutput::QtAudioOutput(QObject* parent) : QObject(parent) {}

QtAudioOutput::~QtAudioOutput()
{
    stopSink();
}

bool QtAudioOutput::available()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool QtAudioOutput::start(int sampleRate, int channelCount)
{
    auto ring = std::make_shared<AudioRingDevice>(channelCount, qint64(sampleRate * queueSeconds));
    // Published before the sink exists, so write() can fill the ring right away.
    std::atomic_store(&m_ring, ring);
    QMetaObject::invokeMethod(this, [this, sampleRate, channelCount] { startSink(sampleRate, channelCount); },
                              Qt::QueuedConnection);
    return available();
}

void QtAudioOutput::stop()
{
    std::atomic_store(&m_ring, std::shared_ptr<AudioRingDevice>());
    QMetaObject::invokeMethod(this, [this] { stopSink(); }, Qt::QueuedConnection);
}

qint64 QtAudioOutput::write(const float* samples, qint64 frameCount)
{
    const std::shared_ptr<AudioRingDevice> ring = std::atomic_load(&m_ring);
    // With no ring, samples are reported as taken and dropped, so a writer is not held up after
    // stop().
    return ring ? ring->push(samples, frameCount) : frameCount;
}

qint64 QtAudioOutput::playedFrames() const
{
    const std::shared_ptr<AudioRingDevice> ring = std::atomic_load(&m_ring);
    return ring ? ring->consumedFrames() : 0;
}

void QtAudioOutput::setGain(float gain)
{
    // Kept for a sink created later; the queued call reads the newest value when it runs.
    m_gain = gain;
    QMetaObject::invokeMethod(this, [this] {
        if (m_sink)
            m_sink->setVolume(m_gain.load());
    }, Qt::QueuedConnection);
}

void QtAudioOutput::startSink(int sampleRate, int channelCount)
{
    stopSink();
    const std::shared_ptr<AudioRingDevice> ring = std::atomic_load(&m_ring);
    // stop() may have come before this queued call ran; then no sink is made.
    if (!ring)
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channelCount);
    format.setSampleFormat(QAudioFormat::Float);
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    m_sink->setVolume(m_gain.load());
    // Keeps the ring alive while the sink pulls from it, even after stop() has cleared m_ring.
    m_sinkRing = ring;
    m_sinkRing->open(QIODevice::ReadOnly);
    m_sink->start(m_sinkRing.get());
}

void QtAudioOutput::stopSink()
{
    if (!m_sink)
        return;
    // The sink is stopped and deleted before the ring it reads from is released.
    m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
    m_sinkRing.reset();
}
