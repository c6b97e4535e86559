#pragma once

// How a scene-linear picture (floating-point samples, as OpenEXR stores them)
// becomes a displayable one while no colour management is active: the built-in
// sRGB display transform (clamp to 0..1, the sRGB encoding curve), one step that
// colour management replaces. While it is active, pictures keep their linear
// values for its input transform. The engine applies it in VideoFrame::toImage.
#include <QImage>

struct AVFrame;

namespace SceneLinearDisplay {

// Whether the built-in transform applies (colour management off); any thread.
bool usesBuiltInTransform();
void useBuiltInTransform(bool on);
// Floating-point pictures are scene-linear.
bool isSceneLinear(const AVFrame* frame);
// The picture through the built-in display transform, 8 bits per channel (with alpha
// when the frame has it); null for other formats.
QImage toDisplay(const AVFrame* frame);
// The sRGB encoding of a linear value, clamped to 0..1.
float encodeSrgb(float linear);

}
