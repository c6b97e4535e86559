#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// What a snapshot is called and how big it is, from the snapshot settings:
// pure rules, so the feature that takes snapshots, its tests and tools agree.
namespace SnapshotNaming {

// The image size for a picture area of `area` by "snapshotImageScale": "Half
// Window Size", "Quarter Window Size", "Set Width (maintains window ratio)"
// (`width` wide, the area's proportions kept) or, for any other value, the
// area itself; whole pixels by truncation.
QSize outputSize(QSize area, const QString& imageScale, qint64 width);

// The image type of "snapshotFileFormat": the writer's format and the file
// extension. "JPEG", "PNG" and "TIFF"; anything else writes JPEG.
struct FileType {
    QByteArray writerFormat;
    QString extension;
};
FileType fileType(const QString& snapshotFileFormat);

// The base name: the item's file name without its extension ("Same As
// Source") or the user's name ("User Defined"), every space as "_".
QString baseName(const QString& itemFileName, const QString& nameSource, const QString& userName);

// A compare's base name: A's base name, "_vs_" and B's file name without its
// extension, every space as "_".
QString compareBaseName(const QString& baseA, const QString& fileNameB);

// The suggested file name by "snapshotFilenameFormat": base.FRAME.ext,
// base.NUMBER.ext, or NUMBER.base.ext for any other template; the numbers
// zero-padded to at least four digits.
QString fileName(const QString& base, const QString& filenameFormat, qint64 frameNumber, qint64 snapshotNumber,
                 const QString& extension);

// Whether a saved snapshot under that template uses up a running number.
bool countsSnapshots(const QString& filenameFormat);

}
