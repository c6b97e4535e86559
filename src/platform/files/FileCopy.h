#pragma once

#include <QString>

#include <functional>

// Copying a media file into a folder without ever replacing what is there.
// Any thread.
namespace FileCopy {

enum class Result { Copied, Failed, Cancelled };

// Copies the regular file `source` to `target`, which must not exist yet,
// keeping the source's modification time. A copy that fails or is
// cancelled part way is removed. On failure `reason` says why in a sentence
// ("A file of that name is already there.", the system's words for a
// missing source, a permission or a full disk). `cancelled` is asked
// between chunks.
Result copyNew(const QString& source, const QString& target, QString* reason,
               const std::function<bool()>& cancelled = {});

}
