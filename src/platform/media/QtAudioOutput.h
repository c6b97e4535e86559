#pragma once

#include "AudioOutput.h"

#include <QObject>

#include <atomic>
#include <memory>

class QAudioSink;
class AudioRingDevice;

// Sound through Qt Multimedia's QAudioSink in pull mode. Construct on a thread
// with an event loop (the main thread): the sink lives there and pulls from a
// bounded queue; the AudioOutput calls come from the movie's audio thread and
// reach the sink by queued calls. A clock source: playedFrames counts what the
// sink has taken. available() is false on machines without an output device;
// use a NullAudioOutput there.
class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject* parent = nullptr);
    ~QtAudioOutput() override;

    static bool available();

    bool start(int sampleRate, int channelCount) override;
    void stop() override;
    qint64 write(const float* samples, qint64 frameCount) override;
    qint64 playedFrames() const override;
    bool isClockSource() const override { return true; }
    void setGain(float gain) override;

private:
    void startSink(int sampleRate, int channelCount);
    void stopSink();

    std::shared_ptr<AudioRingDevice> m_ring;
    QAudioSink* m_sink = nullptr;  // owned, lives on this object's thread
    std::shared_ptr<AudioRingDevice> m_sinkRing;  // what the sink pulls from; this object's thread only
    std::atomic<float> m_gain{1.0f};
};
