#pragma once

// Internal to the media engine: decodes one still file (a frame of a sequence) to
// a picture. The common frame formats go straight to their decoder as one packet
// (no demuxer, no probing), the common OpenEXR files to our own reader; others
// through the demuxer. One owner thread; the decoder is kept between files of
// the same format.
#include "ExrFrameDecoder.h"
#include "FfmpegHandles.h"

#include <QString>

class StillFileDecoder {
public:
    // The picture, or null with the reason in error.
    FrameHandle decode(const QString& path, QString* error);

private:
    FrameHandle decodeDirect(AVCodecID codec, const QString& path, QString* error);
    FrameHandle decodeDemuxed(const QString& path, QString* error);

    ExrFrameDecoder m_exr;
    CodecContextHandle m_context;
    AVCodecID m_codec = AV_CODEC_ID_NONE;
};
