#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The name index of a search folder: every regular file below it, at any
// depth, by its file name. Names are compared exactly (case-sensitive).
//
// The walk is depth first: a folder's entries in the file system's listing
// order, a subfolder walked where it is met. Hidden entries (names beginning
// with ".") are skipped. Symbolic links are followed; each folder is walked
// once, so loops and second routes to a folder add nothing. Entries that are
// neither regular files nor folders (devices, FIFOs, sockets, broken links)
// are left out. When two files share a name, the one walked later wins.
// Unreadable folders add nothing.
//
// Building runs on any thread and touches no record.
class NameIndex {
public:
    // Asked between folders; true stops the walk.
    using Cancelled = std::function<bool()>;
    // Told now and then how many files the walk has met so far.
    using Progress = std::function<void(qint64 files)>;

    NameIndex() = default;

    static NameIndex build(const QString& folder, const Cancelled& cancelled = {}, const Progress& progress = {});
    // One index over several folders, walked in order as one walk.
    static NameIndex build(const QStringList& folders, const Cancelled& cancelled = {}, const Progress& progress = {});

    // The path of the file of that name.
    std::optional<QString> find(const QString& name) const;
    qsizetype size() const { return m_paths.size(); }
    // False when the walk was stopped before its end.
    bool isComplete() const { return m_complete; }

private:
    void walk(const QString& folder, const Cancelled& cancelled, const Progress& progress);

    QHash<QString, QString> m_paths;
    bool m_complete = true;
};
