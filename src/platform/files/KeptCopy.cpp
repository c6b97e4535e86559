/*
 * Stages the content beside the copy under a ".pending" name, then renames it into place, so a
 * failure while staging leaves the old copy as it was.
 */
#include "KeptCopy.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace KeptCopy {

bool keep(const QString& source, const QString& copy, QString* reason)
{
    const QString pending = copy + QStringLiteral(".pending");
    // Both link and QFile::copy refuse an existing target, so a leftover pending file would make
    // both fail.
    QFile::remove(pending);
    const QByteArray from = QFile::encodeName(source);
    const QByteArray staged = QFile::encodeName(pending);
    if (::link(from.constData(), staged.constData()) != 0 && !QFile::copy(source, pending)) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(pending);
        return false;
    }
    if (std::rename(staged.constData(), QFile::encodeName(copy).constData()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(pending);
        return false;
    }
    return true;
}

}
