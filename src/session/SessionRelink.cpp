/*
 * Finds replacement paths for missing items, first through the remaps and then through a file name
 * index, hands them over in one batch and reports the outcome. The items, their old paths and
 * their targets are three lists matched by index, so none may be reordered or filtered alone.
 */
#include "SessionRelink.h"

#include "session/MissingMedia.h"

#include <QSet>

namespace SessionRelink {

Report relink(const QList<PlaylistPtr>& playlists, const QList<PathRemap>& remaps, const QStringList& searchFolders)
{
    QList<MoviePtr> missing;
    QSet<const Movie*> seen;
    for (const MoviePtr& movie : MissingMedia::collectMissing(playlists)) {
        if (!seen.contains(movie.get()))
            missing << movie;
        seen.insert(movie.get());
    }
    // Read before relinkToTargets, so that the report can still give the old path.
    const QStringList lastPaths = MissingMedia::storedPaths(missing);

    QList<std::optional<QString>> targets;
    bool unresolved = false;
    for (const QString& path : lastPaths) {
        targets << PathRemap::locate(path, remaps);
        unresolved = unresolved || !targets.last();
    }
    // The folders are walked only when the remaps left at least one item without a target.
    if (unresolved && !searchFolders.isEmpty()) {
        const NameIndex index = NameIndex::build(searchFolders);
        for (qsizetype i = 0; i < missing.size(); ++i)
            if (!targets.at(i))
                targets[i] = index.find(missing.at(i)->searchName());
    }
    MissingMedia::relinkToTargets(missing, targets);
    MissingMedia::updateStatus(playlists);

    Report report;
    for (qsizetype i = 0; i < missing.size(); ++i) {
        Item item {missing.at(i)->filenameString(), lastPaths.at(i), targets.at(i).value_or(QString())};
        (targets.at(i) ? report.relinked : report.missing) << item;
    }
    return report;
}

}
