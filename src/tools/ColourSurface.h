#pragma once

#include "platform/picture/ColourTransform.h"

#include <memory>

// The picture area as the colour management sees it: the chain the picture
// is shown through, none for the picture as encoded. Drawings and the mask
// are never colour-managed. While no window is open every call does nothing.
// Main thread only.
class ColourSurface {
public:
    virtual ~ColourSurface() = default;

    virtual void showPictureColour(const std::shared_ptr<const ColourTransform>& colour) = 0;
};
