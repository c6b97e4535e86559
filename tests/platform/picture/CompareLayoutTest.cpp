/*
 * Checks the geometry of comparing two pictures without drawing anything: which part of the area
 * each side gets, which side lies under a point, and where each picture is placed. The expected
 * rectangles are plain numbers for one area of 402 by 200, so rounding and edges can be followed
 * by hand. Placements of a side are in that side's own coordinates, and the side's origin leads
 * back to the whole area.
 */
#include "platform/picture/CompareLayout.h"

#include <gtest/gtest.h>

namespace {
// Two halves of 200 and the gutter of 2; changing the width changes nearly all the numbers below.
const QSize compareArea(402, 200);
const QRectF compareFit(0, 0, 402, 200);
}

TEST(CompareLayoutTest, NamesGoBothWaysAndUnknownNamesAreRefused)
{
    for (const CompareLayout layout :
         {CompareLayout::Flip, CompareLayout::Wipe, CompareLayout::SideBySide, CompareLayout::Difference})
        EXPECT_EQ(compareLayoutNamed(compareLayoutName(layout)), layout);
    // Names are matched by case, and an unknown one gives no value instead of a default layout.
    EXPECT_FALSE(compareLayoutNamed("Wipe").has_value());
    EXPECT_FALSE(compareLayoutNamed("").has_value());
}

TEST(CompareLayoutTest, EachLayoutShowsEachSideWhereItShould)
{
    struct Case {
        CompareLayout layout;
        double divider;
        CompareSide shown;
        QRect clipA;
        QRect clipB;
        QPointF probe;
        CompareSide under;
    };
    // 402 * 0.25 is 100.5, and the edge is rounded to 101: a point at 100.5 is still A, one at 101
    // is B. Dividers of -3 and 7 are held to 0 and 1, leaving one side with no width. Side by
    // side, the gutter is shared at its middle, x = 201, so a point there still has a side. A flip
    // gives the hidden side an empty clip.
    const Case cases[] = {
        {CompareLayout::Wipe, 0.25, CompareSide::A, {0, 0, 101, 200}, {101, 0, 301, 200}, {100.5, 10}, CompareSide::A},
        {CompareLayout::Wipe, 0.25, CompareSide::A, {0, 0, 101, 200}, {101, 0, 301, 200}, {101, 10}, CompareSide::B},
        {CompareLayout::Wipe, -3, CompareSide::A, {0, 0, 0, 200}, {0, 0, 402, 200}, {0, 10}, CompareSide::B},
        {CompareLayout::Wipe, 7, CompareSide::A, {0, 0, 402, 200}, {402, 0, 0, 200}, {401, 10}, CompareSide::A},
        {CompareLayout::SideBySide, 0.5, CompareSide::A, {0, 0, 200, 200}, {202, 0, 200, 200}, {200.9, 5},
         CompareSide::A},
        {CompareLayout::SideBySide, 0.5, CompareSide::A, {0, 0, 200, 200}, {202, 0, 200, 200}, {201, 5},
         CompareSide::B},
        {CompareLayout::Flip, 0.5, CompareSide::B, {}, {0, 0, 402, 200}, {10, 10}, CompareSide::B},
        {CompareLayout::Difference, 0.5, CompareSide::A, {0, 0, 402, 200}, {0, 0, 402, 200}, {390, 10},
         CompareSide::A},
    };
    for (const Case& c : cases) {
        const CompareGeometry geometry(compareArea, c.layout, c.divider, c.shown);
        SCOPED_TRACE(compareLayoutName(c.layout).toStdString() + " at " + std::to_string(c.divider));
        EXPECT_EQ(geometry.sideClip(CompareSide::A), c.clipA);
        EXPECT_EQ(geometry.sideClip(CompareSide::B), c.clipB);
        EXPECT_EQ(geometry.sideAt(c.probe), c.under);
    }
}

