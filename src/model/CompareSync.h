#pragma once

#include "model/Timecode.h"

#include <QtGlobal>

#include <optional>

class FrameIndex;

// Which frame of B goes with a frame of A when two versions are compared. A
// drives the clock; B shows the frame that contains A's time, counted from
// both first frames or, when aligned by source timecode and both have one,
// from their start timecodes. Pure arithmetic; any thread.
namespace CompareSync {

struct Track {
    qint64 frameCount = 0;
    double fps = 0;
    // The source timecode of the first frame, in seconds; none without a timecode track.
    std::optional<double> startSeconds;
};

struct Frame {
    // From 1; 0 when the side has no frames.
    qint64 frame = 0;
    // Past either end of the side: its first or last frame is held.
    bool held = false;
};

// A movie's track from its frame index (its mean rate) and its first source timecode.
Track trackOf(const FrameIndex& index, const std::optional<Timecode::SourceTimecode>& start);

// Both tracks have a start timecode, so aligning by it applies.
bool canAlignByTimecode(const Track& a, const Track& b);
// The rates differ: B's frames are not A's, and the on-screen info says so.
bool ratesDiffer(const Track& a, const Track& b);
// B's time, from its first frame, that goes with A's time `secondsA`.
double secondsOfB(double secondsA, const Track& a, const Track& b, bool alignByTimecode);
// B's frame for A's frame `frameA` (from 1).
Frame frameOfB(qint64 frameA, const Track& a, const Track& b, bool alignByTimecode);

}
