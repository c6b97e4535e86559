/*
 * Resolves the folders the application stores data in, plus the user's login name. An override,
 * when set, is used ahead of the defaults. Default folders are created as they are asked for, so a
 * caller gets paths it can try at once.
 */
#include "ApplicationSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ApplicationSupport {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QStringList& overrideFallbacks()
{
    static QStringList folders;
    return folders;
}

// A folder only this user can enter: made with mode 0700, or already there as
// a real folder of ours with no access for others.
bool isPrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is no failure yet: the lstat below decides whether what is there will do.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow a link, so a link fails S_ISDIR even when it points to a folder of
    // ours. Mode 0750 fails as well, since 0750 & 077 leaves 050.
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}
}

QString folder()
{
    QString path = overrideFolder();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tellreel";
    QDir().mkpath(path);
    return path;
}

void useFolder(const QString& path)
{
    overrideFolder() = path;
}

QStringList fallbackFolders()
{
    if (!overrideFallbacks().isEmpty())
        return overrideFallbacks();
    QStringList folders;
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    const QString stateFolder = state + QStringLiteral("/Tellreel");
    if (QDir().mkpath(stateFolder))
        folders << stateFolder;
    // The user id keeps users apart in the shared temporary folder: id 1000 gives "Tellreel-1000".
    const QString own = QDir::tempPath() + QStringLiteral("/Tellreel-%1").arg(::getuid());
    if (isPrivateFolder(own))
        folders << own;
    return folders;
}

void useFallbackFolders(const QStringList& folders)
{
    overrideFallbacks() = folders;
}

QString loginName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

}
