/*
 * Walks folder trees depth first and records the path of each visible file under its name, which
 * find then looks up. Each folder is opened once per walk, listed in full and closed before its
 * subfolders are entered. Subfolders wait on an explicit stack of levels. Cancelling marks the
 * index incomplete, keeps what was gathered and ends the build.
 */
#include "NameIndex.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {
struct FolderIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderIdentity&) const = default;
};

// QSet finds this through the key's namespace, so it must stay beside FolderIdentity. The "::"
// selects Qt's own overloads for integers.
size_t qHash(const FolderIdentity& id, size_t seed = 0)
{
    return ::qHash(quint64(id.inode), seed) ^ ::qHash(quint64(id.device), seed);
}

enum class Kind { File, Folder, Other };

struct Entry {
    QByteArray name;
    Kind kind;
};

// One folder being walked: its path and the entries still to visit.
struct Level {
    // Kept as raw bytes for opening, since a file name need not be valid text.
    QByteArray path;
    QString text;   // the path decoded, ending in "/"
    std::vector<Entry> entries;
    size_t next = 0;
};

Kind kindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

// The visible entries of a folder in listing order, each with its kind (links followed).
std::vector<Entry> listFolder(int fd)
{
    std::vector<Entry> entries;
    // On success the stream owns fd and closedir closes it; on failure fd is still ours. Either
    // way the caller must not use it afterwards.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // This drops "." and ".." along with hidden entries.
        if (entry->d_name[0] == '.')
            continue;
        Kind kind = Kind::Other;
        switch (entry->d_type) {
        case DT_REG: kind = Kind::File; break;
        case DT_DIR: kind = Kind::Folder; break;
        case DT_LNK:
        // Some file systems do not report a type, and a link's own type says nothing of its
        // target. With flags 0 fstatat follows the link; a broken one fails and stays Other, so it
        // is left out.
        case DT_UNKNOWN: {
            struct stat info {};
            if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0)
                kind = kindOf(info);
            break;
        }
        default: break;
        }
        if (kind != Kind::Other)
            entries.push_back({QByteArray(entry->d_name), kind});
    }
    ::closedir(dir);
    return entries;
}

// Opens a folder not walked before; -1 otherwise.
int openNewFolder(const QByteArray& path, QSet<FolderIdentity>& walked)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    const FolderIdentity id {info.st_dev, info.st_ino};
    // A link back to a parent folder has an identity already in the set, which is what ends a
    // cycle.
    if (walked.contains(id)) {
        ::close(fd);
        return -1;
    }
    walked.insert(id);
    return fd;
}
}

NameIndex NameIndex::build(const QString& folder, const Cancelled& cancelled, const Progress& progress)
{
    return build(QStringList {folder}, cancelled, progress);
}

NameIndex NameIndex::build(const QStringList& folders, const Cancelled& cancelled, const Progress& progress)
{
    NameIndex index;
    for (const QString& folder : folders) {
        if (!index.m_complete)
            break;
        index.walk(folder, cancelled, progress);
    }
    return index;
}

void NameIndex::walk(const QString& folder, const Cancelled& cancelled, const Progress& progress)
{
    if (folder.isEmpty())
        return;
    // The set is new for each walk, so a folder under two of the given roots is walked for both.
    QSet<FolderIdentity> walked;
    QByteArray root = QFile::encodeName(folder);
    // "/media//" becomes "/media", while "/" alone stays.
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    const int rootFd = openNewFolder(root, walked);
    if (rootFd < 0)
        return;

    // Levels are kept on a list of our own, so a deep tree neither exhausts
    // the stack nor holds a descriptor open per level.
    std::vector<Level> levels;
    levels.push_back({root, QFile::decodeName(root.endsWith('/') ? root : root + '/'), listFolder(rootFd)});
    qint64 files = 0;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            levels.pop_back();
            continue;
        }
        // The position advances now because level refers into levels, and the push_back below may
        // move its elements; level must not be used after that.
        const Entry& entry = level.entries[level.next++];
        if (entry.kind == Kind::File) {
            const QString name = QFile::decodeName(entry.name);
            m_paths.insert(name, level.text + name);
            // With 1500 files progress is called with 1024, then with 1500 at the end. The count
            // starts again for each root.
            if (progress && ++files % 1024 == 0)
                progress(files);
            continue;
        }
        QByteArray path = level.path;
        if (!path.endsWith('/'))
            path += '/';
        path += entry.name;
        // Asked before each subfolder, not for each file, so a listing already begun is finished
        // first.
        if (cancelled && cancelled()) {
            m_complete = false;
            return;
        }
        const int fd = openNewFolder(path, walked);
        // A folder that cannot be opened or was walked before is skipped, and the index still
        // counts as complete.
        if (fd >= 0) {
            std::vector<Entry> entries = listFolder(fd);
            // The text must be made before path is moved from in the next statement.
            QString text = QFile::decodeName(path) + '/';
            levels.push_back({std::move(path), std::move(text), std::move(entries)});
        }
    }
    if (progress)
        progress(files);
}

std::optional<QString> NameIndex::find(const QString& name) const
{
    const auto it = m_paths.constFind(name);
    if (it == m_paths.constEnd())
        return std::nullopt;
    return *it;
}
