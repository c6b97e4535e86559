#include "MediaPropertyTexts.h"

namespace MediaPropertyTexts {

float normaliseFrameRate(float rate)
{
    const double r = rate;
    if (r > 23.9 && r < 23.989)
        return 23.98f;
    if (r > 23.99 && r < 24.5)
        return 24.0f;
    if (r > 24.5 && r < 25.5)
        return 25.0f;
    if (r > 29.96 && r < 29.98)
        return 29.97f;
    return rate;
}

QString durationText(float seconds)
{
    const auto s = static_cast<int32_t>(seconds);
    const int32_t h = s / 3600;
    const int32_t m = (s / 60) % 60;
    const int32_t c = s % 60;
    if (h == 0)
        return QString::asprintf("%02i:%02i", m, c);
    return QString::asprintf("%i:%02i:%02i", h, m, c);
}

QString fileSizeText(uint64_t bytes)
{
    return QString::asprintf("%.1f", static_cast<double>(bytes) / 1000000.0);
}

}
