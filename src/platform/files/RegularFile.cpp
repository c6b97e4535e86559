/*
 * Checks that a path leads to a regular file and reads such a file whole, up to a given size. The
 * type test is shared: refusal() applies it to the path, and read() applies it again to the open
 * descriptor. An empty string means accepted, so callers test the text itself.
 */
#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString systemError(int error)
{
    if (error == ENOENT)
        return QStringLiteral("the file does not exist");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString typeRefusal(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

}

QString refusal(const QString& path)
{
    struct stat info {};
    // stat() follows symbolic links, so a link to a regular file passes and a broken one reports
    // ENOENT.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return systemError(errno);
    return typeRefusal(info.st_mode);
}

bool isReadable(const QString& path)
{
    return refusal(path).isEmpty() && ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* reason)
{
    const auto refused = [reason](const QString& why) -> std::optional<QByteArray> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    if (const QString why = refusal(path); !why.isEmpty())
        return refused(why);
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(systemError(errno));
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the opened descriptor, not the path, which may name another file by now.
    if (::fstat(fd, &info) != 0)
        return refused(systemError(errno));
    if (const QString why = typeRefusal(info.st_mode); !why.isEmpty())
        return refused(why);
    if (info.st_size > maxBytes)
        return refused(QStringLiteral("the file is too large (%1 bytes; at most %2 are read)").arg(info.st_size).arg(maxBytes));
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        // A signal interrupted the call before any byte arrived, so the same range is asked for
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(systemError(errno));
        if (n == 0)
            break;  // shorter than at the open: what is there now
        got += n;
    }
    // Cuts off the uninitialized tail left when the file ended early.
    bytes.truncate(got);
    return bytes;
}

}
