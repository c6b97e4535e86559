/*
 * Converts between seconds and QDateTime through whole milliseconds.
 */
#include "platform/archive/ReferenceDate.h"

#include <cmath>

QDateTime ReferenceDate::reference()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

bool ReferenceDate::inRange(double seconds)
{
    // The upper bound is the start of year 10000 and is itself excluded.
    return std::isfinite(seconds) && seconds >= -63113904000.0 && seconds < 252423993600.0;
}

QDateTime ReferenceDate::toDateTime(double seconds)
{
    // The range is checked first because llround() has no defined result for NaN or huge values.
    return inRange(seconds) ? reference().addMSecs(qint64(std::llround(seconds * 1000.0))) : QDateTime();
}

double ReferenceDate::toSeconds(const QDateTime& when)
{
    // An invalid date gives 0, as msecsTo() does.
    return double(reference().msecsTo(when)) / 1000.0;
}
