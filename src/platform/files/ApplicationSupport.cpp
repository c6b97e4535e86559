#include "ApplicationSupport.h"

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace ApplicationSupport {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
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

QString loginName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

}
