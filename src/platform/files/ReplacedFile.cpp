#include "ReplacedFile.h"

#include <QFile>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacedFile::ReplacedFile(const QString& path)
{
    // Non-blocking, and only a regular file is kept: a pipe or device is never held.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

ReplacedFile::~ReplacedFile()
{
    if (m_descriptor < 0)
        return;
    const int descriptor = m_descriptor;
    QThreadPool::globalInstance()->start([descriptor] { ::close(descriptor); });
}
