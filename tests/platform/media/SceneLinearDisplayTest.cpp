/*
 * Checks the curve that turns linear light into sRGB, first on bare numbers and then on a float
 * EXR frame made by ffmpeg and decoded through FrameGrabber. The second test also turns the
 * built-in transform off; that switch is static, so it has to be turned on again for whatever runs
 * later.
 */
#include "platform/media/FrameGrabber.h"
#include "platform/media/SceneLinearDisplay.h"

#include "support/GeneratedMedia.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(SceneLinearDisplayTest, TheSrgbCurveClampsAndEncodes)
{
    // 0.0031308 is where the curve's straight part (12.92 times the value) meets its power part.
    const struct {
        float linear;
        float encoded;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.0031308f, 0.04045f}, {0.18f, 0.46135f}, {0.5f, 0.73536f},
                 {1.0f, 1.0f}, {4.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(SceneLinearDisplay::encodeSrgb(c.linear), c.encoded, 1e-4) << c.linear;
}

TEST(SceneLinearDisplayTest, AnExrFrameIsShownThroughTheDisplayTransform)
{
    // ffmpeg stores the 8-bit grey 0x80 as the linear value 128/255 in the float file.
    const QString file = GeneratedMedia::folder() + "/linear-grey.exr";
    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x808080:size=16x8", "-frames:v", "1",
                                           "-c:v", "exr", "-update", "1", file}));
    auto grabber = FrameGrabber::open(file);
    ASSERT_TRUE(grabber);
    const VideoFramePtr frame = grabber->frame(1);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->pixelFormatName(), "gbrpf32le");
    const QImage shown = frame->toImage();
    // 128/255 is about 0.502, which encodes to about 0.737, or 188 of 255.
    const int expected = int(std::lround(SceneLinearDisplay::encodeSrgb(128.0f / 255.0f) * 255));
    EXPECT_NEAR(qRed(shown.pixel(3, 3)), expected, 1);
    EXPECT_NEAR(qGreen(shown.pixel(3, 3)), expected, 1);
    EXPECT_EQ(frame->toImage(QSize(8, 8)).size(), QSize(8, 4));
    // Colour management takes the linear values for its own input transform.
    SceneLinearDisplay::useBuiltInTransform(false);
    // The image has to be made between the two switches, since the switch acts on the conversion.
    const QImage linear = frame->toImage();
    SceneLinearDisplay::useBuiltInTransform(true);
    EXPECT_NEAR(qRed(linear.pixel(3, 3)), 128, 1);
}
