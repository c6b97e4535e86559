#pragma once

#include "session/SessionFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A session as JSON (UTF-8), for pipelines that read sessions without the application:
//   {"format": "session", "lastSelectedPlaylistIndex": n (temporary sessions only),
//    "playlists": [{"name", "playlistType", "isDivider", "status", "directoryPath",
//                   "items": [item, ...]}, ...]}
// An item carries every field its record archives, under the archive's key names, with
// "notes" and "notes2" as {"text", "runs"} and "thumbnail" as {"width", "height"} (no
// pixels); its "bookmarkStore" holds the bookmarks with every field, "drawings" being the
// stroke dictionary. Absent strings, URLs, dates, data and images are null; URLs are
// strings, dates ISO 8601 in UTC, data base64, colours [r, g, b, a]. The stroke
// dictionaries are written as ArchiveJson writes values. A playlist, item, bookmark or
// dictionary reached more than once (an item standing in two playlists) is written in
// full the first time with "$id": n and as {"$ref": n} after.
namespace SessionJson {

QByteArray write(const SessionFile::Contents& session);

// Reads the file with SessionFile::read; nothing, with the message naming the file and
// the reason in *error, when it is not a readable session.
std::optional<QByteArray> dumpFile(const QString& path, QString* error);

}
