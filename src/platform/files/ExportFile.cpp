/*
 * Writes bytes or copies a file through QSaveFile, which gathers the data in a temporary file and
 * renames it over the target at commit. The target keeps its old content until then, which is also
 * what lets copy read and replace the same file.
 */
#include "ExportFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ExportFile {

namespace {
const QString folderInTheWay = QStringLiteral("A folder of that name is in the way.");
constexpr qint64 chunkSize = 4 * 1024 * 1024;
}

bool write(const QString& path, const QByteArray& bytes, QString* reason)
{
    if (QFileInfo(path).isDir()) {
        *reason = folderInTheWay;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool copy(const QString& source, const QString& target, QString* reason)
{
    if (QFileInfo(target).isDir()) {
        *reason = folderInTheWay;
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("%1: %2").arg(source, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *reason = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        // An empty chunk is a failure just when the device reports an error as well.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *reason = QStringLiteral("%1: %2").arg(source, in.errorString());
            out.cancelWriting();
            return false;
        }
        // A short write just leaves the loop: QSaveFile remembers the error, so the commit below
        // fails and supplies the reason.
        if (out.write(chunk) != chunk.size())
            break;
    }
    if (!out.commit()) {
        *reason = out.errorString();
        return false;
    }
    return true;
}

}
