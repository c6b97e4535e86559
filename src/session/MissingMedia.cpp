/*
 * Records on each playlist how much of its media is missing, gathers the affected items and points
 * them at other files. updateStatus asks every item about its file and stores the result;
 * anyMissing reads only that stored status, so it is as current as the last updateStatus. Both
 * ways of relinking end in relinkToTargets, which pairs items and targets by position.
 */
#include "MissingMedia.h"

#include <QUrl>

#include <algorithm>

namespace MissingMedia {

void updateStatus(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists) {
        qsizetype missing = 0;
        for (const MoviePtr& movie : playlist->movieList())
            if (!movie->fileIsFound())
                ++missing;
        // Zero is tested first, so an empty playlist is AllFound. Of three items, one or two
        // missing give SomeMissing, three give AllMissing.
        if (missing == 0)
            playlist->setStatus(Playlist::AllFound);
        else if (missing < playlist->movieList().size())
            playlist->setStatus(Playlist::SomeMissing);
        else
            playlist->setStatus(Playlist::AllMissing);
    }
}

bool anyMissing(const QList<PlaylistPtr>& playlists)
{
    // The comparison needs AllMissing to stay above SomeMissing in the enum.
    return std::any_of(playlists.begin(), playlists.end(),
                       [](const PlaylistPtr& playlist) { return playlist->status() >= Playlist::SomeMissing; });
}

QList<MoviePtr> collectMissing(const QList<PlaylistPtr>& playlists)
{
    QList<MoviePtr> items;
    for (const PlaylistPtr& playlist : playlists)
        for (const MoviePtr& movie : playlist->movieList())
            if (!movie->fileIsFound())
                items << movie;
    return items;
}

QList<MoviePtr> collectAll(const QList<PlaylistPtr>& playlists)
{
    QList<MoviePtr> items;
    for (const PlaylistPtr& playlist : playlists)
        items << playlist->movieList();
    return items;
}

qsizetype relinkByName(const QList<MoviePtr>& items, const NameIndex& index)
{
    // Every name is looked up before any item changes, so an item relinked
    // earlier in the pass cannot lend its new name to a later one.
    QList<std::optional<QString>> targets;
    targets.reserve(items.size());
    // A name the index lacks still adds an empty entry, which keeps target i beside item i.
    for (const MoviePtr& movie : items)
        targets << index.find(movie->searchName());
    return relinkToTargets(items, targets);
}

QStringList storedPaths(const QList<MoviePtr>& items)
{
    QStringList paths;
    paths.reserve(items.size());
    for (const MoviePtr& movie : items)
        paths << movie->filepathString();
    return paths;
}

qsizetype relinkToTargets(const QList<MoviePtr>& items, const QList<std::optional<QString>>& targets)
{
    qsizetype relinked = 0;
    // Stops at the shorter list; items beyond it keep their files.
    for (qsizetype i = 0; i < items.size() && i < targets.size(); ++i) {
        if (!targets.at(i))
            continue;
        items.at(i)->addVideoFile(QUrl::fromLocalFile(*targets.at(i)));
        ++relinked;
    }
    return relinked;
}

}
