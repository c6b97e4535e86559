/*
 * Checks the window rectangle that a size preset gives for an item, and the cases in which there
 * is none.
 */
#include "tools/ViewerSizePreset.h"

#include <gtest/gtest.h>

using namespace ViewerSizePreset;

TEST(ViewerSizePresetTest, PresetsOnTheItemsSize)
{
    // The window is 56 rows taller than an 800 x 450 picture, and the expected heights keep that:
    // half of 1920 x 1080 is 960 x 540, and 540 + 56 = 596. Widths under 440 are raised to 440 and
    // the height follows the aspect: 440 / 1.25 + 56 = 408.
    const QRect window(300, 200, 800, 506);
    const QRect screen(0, 0, 2560, 1440);
    const struct {
        const char* title;
        Item item;
        QRect expected;
    } cases[] = {
        {"1:2 (Half Size)", {1920, 1080, 1920.0f / 1080}, {300, 200, 960, 596}},
        {"1:2 (Half Size)", {720, 576, 1.25f}, {300, 200, 440, 408}},
        {"1:1 (Actual Size)", {2048, 858, 2048.0f / 858}, {100, 0, 2048, 914}},
        {"1:1 (Actual Size)", {1280, 720, 1280.0f / 720}, {300, 200, 1280, 776}},
        {"1:1 (Actual Size)", {320, 240, 4.0f / 3}, {300, 200, 440, 386}},
        {"1:3 (Third Size)", {1000, 500, 2.0f}, {300, 200, 440, 276}},
        {"1:3 (Third Size)", {1920, 1080, 1920.0f / 1080}, {300, 200, 640, 416}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame(presetOf(c.title), c.item, window, {}, screen), c.expected) << c.title << " " << c.item.width;

    // A picture wider than the screen goes as far left as it must to be seen whole.
    EXPECT_EQ(frame(Preset::ActualSize, {2048, 858, 2048.0f / 858}, window, {}, QRect(0, 0, 1920, 1080)),
              QRect(0, 0, 2048, 914));
    // The x of 52 is 2100 - 2048, which puts the right edges together; the y is the screen's top,
    // 30.
    EXPECT_EQ(frame(Preset::ActualSize, {2048, 858, 2048.0f / 858}, window, {}, QRect(0, 30, 2100, 1080)),
              QRect(52, 30, 2048, 914));
}

TEST(ViewerSizePresetTest, FavouriteSizeNeedsAStoredWidthOf440)
{
    const QRect window(10, 10, 800, 500);
    EXPECT_EQ(frame(Preset::Favourite, {}, window, QRect(50, 60, 440, 300), {}), QRect(50, 60, 440, 300));
    EXPECT_FALSE(frame(Preset::Favourite, {}, window, QRect(50, 60, 439, 300), {}));
    EXPECT_FALSE(frame(Preset::Favourite, {}, window, QRect(), {}));
    // A title without a preset of its own gives no frame either.
    EXPECT_FALSE(frame(presetOf("2:1 (Double Size)"), {1920, 1080, 1.0f}, window, {}, {}));
}
