#pragma once

#include "platform/picture/MaskLayout.h"

#include <QColor>
#include <QRectF>
#include <QSize>

// The picture area as the picture-geometry tools see it: its size, the movie
// view's frame inside it (area points, origin at the top-left), the mirrors,
// the pixel aspect the picture is shown with, the mask bars and the cursor
// over the picture. While no window is
// open every call does nothing and every question answers an empty size or
// rectangle. Main thread only.
class FramingSurface {
public:
    virtual ~FramingSurface() = default;

    virtual QSize pictureAreaSize() const = 0;
    virtual QRectF movieViewFrame() const = 0;
    virtual void setMovieViewFrame(const QRectF& frame) = 0;
    // mirrorX top to bottom, mirrorY left to right, both about the area's centre.
    virtual void setPictureMirrors(bool mirrorX, bool mirrorY) = 0;
    virtual void setPicturePixelAspect(double pixelAspect) = 0;
    virtual void showMask(const MaskLayout& mask, const QColor& colour) = 0;
    virtual void resetPictureCursor() = 0;
};
