/*
 * Saves the image into the folder, then runs the gio tool to point the folder's metadata at it.
 * The image is removed again when that command fails.
 */
#include "FolderIcon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace FolderIcon {

bool set(const QString& folder, const QImage& image)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty() || image.isNull())
        return false;
    const QString iconPath = QDir(folder).filePath(iconFileName);
    if (!image.save(iconPath, "PNG"))
        return false;
    QProcess process;
    process.start(gio, {QStringLiteral("set"), folder, QStringLiteral("metadata::custom-icon"),
                        QUrl::fromLocalFile(iconPath).toString()});
    const bool finished = process.waitForFinished(3000);
    // waitForFinished is also false when gio could not be started, so that case ends in the same
    // cleanup as a timeout.
    if (!finished)
        process.kill();
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    QFile::remove(iconPath);
    return false;
}

}
