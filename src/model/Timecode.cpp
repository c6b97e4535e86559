/*
 * Converts between frame numbers, seconds, seek times and timecodes, in functions that share no
 * state. The conversions to and from text round the rate to a whole number, so 23.976 counts as
 * 24, while seekTimeForFrame() and frameNumberAtSeconds() use the rate as given.
 */
#include "Timecode.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace Timecode {

QString stringFromFrameCount(int64_t count, float fps)
{
    const float rate = std::roundf(fps);
    const auto integerRate = static_cast<int64_t>(static_cast<int32_t>(rate));
    // A rate below 0.5 rounds to 0, which must not reach the divisions below.
    if (integerRate <= 0)
        return QStringLiteral("00:00:00:00");
    // For example, 90061 frames at 24 fps are 3752 whole seconds and 13 frames: 01:02:32:13.
    const auto totalSeconds = static_cast<int64_t>(static_cast<float>(count) / rate);
    const int64_t totalMinutes = totalSeconds / 60;
    const int64_t totalHours = totalSeconds / 3600;
    const int64_t frames = count % integerRate;
    const int64_t seconds = totalSeconds - totalMinutes * 60;
    const int64_t minutes = totalMinutes % 60;
    const int64_t hours = totalHours % 24;
    return QString::asprintf("%02lu:%02lu:%02lu:%02lu", static_cast<unsigned long>(hours),
                             static_cast<unsigned long>(minutes), static_cast<unsigned long>(seconds),
                             static_cast<unsigned long>(frames));
}

std::optional<int64_t> frameCountOf(const QString& timecode, float fps)
{
    const auto integerRate = static_cast<int64_t>(static_cast<int32_t>(std::roundf(fps)));
    const QStringList fields = timecode.split(QLatin1Char(':'));
    if (integerRate <= 0 || fields.size() != 4)
        return std::nullopt;
    int64_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields.at(i).toLongLong(&ok);
        // Each field needs exactly two characters, so "1" and "001" are refused.
        if (!ok || fields.at(i).size() != 2 || values[i] < 0)
            return std::nullopt;
    }
    return ((values[0] * 60 + values[1]) * 60 + values[2]) * integerRate + values[3];
}

int64_t offsetFrames(const SourceTimecode& source, float fps)
{
    const float rate = std::roundf(fps);
    const int32_t wholeSeconds = source.hours * 3600 + source.minutes * 60 + source.seconds;
    // 01:00:00:12 at 24 fps gives (12 / 24 + 3600) * 24 = 86412 frames.
    const float offset = ((static_cast<float>(source.frames) / rate) + static_cast<float>(wholeSeconds)) * rate;
    return static_cast<int64_t>(offset);
}

QString stringFromFrameNumber(int64_t frameNumber, float fps, const SourceTimecode* source)
{
    int64_t count = frameNumber - 1;
    if (source)
        count += offsetFrames(*source, fps);
    return stringFromFrameCount(count, fps);
}

SourceTimecode fromSampleFrameNumber(int64_t frameNumber, int16_t quanta, uint32_t flags)
{
    SourceTimecode record;
    if (quanta <= 0)
        return record;
    const bool negative = frameNumber < 0;
    bool markNegative = negative;
    int64_t a = std::llabs(frameNumber);
    const int64_t q = quanta;

    if (flags & DropFrame) {
        // Drop-frame skips two labels a minute except every tenth minute, 18 in ten minutes. With
        // q = 30, frame 1800 gets 2 added and becomes 1802, which reads 00:01:00:02.
        const int64_t perTenMinutes = q * 600 - 18;
        const int64_t d = a / perTenMinutes;
        const int64_t r = a % perTenMinutes;
        int64_t add = d * 18;
        if (r >= q * 60 && q * 60 - 2 > 0)
            add += ((r - q * 60) / (q * 60 - 2)) * 2 + 2;
        a += add;
    }

    const int64_t s = a / q;
    record.frames = static_cast<int16_t>(a % q);
    record.minutes = static_cast<int16_t>((s / 60) % 60);
    record.seconds = static_cast<int16_t>(s - (s / 60) * 60);
    int64_t hours = s / 3600;
    if (flags & TwentyFourHourMax) {
        hours %= 24;
        if (!(flags & NegativeTimesOK) && negative) {
            hours = 23 - hours;
            markNegative = false;
        }
    }
    record.hours = static_cast<int16_t>(hours);
    // Minutes are at most 59, so bit 7 is free to carry the sign.
    if (markNegative)
        record.minutes = static_cast<int16_t>(record.minutes | 128);
    return record;
}

SeekTime seekTimeForFrame(int64_t frameNumber, float fps, int timeScaleFactor)
{
    SeekTime time;
    // Aims 0.4 of a frame past the start of the frame: frame 1 at 24 fps and factor 1000 gives 400
    // / 24000 s. Being under half a frame, it rounds back to the same number in
    // frameNumberAtSeconds().
    time.value = static_cast<int64_t>((static_cast<double>(frameNumber) - 0.6) * timeScaleFactor);
    time.scale = static_cast<int64_t>(std::roundf(fps * static_cast<float>(timeScaleFactor)));
    return time;
}

int64_t frameNumberAtSeconds(double seconds, float fps)
{
    const auto product = static_cast<float>(static_cast<double>(fps) * seconds);
    // Rounds to the nearest frame start, then counts from 1: 1.0 s at 24 fps is frame 25.
    return static_cast<int64_t>(std::roundf(product) + 1.0);
}

double secondsOf(int64_t value, int64_t scale)
{
    if (scale == 0)
        return 0.0;
    return static_cast<double>(static_cast<float>(value) / static_cast<float>(scale));
}

}
