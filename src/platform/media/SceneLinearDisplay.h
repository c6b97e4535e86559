#pragma once

// Internal to the media engine: how a scene-linear picture (floating-point
// samples, as OpenEXR stores them) becomes a displayable one. One replaceable
// step: today the sRGB display transform (clamp to 0..1, the sRGB encoding
// curve); a colour-management configuration can take its place here.
#include <QImage>

struct AVFrame;

namespace SceneLinearDisplay {

// Floating-point pictures are scene-linear.
bool isSceneLinear(const AVFrame* frame);
// The picture through the display transform, 8 bits per channel (with alpha
// when the frame has it); null for other formats.
QImage toDisplay(const AVFrame* frame);
// The sRGB encoding of a linear value, clamped to 0..1.
float encodeSrgb(float linear);

}
