#pragma once

#include "FfmpegHandles.h"

#include <QString>

#include <vector>

struct SwrContext;

// Internal to the media engine: encodes interleaved float frames into a new
// audio stream of an output file (16-bit PCM, AAC, ...), in the encoder's
// frame size, with timestamps counted from 0 in samples.
class SoundEncoder {
public:
    ~SoundEncoder();
    // Adds the stream to the output (before its header is written).
    bool open(AVFormatContext* output, AVCodecID codec, int sampleRate, int channels, QString* error);
    bool write(const float* samples, qint64 frames, QString* error);
    // Encodes what is left and drains the encoder.
    bool finish(QString* error);

private:
    bool encodeFrame(int frames, QString* error);
    bool drain(QString* error);

    AVFormatContext* m_output = nullptr;
    AVStream* m_stream = nullptr;
    CodecContextHandle m_encoder;
    SwrContext* m_converter = nullptr;
    FrameHandle m_frame;
    PacketHandle m_packet;
    std::vector<float> m_pending;
    int m_channels = 0;
    int m_frameSize = 0;
    qint64 m_samplesSent = 0;
};
