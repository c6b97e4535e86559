#include "platform/picture/MaskLayout.h"

#include <gtest/gtest.h>

TEST(MaskLayoutTest, BarsOnWholePointsForThePicturesFittedWidth)
{
    const struct {
        QSize view;
        double ratio;
        float aspect;
        int bar;
    } cases[] = {
        // Narrower view than the picture: the picture fills the width.
        {{1000, 600}, 2.35, 16.0f / 9.0f, 87},
        // Wider view: the picture fills the height, P = trunc(4/3 x 500) = 666.
        {{1200, 500}, 1.85, 4.0f / 3.0f, 70},
        // The band as high as the view: no height to cover.
        {{1000, 100}, 2.0, 2.0f, 0},
        // A picture exactly at the mask ratio is masked to the ratio.
        {{1000, 600}, 2.0, 2.0f, 50},
    };
    for (const auto& c : cases) {
        const MaskLayout mask = MaskLayout::of(c.view, c.ratio, c.aspect, true);
        EXPECT_TRUE(mask.shown) << c.ratio;
        EXPECT_EQ(mask.barWidth, c.view.width()) << c.ratio;
        EXPECT_EQ(mask.barHeight, c.bar) << c.ratio;
    }
    const MaskLayout mask = MaskLayout::of({1000, 600}, 2.35, 16.0f / 9.0f, true);
    EXPECT_EQ(mask.topBar(), QRect(0, 0, 1000, 87));
    EXPECT_EQ(mask.bottomBar({1000, 600}), QRect(0, 513, 1000, 87));
}

TEST(MaskLayoutTest, NoBarsForAWiderPictureOrAMaskNotWanted)
{
    EXPECT_FALSE(MaskLayout::of({1000, 600}, 1.85, 2.39f, true).shown);
    EXPECT_FALSE(MaskLayout::of({1000, 600}, 2.35, 16.0f / 9.0f, false).shown);
    EXPECT_FALSE(MaskLayout::of({}, 2.35, 16.0f / 9.0f, true).shown);
}
