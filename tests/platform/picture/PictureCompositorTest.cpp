/*
 * Renders one small scene on the CPU in three stages, ungraded, graded and masked, to show which
 * layers the grade reaches and where the mask bars lie. Column 20 is clear of the stroke and
 * column 100 is on it, so each can be sampled alone.
 */
#include "platform/picture/PictureCompositor.h"

#include <gtest/gtest.h>

namespace {
PictureScene sceneOf(const QImage& picture, QSize area)
{
    PictureScene scene;
    scene.placement = PicturePlacement(area, PicturePlacement::fittedViewFrame(area), picture.size());
    scene.picture = picture;
    return scene;
}
}

TEST(PictureCompositorTest, TheGradeReachesThePictureOnlyAndTheBarsLieOverEverything)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    PictureScene scene = sceneOf(picture, {200, 100});
    QImage layer(200, 100, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int x = 50; x < 150; ++x)
        layer.setPixel(x, 50, qRgb(255, 255, 0));
    scene.drawings = &layer;

    const QRgb ungraded = PictureCompositor::render(scene).pixel(20, 50);
    EXPECT_EQ(ungraded, qRgb(200, 40, 40));
    scene.grade = PictureGrade::fromValues(0, 1, 0, 1, 0, 1, 1, 1);
    const QImage graded = PictureCompositor::render(scene);
    EXPECT_EQ(qRed(graded.pixel(20, 50)), qGreen(graded.pixel(20, 50))) << "saturation 0: grey";
    EXPECT_EQ(graded.pixel(100, 50), qRgb(255, 255, 0)) << "a yellow stroke stays yellow";

    scene.mask = MaskLayout::of({200, 100}, 2.35, 2.0f, true);
    // Half transparent, so a covered row is darker than its uncovered neighbour but not black. The
    // bars are 7 rows high, so the edges lie between rows 6 and 7 and between 92 and 93.
    scene.maskColour = QColor(0, 0, 0, 128);
    const QImage masked = PictureCompositor::render(scene);
    EXPECT_EQ(scene.mask.barHeight, 7);
    EXPECT_LT(qRed(masked.pixel(20, 6)), qRed(masked.pixel(20, 7))) << "the top bar ends at row 7";
    EXPECT_LT(qRed(masked.pixel(20, 93)), qRed(masked.pixel(20, 92))) << "the bottom bar starts at row 93";
}
