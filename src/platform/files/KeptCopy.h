#pragma once

#include <QString>

namespace KeptCopy {

// Makes `copy` hold what `source` holds now, without touching `source`: a hard
// link where the file system has them (no second copy of the bytes), a byte
// copy elsewhere. Any file at `copy` is replaced in one rename, so it is
// always whole. False with the reason when it could not be made.
bool keep(const QString& source, const QString& copy, QString* reason);

}
