#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A from-prefix/to-prefix pair that moves paths of one machine to where the
// same files are mounted on this one ("/Volumes/Media" to "/mnt/media").
// A prefix matches whole folder names only: "/Volumes/Media" matches
// "/Volumes/Media/a.mov", not "/Volumes/MediaB/a.mov". Comparison is exact.
struct PathRemap {
    QString from;
    QString to;

    bool operator==(const PathRemap&) const = default;

    // The path under `to`, when it lies under `from`.
    std::optional<QString> apply(const QString& path) const;

    // The path under the first pair whose remapped file is a regular file
    // there; nothing when none is. Reads only file attributes; any thread.
    static std::optional<QString> locate(const QString& path, const QList<PathRemap>& remaps);

    // "FROM=TO", split at the first "="; nothing when either side is empty.
    static std::optional<PathRemap> parse(const QString& text);

    // Pairs as a flat list (from, to, from, to, ...), the form they are stored in.
    static QStringList toList(const QList<PathRemap>& remaps);
    static QList<PathRemap> fromList(const QStringList& list);
};
