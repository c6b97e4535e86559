/*
 * Checks the grading arithmetic in three stages: the conversion of user values into parameters,
 * the effect of each step on a single colour, and the agreement of whole-image grading with the
 * single-colour result. Colours go in and come out sRGB encoded, so the tests decode both sides
 * before they compare.
 */
#include "platform/picture/PictureGrade.h"
#include "EveryLevelFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The sRGB decoding curve: a straight line near black, a power above it.
float linear(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}

TEST(PictureGradeTest, TheValuesBecomeTheChainsParameters)
{
    const PictureGrade grade = PictureGrade::fromValues(1.0, 1.2, 0.8, 2.0, 0.05, 1.1, 1.0, 0.9);
    // Exposure counts in stops, so 1 becomes a factor of 2.
    EXPECT_FLOAT_EQ(grade.exposureScale, 2.0f);
    EXPECT_FLOAT_EQ(grade.power, 0.5f) << "gamma 2 raises to the power 0.5";
    EXPECT_FLOAT_EQ(grade.contrast, 1.2f);
    EXPECT_FLOAT_EQ(grade.saturation, 0.8f);
    EXPECT_FLOAT_EQ(grade.brightness, 0.05f);
    EXPECT_FLOAT_EQ(grade.redGain, 1.1f);
    EXPECT_FLOAT_EQ(grade.blueGain, 0.9f);
    EXPECT_TRUE(PictureGrade::fromValues(0, 1, 1, 1, 0, 1, 1, 1).isIdentity());
}

TEST(PictureGradeTest, EachStepWorksInLinearLight)
{
    // Dark enough that no step below reaches the upper clamp: 0.6 decodes to about 0.32, which
    // exposure 1 doubles to 0.64. The last check clamps on purpose, as 0.9 decodes to about 0.79
    // and exposure 3 multiplies it by 8.
    const std::array<float, 3> colour = {0.6f, 0.3f, 0.1f};
    const auto linearOf = [](const std::array<float, 3>& c) {
        return std::array<float, 3> {linear(c[0]), linear(c[1]), linear(c[2])};
    };
    const std::array<float, 3> in = linearOf(colour);

    const auto brighter = linearOf(PictureGrade::fromValues(1, 1, 1, 1, 0, 1, 1, 1).apply(colour));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(brighter[i], 2 * in[i], 1e-4) << "exposure 1 doubles the linear value";

    const auto root = linearOf(PictureGrade::fromValues(0, 1, 1, 2, 0, 1, 1, 1).apply(colour));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(root[i], std::sqrt(in[i]), 1e-4);

    const auto grey = linearOf(PictureGrade::fromValues(0, 1, 0, 1, 0, 1, 1, 1).apply(colour));
    const float luma = 0.2126f * in[0] + 0.7152f * in[1] + 0.0722f * in[2];
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(grey[i], luma, 1e-4) << "saturation 0 is the Rec. 709 luma";

    const auto flat = linearOf(PictureGrade::fromValues(0, 0, 1, 1, 0, 1, 1, 1).apply(colour));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(flat[i], 0.5f, 1e-4) << "contrast 0 is linear mid grey";

    const auto gained = linearOf(PictureGrade::fromValues(0, 1, 1, 1, 0, 0.5, 1, 2).apply(colour));
    EXPECT_NEAR(gained[0], in[0] * 0.5f, 1e-4);
    EXPECT_NEAR(gained[1], in[1], 1e-4);
    EXPECT_NEAR(gained[2], in[2] * 2.0f, 1e-4);

    const auto lifted = linearOf(PictureGrade::fromValues(0, 1, 1, 1, 0.1, 1, 1, 1).apply(colour));
    // The offset is added to the linear value: blue goes from about 0.01 to 0.11.
    EXPECT_NEAR(lifted[2], in[2] + 0.1f, 1e-4);
    // Clamped only at the end.
    EXPECT_FLOAT_EQ(PictureGrade::fromValues(3, 1, 1, 1, 0, 1, 1, 1).apply({0.9f, 0.9f, 0.9f})[0], 1.0f);
}

TEST(PictureGradeTest, TheImageIsGradedAsEachColourIs)
{
    const QImage frame = everyLevelFrame();
    const PictureGrade grade = PictureGrade::fromValues(0.7, 1.3, 0.6, 1.4, -0.02, 1.1, 0.95, 0.9);
    const QImage graded = grade.applied(frame);
    ASSERT_EQ(graded.size(), frame.size());
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb in = frame.pixel(x, y);
            const std::array<float, 3> exact = grade.apply({qRed(in) / 255.0f, qGreen(in) / 255.0f, qBlue(in) / 255.0f});
            const QRgb out = graded.pixel(x, y);
            // The exact result is rounded to the nearest level before comparing, so the bound of 1
            // leaves room for one level of difference in the image path.
            worst = std::max({worst, std::abs(qRed(out) - int(std::lround(exact[0] * 255))),
                              std::abs(qGreen(out) - int(std::lround(exact[1] * 255))),
                              std::abs(qBlue(out) - int(std::lround(exact[2] * 255)))});
        }
    }
    EXPECT_LE(worst, 1);
}
