#pragma once

#include "FrameIndex.h"
#include "VideoFrame.h"

#include <QString>

#include <memory>

class FrameSource;

// Exact frames of one file on the calling thread, with a demuxer and decoder of
// its own (never those of a playing movie). Opening may read the whole file when
// the container has no usable index, so call it off the main thread. Any thread,
// one at a time. Used by the asset side, trtool and tests.
class FrameGrabber {
public:
    static std::unique_ptr<FrameGrabber> open(const QString& path, QString* error = nullptr,
                                              int decoderThreads = 1);
    ~FrameGrabber();

    const FrameIndex& index() const;
    std::shared_ptr<const FrameIndex> sharedIndex() const { return m_index; }
    VideoFramePtr frame(qint64 number);                 // 1..N, clamped; null when it cannot be decoded
    VideoFramePtr frameAtTime(MediaTime movieTime);    // the frame containing the time

private:
    FrameGrabber() = default;
    std::shared_ptr<const FrameIndex> m_index;
    std::unique_ptr<FrameSource> m_source;
};
