#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file that arrives from outside (a session, a bundle's data, an archive, the
// settings file) as a whole. Only a regular file is read, or a symbolic link to one: a named
// pipe would block the open for ever and a device would be read without end. The type is
// checked before the file is opened, the open does not block, and the type is checked
// again on what was opened, so a file swapped meanwhile is refused too. No more than the
// file's size at the open is read: a file that grows meanwhile gives what it held then.
// Any thread.
namespace RegularFile {

// Nothing when path names a regular file; else why it cannot be read as one, in words for
// a message ("it is a named pipe (FIFO), not a regular file"; "the file does not exist").
QString refusal(const QString& path);

// A regular file the user may read; the path is never opened, so this does not block.
bool isReadable(const QString& path);

// The bytes, or nullopt with the reason in *reason: what refusal() says, a file larger than
// maxBytes, or the system's own error.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* reason);

}
