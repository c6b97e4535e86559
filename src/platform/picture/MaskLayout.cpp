/*
 * Works out how high the two mask bars are for a view, keeping the ratio and the wish even when no
 * bars result.
 */
#include "MaskLayout.h"

#include <cmath>
#include <cstdint>

MaskLayout MaskLayout::of(QSize view, double ratio, float pictureAspect, bool wanted)
{
    const double aspect = pictureAspect;
    MaskLayout layout;
    layout.ratio = ratio;
    layout.wanted = wanted;
    if (!wanted || view.isEmpty() || ratio <= 0 || aspect > ratio)
        return layout;
    const double width = view.width();
    const double height = view.height();
    // A 1920 x 1080 view with aspect 1.5 and ratio 2.0 gives 1620 fitted, a band of 810 and bars
    // of 135.
    const double fittedWidth = width / height > aspect ? aspect * height : width;
    const auto band = static_cast<int64_t>(std::trunc(std::trunc(fittedWidth) / ratio));
    const int bar = view.height() > band ? int((view.height() - band) / 2) : 0;
    layout.shown = true;
    layout.barWidth = view.width();
    layout.barHeight = bar;
    return layout;
}
