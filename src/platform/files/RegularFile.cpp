#include "RegularFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace RegularFile {

bool isReadable(const QString& path)
{
    return whyNotReadable(path).isEmpty();
}

QString whyNotReadable(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("No path was given.");
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("It is a folder.");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("It is not a regular file.");
    if (::access(name.constData(), R_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

}
