/*
 * Turns the snapshot settings into an image size, a writer format and a file name, from the
 * arguments alone and without touching the disk. Settings are matched as exact, case-sensitive
 * titles, and an unknown value falls through to the last return of its function instead of
 * failing. A name takes two steps: baseName or compareBaseName gives the stem, then fileName puts
 * the number and the extension to it.
 */
#include "SnapshotNaming.h"


namespace SnapshotNaming {

QSize outputSize(QSize area, const QString& imageScale, qint64 width)
{
    const double w = area.width();
    const double h = area.height();
    if (imageScale == QLatin1String("Half Window Size"))
        return {static_cast<int>(w * 0.5), static_cast<int>(h * 0.5)};
    if (imageScale == QLatin1String("Quarter Window Size"))
        return {static_cast<int>(w * 0.25), static_cast<int>(h * 0.25)};
    // The checks on w and h keep both divisions defined; an empty area falls through and comes
    // back unchanged. A width of 1000 for a 1600 x 900 area gives 1000 / 1.778 = 562.5, so 1000 x
    // 562.
    if (imageScale == QLatin1String("Set Width (maintains window ratio)") && w > 0 && h > 0)
        return {static_cast<int>(width), static_cast<int>(static_cast<double>(width) / (w / h))};
    return area;
}

FileType fileType(const QString& snapshotFileFormat)
{
    if (snapshotFileFormat == QLatin1String("PNG"))
        return {"PNG", QStringLiteral("png")};
    if (snapshotFileFormat == QLatin1String("TIFF"))
        return {"TIFF", QStringLiteral("tif")};
    return {"JPEG", QStringLiteral("jpg")};
}

QString baseName(const QString& itemFileName, const QString& nameSource, const QString& userName)
{
    QString base = userName;
    if (nameSource != QLatin1String("User Defined")) {
        // Only the last dot counts, so "shot.v2.mov" gives "shot.v2". A name such as ".mov", whose
        // only dot comes first, is kept whole rather than becoming empty.
        const qsizetype dot = itemFileName.lastIndexOf(QLatin1Char('.'));
        base = dot > 0 ? itemFileName.left(dot) : itemFileName;
    }
    return base.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString compareBaseName(const QString& baseA, const QString& fileNameB)
{
    return baseA + QStringLiteral("_vs_") + baseName(fileNameB, QStringLiteral("Same As Source"), QString());
}

QString fileName(const QString& base, const QString& filenameFormat, qint64 frameNumber, qint64 snapshotNumber,
                 const QString& extension)
{
    const QString frame = QString::asprintf("%04lu", static_cast<unsigned long>(frameNumber));
    const QString number = QString::asprintf("%04i", static_cast<int>(snapshotNumber));
    // The three-argument arg() fills all markers in one pass, so a base name that itself contains
    // "%2" is not filled in again.
    if (filenameFormat == QLatin1String("filename.frameNumber.ext"))
        return QStringLiteral("%1.%2.%3").arg(base, frame, extension);
    if (filenameFormat == QLatin1String("filename.snapshotNumber.ext"))
        return QStringLiteral("%1.%2.%3").arg(base, number, extension);
    return QStringLiteral("%1.%2.%3").arg(number, base, extension);
}

bool countsSnapshots(const QString& filenameFormat)
{
    // The fallback template in fileName carries the number too, so all but the frame template
    // count.
    return filenameFormat != QLatin1String("filename.frameNumber.ext");
}

}
