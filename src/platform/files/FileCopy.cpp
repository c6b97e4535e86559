/*
 * Copies a regular file chunk by chunk into a target it creates itself. Once the target exists, a
 * failure or cancellation closes and unlinks it before returning. The source's times are set after
 * the last write, because writing would change them again.
 */
#include "FileCopy.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace FileCopy {

namespace {
constexpr size_t chunkSize = 1 << 20;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + ".";
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char* data, size_t size)
{
    // write may take less than it was given: if it takes 600 of 1000 bytes, the next round starts
    // at byte 600 with 400 left.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}
}

Result copyNew(const QString& source, const QString& target, QString* reason, const std::function<bool()>& cancelled)
{
    const QByteArray sourceName = QFile::encodeName(source);
    const QByteArray targetName = QFile::encodeName(target);

    // Non-blocking, so a FIFO or a device in the way cannot hold the copy.
    Descriptor in {::open(sourceName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        *reason = systemReason(errno);
        return Result::Failed;
    }
    // The open descriptor is examined, not the path, so the file checked here is the one that gets
    // copied.
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        *reason = systemReason(errno);
        return Result::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = QStringLiteral("It is not a regular file.");
        return Result::Failed;
    }
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    // O_EXCL makes the test for an existing file and the creation one step, so a file that appears
    // meanwhile is not overwritten. From here on the target is ours to remove.
    Descriptor out {::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (out.fd < 0) {
        *reason = errno == EEXIST ? QStringLiteral("A file of that name is already there.") : systemReason(errno);
        return Result::Failed;
    }

    // Callers set the reason first, since close and unlink may change errno. The -1 keeps the
    // destructor from closing the same number twice.
    const auto abandon = [&](Result result) {
        ::close(out.fd);
        out.fd = -1;
        ::unlink(targetName.constData());
        return result;
    };
    std::vector<char> buffer(chunkSize);
    for (;;) {
        if (cancelled && cancelled())
            return abandon(Result::Cancelled);
        const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *reason = systemReason(errno);
            return abandon(Result::Failed);
        }
        if (got == 0)
            break;
        if (!writeAll(out.fd, buffer.data(), size_t(got))) {
            *reason = systemReason(errno);
            return abandon(Result::Failed);
        }
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::futimens(out.fd, times);
    // Some file systems report a failed write only at close, so the copy counts as done only after
    // this succeeds.
    if (::close(out.fd) != 0) {
        out.fd = -1;
        *reason = systemReason(errno);
        ::unlink(targetName.constData());
        return Result::Failed;
    }
    out.fd = -1;
    return Result::Copied;
}

}
