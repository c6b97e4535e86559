#pragma once

#include "AudioOutput.h"

// Takes every sample and plays nothing: machines without an audio device, and
// tests. Not a clock source, so a movie with it follows the system clock.
class NullAudioOutput final : public AudioOutput {
public:
    bool start(int, int) override { return true; }
    void stop() override {}
    qint64 write(const float*, qint64 frameCount) override { return frameCount; }
    qint64 playedFrames() const override { return 0; }
    bool isClockSource() const override { return false; }
    void setGain(float) override {}
};