TEST(CompareLayoutTest, SideBySideFitsEachSideInItsHalfWithATwoPixelGutter)
{
    const CompareGeometry geometry(compareArea, CompareLayout::SideBySide);
    // A 2:1 picture beside a 1:1 one, different sizes.
    const PicturePlacement a = geometry.placement(CompareSide::A, compareFit, {400, 200}, 1, {100, 100}, 1);
    const PicturePlacement b = geometry.placement(CompareSide::B, compareFit, {400, 200}, 1, {100, 100}, 1);
    EXPECT_EQ(a.area(), QSize(200, 200));
    // 400 by 200 shrinks to 200 by 100 and is centred, leaving 50 above. The square B grows to
    // fill its half, and its frame starts at 0, not at 202.
    EXPECT_EQ(a.frame(), QRectF(0, 50, 200, 100));
    EXPECT_EQ(b.area(), QSize(200, 200));
    EXPECT_EQ(b.frame(), QRectF(0, 0, 200, 200));
    EXPECT_EQ(geometry.sideOrigin(CompareSide::B), QPoint(202, 0));
    // QRect::right() is the last column inside, 199 here, hence the 1 taken off: 202 - 199 - 1 =
    // 2.
    EXPECT_EQ(geometry.sideArea(CompareSide::B).left() - geometry.sideArea(CompareSide::A).right() - 1,
              CompareGeometry::gutter);

    // A zoom over the whole area zooms both sides alike, each in its own half.
    const QRectF zoomed = PicturePlacement::zoomedInViewFrame(compareFit);
    const PicturePlacement za = geometry.placement(CompareSide::A, zoomed, {400, 200}, 1, {100, 100}, 1);
    const PicturePlacement zb = geometry.placement(CompareSide::B, zoomed, {400, 200}, 1, {100, 100}, 1);
    // The zoom is compared as a share of the width, because a half is 200 wide and the whole area
    // 402.
    EXPECT_NEAR(za.viewFrame().width() / 200, zoomed.width() / 402, 1e-9);
    EXPECT_NEAR(zb.viewFrame().width() / 200, zoomed.width() / 402, 1e-9);
    EXPECT_NEAR(za.viewFrame().center().x(), 100, 1e-3);
}

TEST(CompareLayoutTest, InAWipeBIsFittedToAsPictureAndMirrorsTogether)
{
    const CompareGeometry geometry(compareArea, CompareLayout::Wipe);
    const PicturePlacement a = geometry.placement(CompareSide::A, compareFit, {400, 100}, 1, {100, 100}, 1, false, true);
    const PicturePlacement b = geometry.placement(CompareSide::B, compareFit, {400, 100}, 1, {100, 100}, 1, false, true);
    EXPECT_EQ(a.frame(), QRectF(0, 50, 402, 100));
    // B keeps its shape inside A's strip of height 100, so it is 100 wide and starts at (402 -
    // 100) / 2 = 151.
    EXPECT_EQ(b.frame(), QRectF(151, 50, 100, 100));
    EXPECT_TRUE(b.mirrorY());
    // The same screen point is the same place of each picture's own pixels: the centre.
    EXPECT_NEAR(a.movieFromArea({201, 100}).x(), 200, 1e-3);
    // The centre is the one point that mirroring leaves in place, so these values hold with the
    // vertical mirror on.
    EXPECT_NEAR(a.movieFromArea({201, 100}).y(), 50, 1e-3);
    EXPECT_NEAR(b.movieFromArea({201, 100}).x(), 50, 1e-3);
    EXPECT_NEAR(b.movieFromArea({201, 100}).y(), 50, 1e-3);
}

TEST(CompareLayoutTest, TheDividerLineStaysInsideTheArea)
{
    // The line is two pixels wide and centred on 201. At the ends it is pushed inward, to 0 and
    // 400, since centring would put half of it outside.
    EXPECT_EQ(CompareGeometry(compareArea, CompareLayout::Wipe, 0.5).dividerRect(), QRect(200, 0, 2, 200));
    EXPECT_EQ(CompareGeometry(compareArea, CompareLayout::Wipe, 0).dividerRect(), QRect(0, 0, 2, 200));
    EXPECT_EQ(CompareGeometry(compareArea, CompareLayout::Wipe, 1).dividerRect(), QRect(400, 0, 2, 200));
    EXPECT_TRUE(CompareGeometry(compareArea, CompareLayout::SideBySide).dividerRect().isEmpty());
}
