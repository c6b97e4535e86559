#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Frame and timecode arithmetic. Timecode strings are non-drop-frame in form,
// with the frame rate rounded to a whole number; frame numbers in the viewer
// and in bookmarks count from 1, frame counts from 0.
namespace Timecode {

// A source timecode as read from a file's timecode track.
struct SourceTimecode {
    int16_t subframes = 0;
    int16_t subframeDivisor = 0;
    uint32_t counter = 0;
    uint32_t type = 0;
    uint32_t flags = 1; // valid
    int16_t hours = 0;
    int16_t minutes = 0; // bit 7 (128) marks a negative timecode
    int16_t seconds = 0;
    int16_t frames = 0;

    bool operator==(const SourceTimecode&) const = default;
};

// Flag bits of a timecode sample description.
enum SampleFlag : uint32_t {
    DropFrame = 1,
    TwentyFourHourMax = 2,
    NegativeTimesOK = 4,
};

// "HH:MM:SS:FF" of a zero-based frame count at roundf(fps); hours wrap at 24.
QString stringFromFrameCount(int64_t count, float fps);

// The zero-based frame count of an "HH:MM:SS:FF" string at roundf(fps): the
// inverse of stringFromFrameCount below 24 hours; none for any other text.
std::optional<int64_t> frameCountOf(const QString& timecode, float fps);

// The timecode offset in frames of a source timecode at roundf(fps).
int64_t offsetFrames(const SourceTimecode& source, float fps);

// "HH:MM:SS:FF" of frame number n (from 1), plus the source offset when given.
QString stringFromFrameNumber(int64_t frameNumber, float fps, const SourceTimecode* source);

// A timecode sample's frame number turned into a timecode, for a timecode of
// `quanta` frames per second with the given sample-description flags.
SourceTimecode fromSampleFrameNumber(int64_t frameNumber, int16_t quanta, uint32_t flags);

// The seek time that shows frame n: value trunc((n - 0.6) * S) at scale
// trunc(roundf(fps * S)), S being 1000 or 600 as the caller needs.
struct SeekTime {
    int64_t value = 0;
    int64_t scale = 0;
};
SeekTime seekTimeForFrame(int64_t frameNumber, float fps, int timeScaleFactor);

// The frame number (from 1) shown at a time of `seconds`.
int64_t frameNumberAtSeconds(double seconds, float fps);

// Seconds of a time value at a time scale, as the viewer reads its clock.
double secondsOf(int64_t value, int64_t scale);

}
