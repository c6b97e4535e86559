/*
 * Grades colours in linear light: sRGB values are decoded, put through gain, power and exposure
 * per channel, then saturation, contrast and brightness, and encoded again. The steps exist in
 * three forms that have to agree: float code for single colours, tables and a matrix for whole
 * 8-bit images, and GLSL text for the GPU. A change to a step, its order or a constant belongs in
 * all three.
 */
#include "PictureGrade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float lumaRed = 0.2126f;
constexpr float lumaGreen = 0.7152f;
constexpr float lumaBlue = 0.0722f;

float decode(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float encode(float linear)
{
    const float v = std::clamp(linear, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// Raises the magnitude and puts the sign back, because std::pow of a negative value with a
// fractional power is NaN.
float raise(float v, float power)
{
    return std::copysign(std::pow(std::abs(v), power), v);
}

// The steps that mix the channels, on linear values.
void mixChannels(const PictureGrade& g, float& r, float& gr, float& b)
{
    // Taken before any channel is overwritten, since all three are pulled towards the same luma.
    const float luma = lumaRed * r + lumaGreen * gr + lumaBlue * b;
    r = luma + g.saturation * (r - luma);
    gr = luma + g.saturation * (gr - luma);
    b = luma + g.saturation * (b - luma);
    r = (r - 0.5f) * g.contrast + 0.5f + g.brightness;
    gr = (gr - 0.5f) * g.contrast + 0.5f + g.brightness;
    b = (b - 0.5f) * g.contrast + 0.5f + g.brightness;
}

// The same steps as one affine map: saturation, contrast and brightness are
// each linear in the colour, so their succession is a matrix and an offset.
struct ChannelMix {
    // Multiplies the steps of mixChannels out. The luma weights add up to 1, so each row adds up
    // to the contrast and greys stay grey. With contrast 2 and brightness 0.1 the offset is -0.4,
    // and a grey of 0.5 becomes 2 * 0.5 - 0.4 = 0.6, as it does step by step.
    explicit ChannelMix(const PictureGrade& g)
    {
        const float luma[] = {lumaRed, lumaGreen, lumaBlue};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                m[row][column] = g.contrast * ((row == column ? g.saturation : 0.0f) + (1.0f - g.saturation) * luma[column]);
        offset = 0.5f - 0.5f * g.contrast + g.brightness;
    }
    float m[3][3];
    float offset;
};

// Encoding by table: 65536 steps of 0..1 put every value within a fortieth
// of a level of the formula before it is rounded.
class EncodeTable {
public:
    static constexpr int steps = 65535;
    EncodeTable()
    {
        for (int i = 0; i <= steps; ++i)
            m_levels[size_t(i)] = uchar(std::lround(encode(float(i) / steps) * 255.0f));
    }
    int level(float linear) const
    {
        // Keeps the index within 0 to 65535. NaN fails the first comparison and so gives level 0
        // rather than a wild index.
        const float v = linear > 0.0f ? (linear < 1.0f ? linear : 1.0f) : 0.0f;
        return m_levels[unsigned(int(v * steps + 0.5f))];
    }

private:
    std::array<uchar, steps + 1> m_levels {};
};
}

PictureGrade PictureGrade::fromValues(double exposure, double contrast, double saturation, double gamma,
                                      double brightness, double redChannel, double greenChannel, double blueChannel)
{
    PictureGrade grade;
    grade.redGain = float(redChannel);
    grade.greenGain = float(greenChannel);
    grade.blueGain = float(blueChannel);
    // A gamma of 2 gives the power 0.5, which lifts values between 0 and 1; gamma must not be 0.
    grade.power = float(1.0 / gamma);
    // Exposure counts in stops: 1 doubles the light, -1 halves it and 0 leaves it alone.
    grade.exposureScale = float(std::exp2(exposure));
    grade.saturation = float(saturation);
    grade.contrast = float(contrast);
    grade.brightness = float(brightness);
    return grade;
}

std::array<float, 3> PictureGrade::apply(const std::array<float, 3>& rgb) const
{
    const auto graded = applyLinear({decode(rgb[0]), decode(rgb[1]), decode(rgb[2])});
    return {encode(graded[0]), encode(graded[1]), encode(graded[2])};
}

std::array<float, 3> PictureGrade::applyLinear(const std::array<float, 3>& linear) const
{
    // Gain goes inside the power and exposure outside it: 0.25 with gain 4, power 0.5 and scale 2
    // gives 2. The result is not clamped here; encode does that in apply().
    float r = raise(linear[0] * redGain, power) * exposureScale;
    float g = raise(linear[1] * greenGain, power) * exposureScale;
    float b = raise(linear[2] * blueGain, power) * exposureScale;
    mixChannels(*this, r, g, b);
    return {r, g, b};
}

QImage PictureGrade::applied(const QImage& image) const
{
    // Depends on no grade, so one table is built on the first call and shared by all later ones.
    static const EncodeTable encodeTable;
    // The per-channel steps of every 8-bit value, decoded, once per call.
    std::array<std::array<float, 256>, 3> linear {};
    const float gains[] = {redGain, greenGain, blueGain};
    for (size_t channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            linear[channel][size_t(v)] = raise(decode(float(v) / 255.0f) * gains[channel], power) * exposureScale;

    const ChannelMix mix(*this);
    // ARGB32 is not premultiplied, so the colours are graded at full strength whatever their
    // alpha, which is carried over unchanged.
    QImage graded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < graded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(graded.scanLine(y));
        for (int x = 0; x < graded.width(); ++x) {
            const QRgb pixel = line[x];
            const float r = linear[0][size_t(qRed(pixel))];
            const float g = linear[1][size_t(qGreen(pixel))];
            const float b = linear[2][size_t(qBlue(pixel))];
            line[x] = qRgba(encodeTable.level(mix.m[0][0] * r + mix.m[0][1] * g + mix.m[0][2] * b + mix.offset),
                            encodeTable.level(mix.m[1][0] * r + mix.m[1][1] * g + mix.m[1][2] * b + mix.offset),
                            encodeTable.level(mix.m[2][0] * r + mix.m[2][1] * g + mix.m[2][2] * b + mix.offset),
                            qAlpha(pixel));
        }
    }
    return graded;
}

const char* PictureGrade::shaderSource()
{
    // Both sides of each mix() are computed, so max() keeps the base of pow() within the part of
    // the curve where that side is used. The caller has to set the six uniforms; gradeLinear
    // leaves out the decoding and encoding for shaders that bring their own.
    return R"(
uniform vec3 gradeGains;
uniform float gradePower;
uniform float gradeExposure;
uniform float gradeSaturation;
uniform float gradeContrast;
uniform float gradeBrightness;

vec3 gradeDecode(vec3 v) {
    return mix(v / 12.92, pow((max(v, 0.04045) + 0.055) / 1.055, vec3(2.4)), step(0.04045, v));
}

vec3 gradeEncode(vec3 linear) {
    vec3 v = clamp(linear, 0.0, 1.0);
    return mix(v * 12.92, 1.055 * pow(max(v, 0.0031308), vec3(1.0 / 2.4)) - 0.055, step(0.0031308, v));
}

vec3 gradeLinear(vec3 linear) {
    vec3 c = linear * gradeGains;
    if (gradePower != 1.0)
        c = sign(c) * pow(abs(c), vec3(gradePower));
    c *= gradeExposure;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = vec3(luma) + gradeSaturation * (c - vec3(luma));
    return (c - 0.5) * gradeContrast + 0.5 + gradeBrightness;
}

vec3 gradePicture(vec3 encoded) {
    return gradeEncode(gradeLinear(gradeDecode(encoded)));
}
)";
}
