/*
 * Maps a frame of A to the frame of B that shows at the same moment, going from frame number to
 * seconds to frame number. trackOf prepares each side's mean rate and optional start time;
 * frameOfB then does the lookup through secondsOfB and ratesDiffer. No state is kept between
 * calls.
 */
#include "CompareSync.h"

#include "platform/media/FrameIndex.h"

#include <algorithm>
#include <cmath>

namespace CompareSync {

namespace {
// This much of a frame is rounding, not time.
constexpr double frameRounding = 1e-6;
// Rates such as 24000/1001 are stored rounded (23.976): closer than this they are one rate.
constexpr double sameRate = 1e-4;
}

Track trackOf(const FrameIndex& index, const std::optional<Timecode::SourceTimecode>& start)
{
    Track track;
    track.frameCount = index.frameCount();
    const double seconds = index.duration().seconds();
    track.fps = seconds > 0 ? double(track.frameCount) / seconds : 0.0;
    if (start && track.fps > 0) {
        // Timecode counts whole frames per second, so the offset is divided by 24 for a 23.976
        // track, not by the mean rate.
        const double nominal = std::round(track.fps);
        track.startSeconds = double(Timecode::offsetFrames(*start, float(track.fps))) / nominal;
    }
    return track;
}

bool canAlignByTimecode(const Track& a, const Track& b)
{
    return a.startSeconds.has_value() && b.startSeconds.has_value();
}

bool ratesDiffer(const Track& a, const Track& b)
{
    return std::abs(a.fps - b.fps) > sameRate * std::max(std::abs(a.fps), std::abs(b.fps));
}

double secondsOfB(double secondsA, const Track& a, const Track& b, bool alignByTimecode)
{
    if (alignByTimecode && canAlignByTimecode(a, b))
        return secondsA + *a.startSeconds - *b.startSeconds;
    return secondsA;
}

Frame frameOfB(qint64 frameA, const Track& a, const Track& b, bool alignByTimecode)
{
    if (b.frameCount <= 0)
        return {0, true};
    const double seconds = secondsOfB(a.fps > 0 ? double(frameA - 1) / a.fps : 0.0, a, b, alignByTimecode);
    // Nearly equal rates use A's own, so tiny differences cannot add up to a frame over a long
    // movie.
    const double bFps = b.fps > 0 && ratesDiffer(a, b) ? b.fps : a.fps;
    // Without the small addition, a product just under a whole number would floor to the previous
    // frame. A at 24 fps, frame 25, is 1 s; B at 30 fps gives index 30, frame 31.
    const double index = std::floor(seconds * bFps + frameRounding);
    if (!std::isfinite(index) || index < 0)
        return {1, true};
    if (index >= double(b.frameCount))
        return {b.frameCount, true};
    return {qint64(index) + 1, false};
}

}
