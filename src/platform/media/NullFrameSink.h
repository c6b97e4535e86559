#pragma once

#include "FrameSink.h"

// Drops every frame (headless runs).
class NullFrameSink final : public FrameSink {
public:
    void presentFrame(const VideoFramePtr&) override {}
};
