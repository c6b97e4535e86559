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
    // A picture of the frame's proportions fills it.
    const PicturePlacement zoomed({1000, 600}, QRectF(-220, -132, 1440, 864), {1500, 900});
    EXPECT_EQ(zoomed.visibleFrame(), QRectF(220, 132, 1000, 600));
    EXPECT_EQ(zoomed.layerSize(2.0), QSize(2000, 1200));
    // The movie pixel at the area's top-left corner lands on the layer's first pixel.
    const QPointF corner = zoomed.movieFromArea({0, 0});
    const QPointF onLayer = zoomed.movieToLayer(2.0).map(corner);
    EXPECT_NEAR(onLayer.x(), 0, 1e-6);
    EXPECT_NEAR(onLayer.y(), 0, 1e-6);
}

TEST(PicturePlacementTest, ZoomAndActualSizeFollowTheViewersArithmetic)
{
    const QRectF fitted = PicturePlacement::fittedViewFrame({1000, 600});
    EXPECT_EQ(fitted, QRectF(0, 0, 1000, 600));
    const QRectF twiceIn = PicturePlacement::zoomedInViewFrame(PicturePlacement::zoomedInViewFrame(fitted));
    EXPECT_EQ(twiceIn, QRectF(-220, -132, 1440, 864));
    const QRectF back = PicturePlacement::zoomedOutViewFrame(PicturePlacement::zoomedOutViewFrame(twiceIn));
    EXPECT_NEAR(back.x(), 0, 1e-9);
    EXPECT_NEAR(back.y(), 0, 1e-9);
    EXPECT_NEAR(back.width(), 1000, 1e-9);
    EXPECT_NEAR(back.height(), 600, 1e-9);

    // 1:1 about the old centre, the offsets truncated.
    EXPECT_EQ(PicturePlacement::actualSizeViewFrame(QRectF(0, 0, 960, 540), {1920, 1080}),
              QRectF(-480, -270, 1920, 1080));
    EXPECT_EQ(PicturePlacement::actualSizeViewFrame(QRectF(10, 0, 961, 540), {1920, 1080}),
              QRectF(10 - 479, -270, 1920, 1080));
    // At 1:1 one movie pixel is one point.
    const PicturePlacement actual({960, 540}, QRectF(-480, -270, 1920, 1080), {1920, 1080});
    EXPECT_EQ(actual.frame(), actual.viewFrame());
    EXPECT_FLOAT_EQ(actual.scaleX(), 1.0f);
}

TEST(PicturePlacementTest, AZoomedFrameShowsThePictureInItsOwnProportions)
{
    const PicturePlacement zoomed({1000, 600}, QRectF(-100, -60, 1200, 720), {1920, 1080});
    EXPECT_EQ(zoomed.frame(), QRectF(-100, -60 + 22, 1200, 675));
    EXPECT_NEAR(zoomed.movieFromArea({500, 300}).x(), 960, 1.0);
    EXPECT_NEAR(zoomed.movieFromArea({500, 300}).y(), 540, 1.0);
}

TEST(PicturePlacementTest, ThePixelAspectWidensThePictureButNotItsPixels)
{
    // PAL 16:9: 720 x 576 pixels shown 1.422 times as wide as high, fitted into 1024 x 576.
    const PicturePlacement pal({1024, 576}, PicturePlacement::fittedViewFrame({1024, 576}), {720, 576}, false, false,
                               double(1.422f));
    EXPECT_EQ(pal.frame(), QRectF(0, 0, 1023, 576));
    EXPECT_NEAR(pal.movieFromArea({1023, 0}).x(), 720, 1e-3) << "the right edge is still movie pixel 720";
    EXPECT_NEAR(pal.movieFromArea({1023, 0}).y(), 576, 1e-3);
    EXPECT_FLOAT_EQ(pal.scaleY(), 1.0f);

    // Square pixels in the same area: pillarboxed at 4:5.
    const PicturePlacement square({1024, 576}, PicturePlacement::fittedViewFrame({1024, 576}), {720, 576});
    EXPECT_EQ(square.frame(), QRectF(152, 0, 720, 576));
}
