/*
 * Sizes the aspect-ratio mask's bars in a single stateless function.
 */
#include "MaskLayout.h"

#include <cmath>
#include <cstdint>

MaskLayout MaskLayout::of(QSize view, double ratio, float pictureAspect, bool wanted)
{
    const double aspect = pictureAspect;
    if (!wanted || view.isEmpty() || ratio <= 0 || aspect > ratio)
        return {};
    const double width = view.width();
    const double height = view.height();
    const double fittedWidth = width / height > aspect ? aspect * height : width;
    // A 1920 x 1080 view with aspect 1.5 and ratio 2 gives a fitted width of 1620, a band of 810
    // and bars of 135.
    const auto band = static_cast<int64_t>(std::trunc(std::trunc(fittedWidth) / ratio));
    const int bar = view.height() > band ? int((view.height() - band) / 2) : 0;
    return {true, view.width(), bar};
}
