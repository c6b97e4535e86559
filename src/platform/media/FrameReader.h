#pragma once

#include "FfmpegHandles.h"
#include "FrameSource.h"

#include <memory>

class PicturePool;

// Internal to the media engine: exact frames from one video stream, with its own
// demuxer and decoder. Not thread-safe; one owner thread.
//
// Frame k is decoded on from the current position when the decoder is already
// in k's GOP before k; otherwise the reader flushes, seeks back to the key frame
// at or before k (to its byte offset in a transport stream), feeds every packet
// (cut ones too, the decoder needs them as references) and matches decoded
// frames to the index by best-effort timestamp.
// When the first frame out is already past k it seeks one GOP earlier.
class FrameReader final : public FrameSource {
public:
    static std::unique_ptr<FrameReader> open(const QString& path, std::shared_ptr<const FrameIndex> index,
                                             int decoderThreads, QString* error, PicturePool* pictures = nullptr);

    const FrameIndex& index() const override { return *m_index; }
    VideoFramePtr readFrame(qint64 k) override;

    // Decoded frames whose timestamp was not a frame start of the index.
    qint64 timingMismatches() const { return m_mismatches; }
    // Seeks done so far (tests and the bench use it to see cache and decode-on hits).
    qint64 seekCount() const { return m_seeks; }

private:
    FrameReader() = default;
    bool canDecodeOnTo(qint64 k) const;
    void seekToKeyFrame(qint64 key);  // by the key frame's byte offset where the index has it
    void seekByTimestamp(qint64 target);
    VideoFramePtr decodeUntil(qint64 k, bool* overshot);
    VideoFramePtr frameFromDecoder(qint64 number);

    FormatHandle m_format;
    CodecContextHandle m_decoder;
    PacketHandle m_packet;
    FrameHandle m_decoded;
    std::shared_ptr<const FrameIndex> m_index;
    VideoFramePtr m_held;       // decoded past the frame asked for; served next if wanted
    int m_stream = -1;
    qint64 m_position = 0;      // number of the last frame the decoder put out; 0 after a seek
    bool m_drained = false;     // the decoder was flushed at end of file; only a seek resumes
    qint64 m_mismatches = 0;
    qint64 m_seeks = 0;
};
