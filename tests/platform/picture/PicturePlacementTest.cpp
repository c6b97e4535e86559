#include "platform/picture/PicturePlacement.h"

#include <gtest/gtest.h>

namespace {
// The frame filling the area, as a viewer kept to the picture's proportions shows it.
PicturePlacement filling(QSize area, QSize movie, bool mirrorX = false, bool mirrorY = false)
{
    return PicturePlacement(area, QRectF(QPointF(0, 0), area), movie, mirrorX, mirrorY);
}

// A view point (origin at the lower-left corner) as the area's points count it.
QPointF areaPoint(const PicturePlacement& placement, QPointF viewPoint)
{
    return {viewPoint.x(), placement.area().height() - viewPoint.y()};
}
}

TEST(PicturePlacementTest, ViewPointsBecomeMoviePixelsAtTheFramesScale)
{
    const PicturePlacement half = filling({960, 540}, {1920, 1080});
    EXPECT_FLOAT_EQ(half.scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(half.scaleY(), 2.0f);
    EXPECT_EQ(half.movieFromArea(areaPoint(half, {100, 50})), QPointF(200, 100));
    // Points outside the picture are not clipped.
    EXPECT_EQ(half.movieFromArea(areaPoint(half, {-10, 600})), QPointF(-20, 1200));
}

TEST(PicturePlacementTest, EachMirrorReturnsThePointOfTheUnmirroredPicture)
{
    // View point (100, 50) of a 960 x 540 view over 1920 x 1080.
    const struct {
        bool mirrorY, mirrorX;
        QPointF stored;
    } cases[] = {
        {false, false, {200, 100}},
        {true, false, {(960 - 100) * 2, 100}},
        {true, true, {(960 - 100) * 2, (540 - 50) * 2}},
        {false, true, {200, (540 - 50) * 2}},
    };
    for (const auto& c : cases) {
        const PicturePlacement placement = filling({960, 540}, {1920, 1080}, c.mirrorX, c.mirrorY);
        EXPECT_EQ(placement.movieFromArea(areaPoint(placement, {100, 50})), c.stored)
            << "mirrorY " << c.mirrorY << " mirrorX " << c.mirrorX;
    }
    // Near the left edge of the screen with the picture flopped: near the picture's right edge.
    const PicturePlacement flopped = filling({960, 540}, {1920, 1080}, false, true);
    EXPECT_NEAR(flopped.movieFromArea({2, 270}).x(), 1920, 5);
}

TEST(PicturePlacementTest, AFittedPictureKeepsItsProportionsInTheMiddle)
{
    EXPECT_EQ(PicturePlacement::fittedFrame({1000, 600}, {1920, 1080}), QRectF(0, 19, 1000, 562));
    EXPECT_EQ(PicturePlacement::fittedFrame({1000, 600}, {800, 800}), QRectF(200, 0, 600, 600));
    EXPECT_EQ(PicturePlacement::fittedFrame({1000, 600}, {}), QRectF(0, 0, 1000, 600));

    // Letterboxed: the bars are outside the picture.
    const PicturePlacement placement({1000, 600}, PicturePlacement::fittedFrame({1000, 600}, {1920, 1080}), {1920, 1080});
    // The scale is single precision: 1080 / 562 as a float.
    EXPECT_NEAR(placement.movieFromArea({0, 19}).y(), 1080, 1e-4);
    EXPECT_NEAR(placement.movieFromArea({0, 19}).x(), 0, 1e-9);
    EXPECT_GT(placement.movieFromArea({500, 10}).y(), 1080) << "above the picture, not clipped";
}

TEST(PicturePlacementTest, DrawingAndPointingUseTheSameGeometry)
{
    // A movie pixel drawn onto the screen and pointed at there is the same movie pixel,
    // in every mirror case and with the frame not filling the area.
    const QPointF pixel(1500, 200);
    for (bool mirrorX : {false, true}) {
        for (bool mirrorY : {false, true}) {
            const PicturePlacement placement({1000, 600}, QRectF(40, 25, 880, 495), {1920, 1080}, mirrorX, mirrorY);
            const QPointF onScreen = placement.frameToArea().map(placement.movieToFrame().map(pixel));
            const QPointF back = placement.movieFromArea(onScreen);
            EXPECT_NEAR(back.x(), pixel.x(), 1e-3) << mirrorX << mirrorY;
            EXPECT_NEAR(back.y(), pixel.y(), 1e-3) << mirrorX << mirrorY;
        }
    }
}

TEST(PicturePlacementTest, WithoutAPictureSizeNothingIsPlaced)
{
    EXPECT_FALSE(PicturePlacement({960, 540}, QRectF(0, 0, 960, 540), {}).isValid());
    EXPECT_FALSE(PicturePlacement({0, 0}, QRectF(), {1920, 1080}).isValid());
    EXPECT_FLOAT_EQ(PicturePlacement({960, 540}, QRectF(0, 0, 960, 540), {}).scaleX(), 0.0f);
}

TEST(PicturePlacementTest, LayersCoverOnlyTheVisiblePartOfTheFrame)
{
    const PicturePlacement zoomed({1000, 600}, QRectF(-220, -132, 1440, 864), {1920, 1080});
    EXPECT_EQ(zoomed.visibleFrame(), QRectF(220, 132, 1000, 600));
    EXPECT_EQ(zoomed.layerSize(2.0), QSize(2000, 1200));
    // The movie pixel at the area's top-left corner lands on the layer's first pixel.
    const QPointF corner = zoomed.movieFromArea({0, 0});
    const QPointF onLayer = zoomed.movieToLayer(2.0).map(corner);
    EXPECT_NEAR(onLayer.x(), 0, 1e-6);
    EXPECT_NEAR(onLayer.y(), 0, 1e-6);
}
