#pragma once

#include <QString>

// Keys that begin with "$" are the archive's own ("$class", "$objects", ...); a field or
// dictionary key of that form is stored with one more "$" in front, so that the two never meet.
inline QString escapedArchiveKey(const QString& key)
{
    return key.startsWith(QLatin1Char('$')) ? QLatin1Char('$') + key : key;
}
