#pragma once

#include "model/Playlist.h"
#include "platform/files/PathRemap.h"

#include <QList>
#include <QString>
#include <QStringList>

// Relinking a whole session without a window, for pipelines that move
// sessions between sites: every missing item (each record once, however many
// playlists hold it) is first looked for under the path remaps, in order,
// then by its file name in the name index of the search folders (walked in
// order as one walk, so a later file of the same name wins). Playlists'
// missing-media states are rechecked afterwards. Paths are stored as before:
// a relinked item holds the new path exactly as found. Calling thread only.
namespace SessionRelink {

struct Item {
    QString name;
    QString lastPath;   // the path stored before
    QString newPath;    // empty when still missing
};

struct Report {
    QList<Item> relinked;
    QList<Item> missing;
};

Report relink(const QList<PlaylistPtr>& playlists, const QList<PathRemap>& remaps, const QStringList& searchFolders);

}
