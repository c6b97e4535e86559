#pragma once

#include "platform/picture/ColourTransform.h"

#include <OpenColorIO/OpenColorIO.h>

// The processors of a chain, shared by ColourConfiguration (which builds them)
// and ColourTransform (which applies them).
struct ColourTransform::Private {
    QString inputSpace;
    ColourView view;
    OCIO_NAMESPACE::ConstCPUProcessorRcPtr toLinear;
    OCIO_NAMESPACE::ConstCPUProcessorRcPtr toDisplay;
    ColourShaderStep toLinearGlsl;
    ColourShaderStep toDisplayGlsl;
    ColourShaderStep toLinearEs;
    ColourShaderStep toDisplayEs;
};

// The GLSL of one processor, its function and resources named after `function`.
ColourShaderStep colourShaderStepOf(const OCIO_NAMESPACE::ConstProcessorRcPtr& processor, const char* function,
                                    OCIO_NAMESPACE::GpuLanguage language);
