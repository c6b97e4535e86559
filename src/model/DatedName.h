#pragma once

#include <QDate>
#include <QString>

namespace DatedName {

// The date as "YYMMdd": two-digit week-based year (weeks start on Sunday and
// the week holding 1 January is the first), two-digit month and day.
QString yyMMdd(const QDate& date);

}
