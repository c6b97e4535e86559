#pragma once

#include "platform/picture/PictureGrade.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>

// What the picture is shown on: a display of the configuration, one of its
// views and, optionally, a look. A value.
struct ColourView {
    QString display;
    QString view;
    QString look;
    bool operator==(const ColourView&) const = default;
};

// One texture an OpenColorIO shader step samples: a 1D or 2D table (height 1
// for 1D) of one or three channels, or a 3D table of `width` per edge.
struct ColourTexture {
    QByteArray samplerName;
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 0;
    bool threeChannels = true;
    bool linear = true;
    // width × height × depth texels of 1 or 3 floats.
    std::vector<float> values;
};

// One generated GLSL step: the source of `vec4 functionName(vec4)` with its
// textures and constant uniforms.
struct ColourShaderStep {
    QByteArray source;
    std::vector<ColourTexture> textures;
    struct Uniform {
        QByteArray name;
        std::vector<float> values;
        bool integer = false;
        // An array, even of three.
        bool array = false;
    };
    std::vector<Uniform> uniforms;
};

// The colour-managed chain of one item as the picture area applies it: the
// item's input space to the configuration's scene-linear reference, the
// item's grade in that linear light, then the display/view transform (with
// the look), clamped to 0..1 only at the very end. Built once per change of
// configuration, input space, display, view or look; the CPU processors
// are the reference, and the two generated GLSL steps (`colourToLinear` and
// `colourToDisplay`, with their tables) are what the OpenGL path runs in the
// same shader as the YUV conversion. Immutable; any thread.
class ColourTransform {
public:
    struct Private;
    explicit ColourTransform(std::unique_ptr<Private> d);
    ~ColourTransform();

    QString inputSpace() const;
    ColourView view() const;

    // One encoded colour (0..1 per channel) through the chain with the grade.
    std::array<float, 3> apply(const std::array<float, 3>& rgb, const PictureGrade& grade) const;
    // The image with every pixel through the chain, alpha kept, in Format_ARGB32.
    QImage applied(const QImage& image, const PictureGrade& grade) const;

    // The two GLSL steps, for GLSL 1.20 (ES: GLSL ES 1.00 where it can).
    const ColourShaderStep& toLinearStep(bool openGLES) const;
    const ColourShaderStep& toDisplayStep(bool openGLES) const;
    static constexpr const char* toLinearFunction = "colourToLinear";
    static constexpr const char* toDisplayFunction = "colourToDisplay";

private:
    std::unique_ptr<Private> d;
};
