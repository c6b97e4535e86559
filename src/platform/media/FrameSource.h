#pragma once

#include "FrameIndex.h"
#include "VideoFrame.h"

// Internal to the media engine: something that hands out exact frames by number.
// One source is used by one thread at a time; each thread that decodes has its own.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual const FrameIndex& index() const = 0;
    // Frame k (clamped to 1..N) exactly, or null when it cannot be decoded.
    virtual VideoFramePtr readFrame(qint64 k) = 0;
};
