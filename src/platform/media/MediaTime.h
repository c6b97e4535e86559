#pragma once

#include <QtGlobal>

#include <compare>

// A point or length on a media time line: value / scale seconds. A movie's
// scale is its video stream's time base, so a frame is a whole number of units
// wherever the file allows. A scale of 0 marks an invalid time.
struct MediaTime {
    qint64 value = 0;
    qint32 scale = 0;

    constexpr MediaTime() = default;
    constexpr MediaTime(qint64 v, qint32 s) : value(v), scale(s) {}

    static MediaTime fromSeconds(double seconds, qint32 scale);

    bool isValid() const { return scale > 0; }
    double seconds() const;
    // The same instant in another scale, rounded toward minus infinity.
    MediaTime rescaled(qint32 newScale) const;

    friend std::strong_ordering operator<=>(const MediaTime& a, const MediaTime& b);
    friend bool operator==(const MediaTime& a, const MediaTime& b) { return (a <=> b) == 0; }
};

// Exact comparison across scales; invalid times order before valid ones.
int compareMediaTimes(MediaTime a, MediaTime b);
