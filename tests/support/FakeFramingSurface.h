/*
 * Stands in for the picture area and the framing options, without any window. Tests may set the
 * area's size directly, and a view frame that is set is returned by the next query, so framing
 * code can build on its own earlier result. Nothing is checked or clamped.
 */
#pragma once

#include "platform/picture/PicturePlacement.h"
#include "tools/FramingOptionsPanel.h"
#include "tools/FramingSurface.h"

// The picture area's geometry and the options panel's framing controls for
// feature tests: they keep what they were last given (a fitted 1000 x 600 area).
class FakeFramingSurface : public FramingSurface {
public:
    QSize area {1000, 600};
    // Starts out filling the whole area.
    QRectF viewFrame {0, 0, 1000, 600};
    bool mirrorX = false;
    bool mirrorY = false;
    double pixelAspect = 1.0;
    MaskLayout mask;
    QColor maskColour;
    // Resets leave no other state behind, so they are counted.
    int cursorResets = 0;

    QSize pictureAreaSize() const override { return area; }
    QRectF movieViewFrame() const override { return viewFrame; }
    void setMovieViewFrame(const QRectF& frame) override { viewFrame = frame; }
    void setPictureMirrors(bool x, bool y) override
    {
        mirrorX = x;
        mirrorY = y;
    }
    void setPicturePixelAspect(double aspect) override { pixelAspect = aspect; }
    void showMask(const MaskLayout& m, const QColor& colour) override
    {
        mask = m;
        maskColour = colour;
    }
    void resetPictureCursor() override { ++cursorResets; }
};

class FakeFramingOptionsPanel : public FramingOptionsPanel {
public:
    bool maskShown = false;
    double ratio = 0;
    float opacity = 0;
    QString pixelAspect;
    int keyReleases = 0;

    void showMaskOptions(bool shown, double r, float o) override
    {
        maskShown = shown;
        ratio = r;
        opacity = o;
    }
    void showPixelAspect(const QString& title) override { pixelAspect = title; }
    void releaseOptionsPanelKeys() override { ++keyReleases; }
};
