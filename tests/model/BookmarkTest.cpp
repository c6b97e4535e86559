/*
 * Exercises Bookmark on its own: frame arithmetic, starting values, status images and timecode
 * text. First frame, last frame and duration depend on each other, so the tests change one and
 * then call an update method to bring another back in line. Muting and activity likewise leave
 * image names behind, which are read back after each call.
 */
#include "model/Bookmark.h"

#include <gtest/gtest.h>

TEST(BookmarkTest, CreationKeepsTheInclusiveRange)
{
    // The last frame belongs to the range, so 100 with 24 frames ends at 100 + 24 - 1 = 123. A
    // duration below 1 leaves the end on the first frame but is stored as given.
    const struct {
        int64_t first, duration, last, storedDuration;
    } cases[] = {
        {100, 24, 123, 24},
        {7, 1, 7, 1},
        {7, 0, 7, 0},
        {7, -3, 7, -3},
    };
    for (const auto& c : cases) {
        const Bookmark b(c.first, c.duration, 24.0f);
        EXPECT_EQ(b.lastFrame(), c.last) << c.first << "+" << c.duration;
        EXPECT_EQ(b.duration(), c.storedDuration);
    }
}

TEST(BookmarkTest, NewBookmarkDefaults)
{
    const Bookmark a(1, 1, 25.0f);
    const Bookmark b(1, 1, 25.0f);
    EXPECT_EQ(a.activeImage(), "NSStatusNone");
    EXPECT_TRUE(a.activeStrip().isEmpty());
    EXPECT_EQ(a.loopImage(), "loop_OFF.png");
    EXPECT_FALSE(a.mute());
    EXPECT_FALSE(a.loopStatus());
    EXPECT_FALSE(a.hasDrawings());
    EXPECT_EQ(a.drawings().keys(),
              (QStringList {"brushTypeArray", "colourArray", "opacityArray", "strokesArray", "widthArray"}));
    EXPECT_EQ(a.uniqueKey().size(), 36);
    EXPECT_NE(a.uniqueKey(), b.uniqueKey());
    EXPECT_TRUE(a.firstTC().isNull());
    EXPECT_TRUE(a.overlayString().isNull());
}

TEST(BookmarkTest, UpdatesMoveOneEndFromTheOther)
{
    Bookmark b(100, 24, 24.0f);
    b.setLastFrame(130);
    // 130 - 100 + 1 gives 31 frames, and going back, 130 - 31 + 1 gives 100 again.
    b.updateDuration();
    EXPECT_EQ(b.duration(), 31);
    b.updateFirstFrame();
    EXPECT_EQ(b.firstFrame(), 100);

    Bookmark reversed(50, 1, 24.0f);
    reversed.setLastFrame(40);
    reversed.updateLastFrame();
    EXPECT_EQ(reversed.lastFrame(), 50);
    reversed.setLastFrame(40);
    reversed.updateFirstFrame();
    EXPECT_EQ(reversed.firstFrame(), 40);
}

TEST(BookmarkTest, MuteLeavesTheRedDotUntilNextActivity)
{
    Bookmark b(1, 10, 24.0f);
    b.setActive(true);
    EXPECT_EQ(b.activeStrip(), "greenBar_05.png");
    b.muteBookmark();
    EXPECT_TRUE(b.mute());
    EXPECT_EQ(b.activeImage(), "NSStatusUnavailable");
    EXPECT_TRUE(b.activeStrip().isEmpty());
    b.muteBookmark();
    EXPECT_FALSE(b.mute());
    // Unmuting clears the flag but not the image; it takes the next setActive call to replace it.
    EXPECT_EQ(b.activeImage(), "NSStatusUnavailable");
    b.setActive(false);
    EXPECT_EQ(b.activeImage(), "NSStatusNone");
}

TEST(BookmarkTest, TimecodeWithOffsetSetsBothEndsAlike)
{
    Bookmark b(1, 5, 25.0f);
    const Timecode::SourceTimecode hour {0, 0, 0, 0, 1, 1, 0, 0, 0};
    // Frame numbers start at 1, so frame 26 at 25 fps is one second in, added to the one-hour
    // offset.
    b.computeTimecodeWithFrameNumber(26, 25.0f, &hour);
    EXPECT_EQ(b.firstTC(), "01:00:01:00");
    EXPECT_EQ(b.lastTC(), b.firstTC());
    b.computeTimecodeWithFrameNumber(26, 25.0f, nullptr);
    EXPECT_EQ(b.firstTC(), "00:00:01:00");
}
