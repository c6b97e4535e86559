#pragma once

#include <QRect>
#include <QSize>

// The two bars of the aspect-ratio mask over a view of W x H points, on whole
// points: the picture (aspect A, width / height) shows at its fitted width P
// (A x H when the view is wider than the picture, else W), the unmasked band
// is B = trunc(trunc(P) / R) high for the mask ratio R, and each bar is
// trunc((H - B) / 2) high, or 0 when the band is as high as the view. No bars
// for a picture at least as wide as the mask (A > R) or while the mask is not
// wanted. A value; any thread.
struct MaskLayout {
    bool shown = false;
    int barWidth = 0;
    int barHeight = 0;
    // What it was laid out from, so that it can be laid out again for another view.
    double ratio = 0;
    bool wanted = false;

    static MaskLayout of(QSize view, double ratio, float pictureAspect, bool wanted);
    // The same mask over another view and picture (a side of a compare).
    MaskLayout laidOutFor(QSize view, float pictureAspect) const { return of(view, ratio, pictureAspect, wanted); }

    // The bars in the view's points, origin at the top-left.
    QRect topBar() const { return QRect(0, 0, barWidth, barHeight); }
    QRect bottomBar(QSize view) const { return QRect(0, view.height() - barHeight, barWidth, barHeight); }

    bool operator==(const MaskLayout&) const = default;
};
