#pragma once

#include "MovieSound.h"

#include <QString>

#include <memory>
#include <vector>

// Internal to the media engine: a movie's sound as one stream of interleaved
// float frames from movie time 0 to the movie's end. Every track is decoded by
// a demuxer and decoder of its own, resampled to the rate of the first track
// and the widest track's channel count, placed by its timestamps (silence
// before it starts and after it ends) and summed. One thread at a time.
class SoundMixer {
public:
    // maxChannels 0 keeps every channel. Null (with the reason) when no track can be decoded.
    static std::unique_ptr<SoundMixer> open(const MovieSound& sound, int maxChannels, QString* error);
    ~SoundMixer();

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channels; }
    // The number of frames from movie time 0 to the movie's end.
    qint64 frameCount() const { return m_frameCount; }
    qint64 position() const { return m_position; }

    // The next read starts at the frame of that movie time.
    void seek(double movieSeconds);
    // Up to maxFrames frames from the position into out; 0 at the movie's end.
    qint64 read(float* out, qint64 maxFrames);

private:
    struct Track;
    SoundMixer() = default;

    std::vector<std::unique_ptr<Track>> m_tracks;
    int m_sampleRate = 0;
    int m_channels = 0;
    qint64 m_frameCount = 0;
    qint64 m_position = 0;
};
