#pragma once

#include <QString>

// Holds the file a save is about to replace, so that the rename over it does not
// wait while the file system frees the old contents (tens of milliseconds for a
// large session): the last reference goes on a worker instead. Holds nothing when
// the path is not a regular file. Any thread.
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& path);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int m_descriptor = -1;
};
