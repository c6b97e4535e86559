/*
 * Tries the folder named by the environment, then one of our own in the temporary directory, and
 * holds both to the same test of type, owner and mode.
 */
#include "PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateRuntimeFolder {

namespace {

bool isPrivateFolder(const struct stat& info)
{
    // The mask 077 covers all permission bits of group and others: 0700 passes, 0750 does not.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}

std::optional<QString> path()
{
    struct stat info {};
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && ::stat(runtime.constData(), &info) == 0 && isPrivateFolder(info))
        return QFile::decodeName(runtime);
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tellreel-" + QByteArray::number(::geteuid());
    // A folder that already exists is no failure yet; the check below decides.
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    // Not followed if it is a link: the folder itself must be ours.
    if (::lstat(own.constData(), &info) != 0 || !isPrivateFolder(info))
        return std::nullopt;
    return QFile::decodeName(own);
}

}
