/*
 * Turns floating-point linear pictures into 8-bit sRGB images on the CPU. toDisplay goes through
 * the frame pixel by pixel and sends each colour sample through displayCode, which looks the code
 * up in a table built from encodeSrgb on first use. The on/off switch is separate state: toDisplay
 * does not consult it, so callers check usesBuiltInTransform themselves.
 */
#include "SceneLinearDisplay.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace SceneLinearDisplay {

namespace {
// The curve is steepest near black, where one step is 12.92 / 4096 * 255, about 0.8 of a code, so
// the table skips no 8-bit code.
constexpr int srgbTableSize = 4096;
std::atomic<bool> builtInTransform {true};

// 8-bit sRGB codes of linear values 0..1 in even steps; trivially destructible.
const std::array<uchar, srgbTableSize + 1>& srgbTable()
{
    // A function-local static is initialised once even when several threads arrive together.
    static const std::array<uchar, srgbTableSize + 1> table = [] {
        std::array<uchar, srgbTableSize + 1> codes {};
        for (int i = 0; i <= srgbTableSize; ++i)
            codes[size_t(i)] = uchar(std::lround(encodeSrgb(float(i) / srgbTableSize) * 255.0f));
        return codes;
    }();
    return table;
}

uchar displayCode(float linear)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes black.
    if (!(linear > 0.0f))
        return 0;
    if (linear >= 1.0f)
        return 255;
    // Rounds to the nearest step: 0.5 gives index 2048 and code 188. The index cannot pass the
    // last entry, since values from 1 up returned above.
    return srgbTable()[size_t(std::lround(linear * srgbTableSize))];
}

float sampleAt(const AVFrame* frame, int plane, int x, int y)
{
    // linesize counts bytes, so the row offset is added before the cast to float.
    return reinterpret_cast<const float*>(frame->data[plane] + qsizetype(y) * frame->linesize[plane])[x];
}
}

bool usesBuiltInTransform() { return builtInTransform.load(); }
void useBuiltInTransform(bool on) { builtInTransform.store(on); }

float encodeSrgb(float linear)
{
    const float v = std::clamp(linear, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

bool isSceneLinear(const AVFrame* frame)
{
    const auto format = AVPixelFormat(frame->format);
    return format == AV_PIX_FMT_GBRPF32LE || format == AV_PIX_FMT_GBRAPF32LE || format == AV_PIX_FMT_GRAYF32LE;
}

QImage toDisplay(const AVFrame* frame)
{
    if (!isSceneLinear(frame))
        return {};
    const auto format = AVPixelFormat(frame->format);
    const bool alpha = format == AV_PIX_FMT_GBRAPF32LE;
    const bool gray = format == AV_PIX_FMT_GRAYF32LE;
    QImage image(frame->width, frame->height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    for (int y = 0; y < frame->height; ++y) {
        // Asked for per row because QImage pads its rows, so one running pointer would drift.
        uchar* out = image.scanLine(y);
        for (int x = 0; x < frame->width; ++x) {
            // Planar GBR: plane 0 is green, 1 blue, 2 red.
            const float r = sampleAt(frame, gray ? 0 : 2, x, y);
            const float g = sampleAt(frame, 0, x, y);
            const float b = sampleAt(frame, gray ? 0 : 1, x, y);
            *out++ = displayCode(r);
            *out++ = displayCode(g);
            *out++ = displayCode(b);
            // Alpha is coverage, not light, so it is scaled without the sRGB curve.
            if (alpha)
                *out++ = uchar(std::lround(std::clamp(sampleAt(frame, 3, x, y), 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}
