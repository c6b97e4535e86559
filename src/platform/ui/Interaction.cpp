/*
 * Joins an alert's filled-in parts with spaces, then collapses whitespace runs so the result stays
 * one line.
 */
#include "Interaction.h"

QString Interaction::logLine(const Alert& alert)
{
    QStringList parts {QStringLiteral("tellreel:")};
    if (!alert.file.isEmpty())
        parts << alert.file + QLatin1Char(':');
    parts << alert.message;
    if (!alert.informativeText.isEmpty())
        parts << alert.informativeText;
    return parts.join(QLatin1Char(' ')).simplified();
}
