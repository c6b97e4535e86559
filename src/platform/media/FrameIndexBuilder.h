#pragma once

#include "FrameIndex.h"

#include <QString>

#include <optional>

struct AVFormatContext;

// Internal to the media engine: builds a FrameIndex for one video stream.
class FrameIndexBuilder {
public:
    // From the container's sample table without reading media data (MOV/MP4):
    // intra-only codecs take the table as it stands, constant-rate streams take
    // start + (k - 1) x frame duration with the start read from the first decoded
    // frame. Empty when the container has no complete table or the rate varies.
    static std::optional<FrameIndex> fromContainer(AVFormatContext* format, int stream);

    // One demux-only pass over the file: every packet's presentation time (and, in
    // a transport stream, each key frame's byte offset), then a decode from the
    // start up to the first frame out: frames shown before it cannot be decoded
    // and are left out. Slow on long files; callers run it off the main thread.
    static std::optional<FrameIndex> byDemuxing(const QString& path, int stream, QString* error);

    static bool isIntraOnly(const AVFormatContext* format, int stream);
};
