/*
 * Audio samples pass through a fixed circular buffer: push appends behind the queued ones, and
 * readData takes from the front. One mutex covers both, so m_head and m_size change together.
 * Neither side waits for the other: a full queue shortens the push, and a short one is padded with
 * silence.
 */
#include "AudioRingDevice.h"

#include <cstring>

AudioRingDevice::AudioRingDevice(int channelCount, qint64 capacityFrames)
    : m_channels(std::max(channelCount, 1)), m_buffer(size_t(capacityFrames) * size_t(m_channels))
{
}

qint64 AudioRingDevice::push(const float* samples, qint64 frames)
{
    std::lock_guard lock(m_mutex);
    const size_t room = (m_buffer.size() - m_size) / size_t(m_channels);
    // With room for 100 stereo frames, a push of 150 stores 200 floats and returns 100; the caller
    // keeps the other 50.
    const size_t count = std::min(size_t(frames), room) * size_t(m_channels);
    for (size_t i = 0; i < count; ++i)
        m_buffer[(m_head + m_size + i) % m_buffer.size()] = samples[i];
    m_size += count;
    return qint64(count / size_t(m_channels));
}

qint64 AudioRingDevice::bytesAvailable() const
{
    std::lock_guard lock(m_mutex);
    return qint64(m_size * sizeof(float)) + QIODevice::bytesAvailable();
}

qint64 AudioRingDevice::readData(char* data, qint64 maxSize)
{
    std::lock_guard lock(m_mutex);
    const size_t wanted = size_t(maxSize) / sizeof(float) / size_t(m_channels) * size_t(m_channels);
    const size_t count = std::min(wanted, m_size);
    auto* out = reinterpret_cast<float*>(data);
    for (size_t i = 0; i < count; ++i)
        out[i] = m_buffer[(m_head + i) % m_buffer.size()];
    std::memset(out + count, 0, (wanted - count) * sizeof(float));
    m_head = (m_head + count) % m_buffer.size();
    m_size -= count;
    // Counts real frames only, so padded silence does not advance it.
    m_consumed += qint64(count / size_t(m_channels));
    return qint64(wanted * sizeof(float));
}
