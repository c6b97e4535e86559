#pragma once

#include <QDateTime>

// Property lists and archives count time in seconds from 2001-01-01 00:00:00 UTC.
class ReferenceDate {
public:
    static QDateTime reference();
    // False for non-finite seconds and those outside the years 1 to 9999.
    static bool inRange(double seconds);
    // Millisecond precision, like QDateTime; an invalid QDateTime when out of range.
    static QDateTime toDateTime(double seconds);
    static double toSeconds(const QDateTime& when);
};
