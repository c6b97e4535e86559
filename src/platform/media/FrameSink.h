#pragma once

#include "VideoFrame.h"

// Where a movie's frames go (the GL view in the application, a null or
// capturing sink in tests and trtool). presentFrame is called on the movie's
// playback thread, in presentation order, at the frame's presentation time;
// an implementation hands the frame to its own thread and returns quickly,
// and never calls back into the movie from inside the call.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void presentFrame(const VideoFramePtr& frame) = 0;
};
