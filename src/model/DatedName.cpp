/*
 * Formats a date, taking the year from the Saturday that ends its week.
 */
#include "DatedName.h"

namespace DatedName {

QString yyMMdd(const QDate& date)
{
    const QDate weekStart = date.addDays(-(date.dayOfWeek() % 7));
    const QDate weekEnd = weekStart.addDays(6);
    // Tuesday 31 December 2024 lies in the week ending 4 January 2025, so it reads "251231".
    const int weekYear = weekEnd.year() > date.year() ? date.year() + 1 : date.year();
    return QString::asprintf("%02d%02d%02d", weekYear % 100, date.month(), date.day());
}

}
