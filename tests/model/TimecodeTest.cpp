/*
 * Checks the conversions between frame numbers, frame counts, timecode text and seek times. Frame
 * numbers start at 1 and counts at 0, so number n stands for a count of n - 1. Text uses whole
 * frames per second without dropping labels, while source timecodes from samples may use
 * drop-frame counting. An optional source timecode shifts the numbers by its own length in frames.
 */
#include "model/Timecode.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Timecode;

TEST(TimecodeTest, FrameNumbersAndCountsBecomeNonDropStrings)
{
    // Fractional rates count with the rounded rate: 23.976 uses 24, so frame 25 is at one second,
    // and 29.97 uses 30, so 1800 counted frames make a minute. A day at 25 fps has 2160000 frames,
    // so number 2160001 wraps to zero.
    const struct {
        int64_t frameNumber;
        float fps;
        const char* expected;
    } numbers[] = {
        {1, 25.0f, "00:00:00:00"},
        {25, 25.0f, "00:00:00:24"},
        {26, 25.0f, "00:00:01:00"},
        {25, 23.976f, "00:00:01:00"},
        {1801, 29.97f, "00:01:00:00"},
        {2160001, 25.0f, "00:00:00:00"},
        {2160002, 25.0f, "00:00:00:01"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(stringFromFrameNumber(c.frameNumber, c.fps, nullptr), c.expected) << c.frameNumber << "@" << c.fps;
    EXPECT_EQ(stringFromFrameCount(0, 24.0f), "00:00:00:00");
}

TEST(TimecodeTest, TimecodeStringsReadBackAsFrameCounts)
{
    // The text needs four two-digit fields, and a rate of 0 gives no result. 00:00:01:09 at 24 fps
    // is 24 + 9 = 33.
    const struct {
        const char* timecode;
        float fps;
        int64_t count;  // -1: not a timecode
    } cases[] = {
        {"00:00:00:00", 24.0f, 0},     {"00:00:01:09", 24.0f, 33},  {"01:00:00:00", 25.0f, 90000},
        {"00:01:00:00", 29.97f, 1800}, {"23:59:59:24", 25.0f, 2159999},
        {"1:00:00:00", 25.0f, -1},     {"00:00:00", 25.0f, -1},     {"00:00:xx:00", 25.0f, -1},
        {"", 25.0f, -1},               {"00:00:00:00", 0.0f, -1},
    };
    for (const auto& c : cases) {
        const std::optional<int64_t> count = frameCountOf(c.timecode, c.fps);
        EXPECT_EQ(count.value_or(-1), c.count) << c.timecode << "@" << c.fps;
        if (count)
            EXPECT_EQ(stringFromFrameCount(*count, c.fps), c.timecode);
    }
}

TEST(TimecodeTest, SourceOffsetShiftsFrameNumbers)
{
    SourceTimecode hour;
    hour.hours = 1;
    // One hour is 3600 x 25 = 90000 frames.
    EXPECT_EQ(offsetFrames(hour, 25.0f), 90000);
    EXPECT_EQ(stringFromFrameNumber(1, 25.0f, &hour), "01:00:00:00");
    EXPECT_EQ(stringFromFrameNumber(26, 25.0f, &hour), "01:00:01:00");
}

TEST(TimecodeTest, SampleFrameNumbersBecomeSourceTimecodes)
{
    // Drop-frame skips two labels each minute except every tenth, so frame 1800 is labelled
    // 00:01:00:02. Over ten minutes that is 9 x 2 = 18 labels, hence 30 x 600 - 18 for exactly
    // 00:10:00:00. In the last row a negative number keeps its size, one second, and 128 in the
    // minutes marks the sign.
    const struct {
        int64_t frameNumber;
        int16_t quanta;
        uint32_t flags;
        int16_t h, m, s, f;
    } cases[] = {
        {90000, 25, 0, 1, 0, 0, 0},
        {1800, 30, DropFrame, 0, 1, 0, 2},
        {1799, 30, DropFrame, 0, 0, 59, 29},
        {30 * 600 - 18, 30, DropFrame, 0, 10, 0, 0},
        {-25, 25, TwentyFourHourMax, 23, 0, 1, 0},
        {-25, 25, 0, 0, 128, 1, 0},
    };
    for (const auto& c : cases) {
        const SourceTimecode t = fromSampleFrameNumber(c.frameNumber, c.quanta, c.flags);
        EXPECT_EQ(t.hours, c.h) << c.frameNumber;
        EXPECT_EQ(t.minutes, c.m) << c.frameNumber;
        EXPECT_EQ(t.seconds, c.s) << c.frameNumber;
        EXPECT_EQ(t.frames, c.f) << c.frameNumber;
        EXPECT_EQ(t.flags, 1u);
    }
}

TEST(TimecodeTest, SeekTimeReadsBackTheSameFrame)
{
    // Where fps x S is whole, the seek time lands inside frame n however long the movie.
    for (float fps : {23.976f, 24.0f, 25.0f, 29.97f, 59.94f}) {
        for (int64_t n : {1, 2, 17, 1000, 86400}) {
            for (int factor : {600, 1000}) {
                // Skips pairs whose product is not whole, such as 23.976 x 600 = 14385.6. The
                // margin of 0.01 on either side allows for float rates that are slightly off their
                // decimal value.
                if (std::fmod(double(fps) * factor, 1.0) > 0.01 && std::fmod(double(fps) * factor, 1.0) < 0.99)
                    continue;
                const SeekTime t = seekTimeForFrame(n, fps, factor);
                // Going through seconds and back must not slip to a neighbouring frame through
                // rounding, even at frame 86400.
                EXPECT_EQ(frameNumberAtSeconds(secondsOf(t.value, t.scale), fps), n) << n << "@" << fps << "/" << factor;
            }
        }
    }
}
