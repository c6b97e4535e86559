/*
 * Renders small compare scenes and reads single pixels to see which picture, divider, gutter or
 * stroke ended up there. The helper builds a scene from a layout and two images, taking both
 * placements from one CompareGeometry, as the compositor needs them to agree. Solid colours make
 * the two sides easy to tell apart, and the difference test uses a pattern whose values can be
 * worked out by hand.
 */
#include "platform/picture/CompareCompositor.h"

#include <gtest/gtest.h>

namespace {
QImage compareSolid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

CompareScene compareSceneOf(CompareLayout layout, const QImage& a, const QImage& b, double divider = 0.5)
{
    CompareScene scene;
    // 202 is two halves of 100 and a gutter of 2, so side by side a 100 by 100 picture is drawn
    // without scaling.
    const QSize area(202, 100);
    scene.geometry = CompareGeometry(area, layout, divider);
    const QRectF fit = PicturePlacement::fittedViewFrame(area);
    // Each side is given both sizes, because B's place can depend on A's picture.
    scene.a.placement = scene.geometry.placement(CompareSide::A, fit, a.size(), 1, b.size(), 1);
    scene.b.placement = scene.geometry.placement(CompareSide::B, fit, a.size(), 1, b.size(), 1);
    scene.a.picture = a;
    scene.b.picture = b;
    return scene;
}
}

TEST(CompareCompositorTest, AWipeShowsBothPicturesEitherSideOfTheDivider)
{
    // The divider is at 202 * 0.25 = 50.5, so the probes at 48 and 53 stay clear of its two-pixel
    // line. B's 50 by 25 grows to 200 by 100 and is centred, which makes x = 200 its last column.
    const CompareScene scene = compareSceneOf(CompareLayout::Wipe, compareSolid({202, 100}, qRgb(200, 0, 0)),
                                              compareSolid({50, 25}, qRgb(0, 0, 200)), 0.25);
    const QImage image = CompareCompositor::render(scene);
    EXPECT_EQ(image.pixel(10, 50), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(48, 50), qRgb(200, 0, 0));
    EXPECT_EQ(qRed(image.pixel(50, 50)), qGreen(image.pixel(50, 50))) << "the divider is grey to white";
    EXPECT_GT(qGreen(image.pixel(50, 50)), 150);
    EXPECT_EQ(image.pixel(53, 50), qRgb(0, 0, 200)) << "B, scaled up to A's picture";
    EXPECT_EQ(image.pixel(200, 99), qRgb(0, 0, 200));

    // Rendering at a snapshot's own size keeps the same halves.
    const QImage large = CompareCompositor::render(scene, QSize(404, 200));
    EXPECT_EQ(large.pixel(20, 100), qRgb(200, 0, 0));
    EXPECT_EQ(large.pixel(300, 100), qRgb(0, 0, 200));
}

TEST(CompareCompositorTest, SideBySideLeavesTheGutterAndDrawsEachSidesOwnStrokes)
{
    CompareScene scene = compareSceneOf(CompareLayout::SideBySide, compareSolid({100, 100}, qRgb(200, 0, 0)),
                                        compareSolid({100, 100}, qRgb(0, 0, 200)));
    scene.background = QColor(0, 80, 0);
    QImage strokes(100, 100, QImage::Format_ARGB32_Premultiplied);
    strokes.fill(Qt::transparent);
    strokes.setPixel(10, 10, qRgb(255, 255, 0));
    scene.b.drawings = &strokes;
    const QImage image = CompareCompositor::render(scene);
    // A covers columns 0 to 99, the gutter 100 and 101 shows the background, and B starts at 102.
    // B's stroke at x = 10 therefore appears at 112.
    EXPECT_EQ(image.pixel(99, 50), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(100, 50), qRgb(0, 80, 0));
    EXPECT_EQ(image.pixel(101, 50), qRgb(0, 80, 0));
    EXPECT_EQ(image.pixel(102, 50), qRgb(0, 0, 200));
    EXPECT_EQ(image.pixel(112, 10), qRgb(255, 255, 0)) << "B's stroke in B's half";
    EXPECT_EQ(image.pixel(10, 10), qRgb(200, 0, 0)) << "and not in A's";
}

TEST(CompareCompositorTest, TheDifferenceOfAPictureWithItselfIsBlackAndTheGainBringsOutChanges)
{
    QImage picture(202, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    CompareScene same = compareSceneOf(CompareLayout::Difference, picture, picture);
    // With a gain of 8 a difference of a single level would show as 8, so rounding errors between
    // the sides cannot hide.
    same.gain = 8;
    const QImage black = CompareCompositor::render(same).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < black.height(); ++y)
        for (int x = 0; x < black.width(); ++x)
            ASSERT_EQ(black.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;

    QImage changed = picture.copy();
    // The pixel goes from (30, 80, 70) to (33, 80, 0). Times the gain of 10 the differences are
    // 30, 0 and 700, and the last is held at 255 instead of wrapping round.
    changed.setPixel(30, 40, qRgb(qRed(picture.pixel(30, 40)) + 3, qGreen(picture.pixel(30, 40)), 0));
    CompareScene differing = compareSceneOf(CompareLayout::Difference, picture, changed);
    differing.gain = 10;
    const QImage shown = CompareCompositor::render(differing);
    EXPECT_EQ(shown.pixel(30, 40), qRgb(30, 0, 255));
    EXPECT_EQ(shown.pixel(31, 40), qRgb(0, 0, 0));
    // The grade of each side is its own: a graded B differs from an ungraded A.
    same.b.grade = PictureGrade::fromValues(0.3, 1, 0, 1, 0, 1, 1, 1);
    EXPECT_NE(CompareCompositor::render(same).pixel(100, 50), qRgb(0, 0, 0));
}

TEST(CompareCompositorTest, AFlipShowsOnlyTheShownSide)
{
    CompareScene scene = compareSceneOf(CompareLayout::Flip, compareSolid({202, 100}, qRgb(200, 0, 0)),
                                        compareSolid({202, 100}, qRgb(0, 0, 200)));
    EXPECT_EQ(CompareCompositor::render(scene).pixel(150, 50), qRgb(200, 0, 0));
    // The shown side belongs to the geometry, so a flip replaces that and keeps the placements and
    // pictures; A is shown when no side is given.
    scene.geometry = CompareGeometry(scene.geometry.area(), CompareLayout::Flip, 0.5, CompareSide::B);
    EXPECT_EQ(CompareCompositor::render(scene).pixel(10, 50), qRgb(0, 0, 200));
}
