#pragma once

// Internal to the media engine: what a VideoFrame holds.
#include "FfmpegHandles.h"
#include "VideoFrame.h"

struct VideoFrame::Data {
    FrameHandle frame;
    qint64 number = 0;
    MediaTime time;
    bool missing = false;
};

// Takes a reference to the decoded picture (no copy of the pixels).
VideoFramePtr makeVideoFrame(const AVFrame* decoded, qint64 number, MediaTime time);
// Copies an image (e.g. a rendered PDF page) into a frame.
VideoFramePtr makeVideoFrame(const QImage& image, qint64 number, MediaTime time);
