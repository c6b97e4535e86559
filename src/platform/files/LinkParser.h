#pragma once

#include <QList>
#include <QString>

// The parse of one tellreel:// link: which command, the playlist name of an
// "addplaylist" link and the pieces of its path list, in order.
//
// The text after "tellreel://" (the scheme compared without regard to case)
// is percent-decoded as bytes; its first non-empty "/"-separated component
// is the command and, for "addplaylist", the second one is the playlist
// name (so a name is cut at its first "/"). The path list is what follows
// that component; it is split at every "," (a path is cut at its ","), so a
// list ending in "," has an empty last piece. Line ends after the link (a
// copied item link ends in a carriage return) are not part of it.
//
// A piece whose bytes are not UTF-8 or hold a NUL is not a path. A link
// longer than maximumLength bytes is refused before anything else is read.
// Parsing is linear in the link's length. Pure; any thread.
struct ParsedLink {
    enum class Command { AddPlaylist, PlayMedia, Link, Unknown, TooLong };

    struct Piece {
        QString path;
        bool decodable = true;
    };

    Command command = Command::Unknown;
    QString playlistName;
    QList<Piece> pieces;
};

namespace LinkParser {

inline constexpr qsizetype maximumLength = 1024 * 1024;

ParsedLink parse(const QString& text);

// Length of the link in the bytes the limit counts.
qsizetype lengthOf(const QString& text);

}
