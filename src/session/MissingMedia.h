#pragma once

#include "model/Playlist.h"
#include "platform/files/NameIndex.h"

#include <QList>
#include <QStringList>

#include <optional>

// The missing-media state of playlists and the relinking of their items by
// file name or by a remapped path: the core the relinking commands, the
// automatic search and trtool share. Records are read and written on the
// main thread only; what a worker needs (the name index, the remapped
// targets) is computed from values beforehand.
namespace MissingMedia {

// Rechecks every item (fileIsFound) and sets each playlist's status: 0 when
// none is missing (an empty playlist too), 1 when some are, 2 when all are.
void updateStatus(const QList<PlaylistPtr>& playlists);

// Some playlist has status 1 or 2, as last set.
bool anyMissing(const QList<PlaylistPtr>& playlists);

// The items whose file is not found, playlist by playlist in list order; an
// item standing in two of the playlists is collected twice.
QList<MoviePtr> collectMissing(const QList<PlaylistPtr>& playlists);
// Every item, found or not, in the same order.
QList<MoviePtr> collectAll(const QList<PlaylistPtr>& playlists);

// Relinks each item whose file name (exactly) is in the index to the indexed
// file. Returns how many were relinked, an item collected twice counting twice.
qsizetype relinkByName(const QList<MoviePtr>& items, const NameIndex& index);

// The stored paths of the items, to be remapped off the main thread.
QStringList storedPaths(const QList<MoviePtr>& items);
// Relinks item i to targets[i] where there is one; returns how many.
qsizetype relinkToTargets(const QList<MoviePtr>& items, const QList<std::optional<QString>>& targets);

}
