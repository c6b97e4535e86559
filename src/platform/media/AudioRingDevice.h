#pragma once

#include <QIODevice>

#include <atomic>
#include <mutex>
#include <vector>

// Internal to the media engine: a bounded queue of float frames that a
// QAudioSink pulls from. write() from any thread; readData from the sink's
// thread. Underruns play silence.
class AudioRingDevice final : public QIODevice {
public:
    AudioRingDevice(int channelCount, qint64 capacityFrames);

    qint64 push(const float* samples, qint64 frames);
    qint64 consumedFrames() const { return m_consumed.load(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const int m_channels;
    std::vector<float> m_buffer;
    mutable std::mutex m_mutex;
    size_t m_head = 0;
    size_t m_size = 0;
    std::atomic<qint64> m_consumed{0};
};
