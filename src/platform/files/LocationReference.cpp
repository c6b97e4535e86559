/*
 * Turns a path into bytes that hold it along with the file's device and inode, and turns such
 * bytes back into a path. Resolving tries the stored path first, then looks through its folder for
 * a file with the stored identity. Both readers decode through one helper, which returns nothing
 * for bytes that do not fit the format.
 */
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
    // stat() follows symbolic links, so a link is identified by the file it points to.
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
    // The types and their order must match the reads in storedReference(). A changed layout needs
    // a new version, so that older references are refused rather than misread.
    out << magic << version << identity->device << identity->inode << absolute;
    return bytes;
}

namespace {
struct StoredReference {
    Identity identity;
    QString path;
};

// The identity and path a reference holds; nothing when it is not one of ours.
std::optional<StoredReference> storedReference(const QByteArray& reference)
{
    QDataStream in(reference);
    quint32 readMagic = 0;
    quint16 readVersion = 0;
    StoredReference stored;
    in >> readMagic >> readVersion >> stored.identity.device >> stored.identity.inode >> stored.path;
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return std::nullopt;
    return stored;
}
}

QString madeFor(const QByteArray& reference)
{
    const std::optional<StoredReference> stored = storedReference(reference);
    return stored ? stored->path : QString();
}

std::optional<QString> resolve(const QByteArray& reference)
{
    const std::optional<StoredReference> stored = storedReference(reference);
    if (!stored || stored->path.isEmpty())
        return std::nullopt;
    const Identity& identity = stored->identity;
    const QString& path = stored->path;

    if (QFileInfo::exists(path))
        return path;

    const QDir folder = QFileInfo(path).absoluteDir();
    if (!folder.exists())
        return std::nullopt;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString candidate = folder.absoluteFilePath(name);
        // A file that vanishes during the loop has no identity and so never equals the stored one.
        // Only this folder is searched, not those below it.
        if (identityOf(candidate) == identity)
            return candidate;
    }
    return std::nullopt;
}

}
