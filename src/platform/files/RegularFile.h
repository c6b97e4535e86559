#pragma once

#include <QString>

// Questions about a path that never open it, so a FIFO, a device or a slow
// mount cannot block the caller. Symbolic links are followed.
namespace RegularFile {

// A regular file the user may read.
bool isReadable(const QString& path);

// Why the path is not a readable regular file ("No such file or directory",
// "Not a regular file", ...); empty when it is one.
QString whyNotReadable(const QString& path);

}
