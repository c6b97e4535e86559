#pragma once

#include <QtGlobal>

// Where a movie's sound goes: interleaved 32-bit float samples. All calls come
// from the movie's audio thread. An output that is a clock source reports how
// many frames have been heard, and the movie then follows it at rate +1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts (or restarts) playing at that format with nothing queued; false when
    // the device refuses it.
    virtual bool start(int sampleRate, int channelCount) = 0;
    // Stops and drops what is queued.
    virtual void stop() = 0;
    // Queues up to frameCount frames; returns how many were taken (0 when full).
    virtual qint64 write(const float* samples, qint64 frameCount) = 0;
    // Frames heard since start.
    virtual qint64 playedFrames() const = 0;
    virtual bool isClockSource() const = 0;
    virtual void setGain(float gain) = 0;
};
