/*
 * Does exact arithmetic on times held as integer ticks, so values in different scales compare
 * without rounding.
 */
#include "MediaTime.h"

#include <cmath>

MediaTime MediaTime::fromSeconds(double seconds, qint32 scale)
{
    if (scale <= 0 || !std::isfinite(seconds))
        return {};
    // Floor, not truncation: -0.01 s at scale 25 is -0.25 ticks and becomes -1.
    return {qint64(std::floor(seconds * scale)), scale};
}

double MediaTime::seconds() const
{
    return isValid() ? double(value) / double(scale) : 0.0;
}

MediaTime MediaTime::rescaled(qint32 newScale) const
{
    if (!isValid() || newScale <= 0)
        return {};
    const __int128 scaled = __int128(value) * newScale;
    __int128 quotient = scaled / scale;
    // Division truncates toward zero: -1/600 in scale 25 gives 0, remainder -25, corrected to -1.
    if (scaled % scale != 0 && scaled < 0)
        --quotient;
    return {qint64(quotient), newScale};
}

std::strong_ordering operator<=>(const MediaTime& a, const MediaTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() <=> b.isValid();
    // Cross-multiplied in 128 bits, so 1/25 equals 2/50.
    const __int128 left = __int128(a.value) * b.scale;
    const __int128 right = __int128(b.value) * a.scale;
    return left <=> right;
}

int compareMediaTimes(MediaTime a, MediaTime b)
{
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
