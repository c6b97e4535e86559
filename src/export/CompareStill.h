#pragma once

#include "export/StillFrame.h"
#include "platform/picture/CompareLayout.h"

#include <QImage>

// Two items' frames composed as the viewer's compare shows them, offscreen:
// each side with its own grade, strokes and mask, placed by the compare's
// geometry in an area of A's proportions at the asked width (two such halves
// and the gutter side by side). Any thread.
namespace CompareStill {

struct Options {
    CompareLayout layout = CompareLayout::Wipe;
    double divider = 0.5;
    float gain = 1.0f;
    CompareSide shown = CompareSide::A;
    StillFrame::Options still;
};

// The area of the composition for A's movie size.
QSize areaFor(QSize movieA, const Options& options);

QImage render(const StillFrame::Composition& a, const QImage& pictureA, const StillFrame::Composition& b,
              const QImage& pictureB, const Options& options);

}
