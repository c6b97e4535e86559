#pragma once

#include "platform/picture/PictureGrade.h"

// The picture area as the colour correction sees it: the grade the picture
// is shown with, the identity for the ungraded picture. Drawings and the mask
// are never graded. While no window is open every call does nothing. Main
// thread only.
class GradeSurface {
public:
    virtual ~GradeSurface() = default;

    virtual void showPictureGrade(const PictureGrade& grade) = 0;
};
