/*
 * Checks which frame of track B is on screen while track A shows a given frame. Frames count from
 * 1, so frame n of A starts at (n - 1) / fps seconds, and B shows the frame whose span contains
 * that time. With alignment on, the difference between the two start times shifts it first. Where
 * B has no picture for that time it keeps its nearest end frame and reports it as held.
 */
#include "model/CompareSync.h"

#include <gtest/gtest.h>

namespace {
CompareSync::Track syncTrack(qint64 frames, double fps, std::optional<double> startSeconds = std::nullopt)
{
    CompareSync::Track track;
    track.frameCount = frames;
    track.fps = fps;
    track.startSeconds = startSeconds;
    return track;
}
}

TEST(CompareSyncTest, BShowsTheFrameContainingAsTime)
{
    using CompareSync::Track;
    struct Case {
        const char* what;
        Track a;
        Track b;
        bool align;
        qint64 frameA;
        qint64 frameB;
        // True only when B has nothing at that time: frame 60 of a 60-frame B is exact, frame 61
        // is held.
        bool held;
    };
    // A's frame 25 at 24 fps starts at 24 / 24 = 1 s, and 1 * 25 + 1 gives B's frame 26; with
    // starts of 10 and 9 the time becomes 2 s, hence 51. The 23.976 row needs some tolerance: 98 *
    // 23.976 / (24000 / 1001) falls just short of 98, and plain truncation would give frame 98.
    const Case cases[] = {
        {"same rate, same frame", syncTrack(100, 24), syncTrack(100, 24), false, 37, 37, false},
        {"B shorter holds its last frame", syncTrack(100, 24), syncTrack(60, 24), false, 61, 60, true},
        {"B shorter, its last frame exact", syncTrack(100, 24), syncTrack(60, 24), false, 60, 60, false},
        {"25 against 24, frame 1", syncTrack(100, 24), syncTrack(100, 25), false, 1, 1, false},
        {"25 against 24: A's 1 s is B's frame 26", syncTrack(100, 24), syncTrack(100, 25), false, 25, 26, false},
        {"25 against 24: A's 23rd frame starts at 0.9167 s, in B's 23rd", syncTrack(100, 24), syncTrack(100, 25), false, 23, 23, false},
        {"24 against 25: A's frame 26 is B's 25", syncTrack(100, 25), syncTrack(100, 24), false, 26, 25, false},
        {"23.976 against itself", syncTrack(100, 24000.0 / 1001), syncTrack(100, 23.976), false, 99, 99, false},
        {"timecode: B starts 2 s later", syncTrack(100, 24, 3600), syncTrack(100, 24, 3602), true, 49, 1, false},
        {"timecode: before B starts, B holds its first", syncTrack(100, 24, 3600), syncTrack(100, 24, 3602), true, 48, 1, true},
        {"timecode: B starts 1 s earlier", syncTrack(100, 24, 3600), syncTrack(100, 24, 3599), true, 1, 25, false},
        {"timecode not asked for", syncTrack(100, 24, 3600), syncTrack(100, 24, 3602), false, 49, 49, false},
        {"timecode on one side only counts from the first frames", syncTrack(100, 24, 3600), syncTrack(100, 24), true, 49, 49, false},
        {"timecode and rates differ", syncTrack(100, 24, 10), syncTrack(100, 25, 9), true, 25, 51, false},
        {"B without frames", syncTrack(100, 24), syncTrack(0, 24), false, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CompareSync::Frame frame = CompareSync::frameOfB(c.frameA, c.a, c.b, c.align);
        EXPECT_EQ(frame.frame, c.frameB);
        EXPECT_EQ(frame.held, c.held);
    }
    EXPECT_TRUE(CompareSync::ratesDiffer(syncTrack(100, 24), syncTrack(100, 25)));
    EXPECT_FALSE(CompareSync::ratesDiffer(syncTrack(100, 24000.0 / 1001), syncTrack(100, 24000.0 / 1001)));
}
