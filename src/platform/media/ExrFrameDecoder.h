#pragma once

// Internal to the media engine: reads the OpenEXR files plates come as itself:
// one part of scanlines, uncompressed or RLE, ZIPS, ZIP or PIZ compressed, with
// the channels R, G, B (and A) or Y in half or float. Its picture is the one
// FFmpeg's decoder gives for the file (planar 32-bit float, or grey), so nothing
// after it can tell them apart. It is faster: libdeflate inflates ZIP blocks,
// and PIZ blocks are widened through each block's own small table of values.
// Other files are left to FFmpeg.
#include "ExrPiz.h"
#include "ExrZip.h"
#include "FfmpegHandles.h"

#include <QString>

#include <vector>

struct ExrHeader;

class ExrFrameDecoder {
public:
    ExrFrameDecoder() = default;
    ~ExrFrameDecoder();
    ExrFrameDecoder(const ExrFrameDecoder&) = delete;
    ExrFrameDecoder& operator=(const ExrFrameDecoder&) = delete;

    // The picture of a whole file's bytes. Null with handled false for a file
    // left to FFmpeg; null with handled true and the reason in error for a
    // damaged one.
    FrameHandle decode(const uchar* file, qsizetype size, bool* handled, QString* error);

private:
    struct Layout;
    bool decodeChunk(const uchar* file, qsizetype size, const ExrHeader& header, const Layout& layout,
                     qint64 offset, AVFrame* picture, std::vector<bool>& filled);
    AVBufferRef* planeBuffer(std::size_t bytes);

    ExrZipDecoder m_zip;
    ExrPizDecoder m_piz;
    std::vector<uchar> m_block;
    std::vector<float> m_blockValues;  // a PIZ block's halves widened, by index
    std::vector<ExrPizDecoder::Channel> m_pizChannels;  // kept so blocks do not allocate
    AVBufferPool* m_pool = nullptr;
    std::size_t m_poolBytes = 0;
};
