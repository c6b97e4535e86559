#pragma once

#include <QImage>

#include <array>

// An item's grade as the picture area applies it, per pixel and in linear
// light: each channel is multiplied by its gain, raised to `power` (1 / the
// item's gamma) and multiplied by `exposureScale` (2 to the exposure in
// stops); then the saturation mixes each channel with the Rec. 709 luma, the
// contrast scales about 0.5 and the brightness is added, in that order. The
// picture's values are sRGB-encoded: they are decoded before the grade and
// encoded after it, clamped to 0..1 only at the very end. Negative values
// keep their sign through the power.
//
// The chain exists twice, as this CPU reference (the software path, headless
// renders, tests) and as GLSL that the OpenGL path runs in the same shader as
// the YUV conversion; on 8-bit output the two agree within one level. A
// value; any thread.
struct PictureGrade {
    float redGain = 1.0f;
    float greenGain = 1.0f;
    float blueGain = 1.0f;
    float power = 1.0f;
    float exposureScale = 1.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;
    float brightness = 0.0f;

    // From an item's eight values (exposure in stops, gamma the picture is raised to the inverse of).
    static PictureGrade fromValues(double exposure, double contrast, double saturation, double gamma,
                                   double brightness, double redChannel, double greenChannel, double blueChannel);

    // Every step leaves the picture as it is: nothing needs to be done.
    bool isIdentity() const { return *this == PictureGrade(); }

    // One encoded colour (0..1 per channel) graded, exactly as the formula reads.
    std::array<float, 3> apply(const std::array<float, 3>& rgb) const;
    // The image with every pixel graded, alpha kept, in Format_ARGB32.
    QImage applied(const QImage& image) const;
    // The grade's steps alone on a linear colour, unclamped (what a colour-managed
    // picture gets between its input space and its display).
    std::array<float, 3> applyLinear(const std::array<float, 3>& linear) const;

    // GLSL (ES 2 and desktop) declaring the uniforms below,
    // `vec3 gradePicture(vec3 encoded)` and `vec3 gradeLinear(vec3 linear)`;
    // prepend it to a fragment shader.
    static const char* shaderSource();
    // The uniforms' names, in the order of the fields above: a vec3 of the
    // gains, then one float each.
    static constexpr const char* gainsUniform = "gradeGains";
    static constexpr const char* powerUniform = "gradePower";
    static constexpr const char* exposureUniform = "gradeExposure";
    static constexpr const char* saturationUniform = "gradeSaturation";
    static constexpr const char* contrastUniform = "gradeContrast";
    static constexpr const char* brightnessUniform = "gradeBrightness";

    bool operator==(const PictureGrade&) const = default;
};
