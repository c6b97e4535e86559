#include "LocationReference.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace LocationReference {

namespace {
constexpr quint32 magic = 0x54524c52; // "TRLR"
constexpr quint16 version = 1;

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Identity {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}
}

QByteArray make(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const auto identity = identityOf(absolute);
    if (!identity)
        return {};
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << magic << version << identity->device << identity->inode << absolute;
    return bytes;
}

QString madeFor(const QByteArray& reference)
{
    QDataStream in(reference);
    quint32 readMagic = 0;
    quint16 readVersion = 0;
    Identity identity;
    QString path;
    in >> readMagic >> readVersion >> identity.device >> identity.inode >> path;
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return {};
    return path;
}

std::optional<QString> resolve(const QByteArray& reference)
{
    QDataStream in(reference);
    quint32 readMagic = 0;
    quint16 readVersion = 0;
    Identity identity;
    QString path;
    in >> readMagic >> readVersion >> identity.device >> identity.inode >> path;
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion != version || path.isEmpty())
        return std::nullopt;

    if (QFileInfo::exists(path))
        return path;

    const QDir folder = QFileInfo(path).absoluteDir();
    if (!folder.exists())
        return std::nullopt;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString candidate = folder.absoluteFilePath(name);
        if (identityOf(candidate) == identity)
            return candidate;
    }
    return std::nullopt;
}

}
