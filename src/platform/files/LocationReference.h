#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A persistent reference to a file: its path plus its device and inode. It
// follows a file renamed inside its folder; anything else that makes the path
// disappear makes the reference unresolvable (the file is missing).
namespace LocationReference {

// Empty bytes when the file does not exist or cannot be examined.
QByteArray make(const QString& path);

// The file's current path, or nothing when it cannot be found.
std::optional<QString> resolve(const QByteArray& reference);

// The path the reference was made for (to name a file that cannot be found);
// empty when the bytes are not a reference.
QString madeFor(const QByteArray& reference);

}
