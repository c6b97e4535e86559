/*
 * Prints the JSON that SessionJson::dumpFile makes of a session file, keeping errors on stderr so
 * that stdout can be piped.
 */
#include "cli/CliCommand.h"

#include "session/SessionJson.h"

#include <cstdio>

namespace {

int sessionDump(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: trtool session-dump FILE.trs\n");
        return 2;
    }
    QString error;
    const std::optional<QByteArray> json = SessionJson::dumpFile(args.first(), &error);
    if (!json) {
        std::fprintf(stderr, "trtool session-dump: %s\n", qPrintable(error));
        return 1;
    }
    // Written by size, so the bytes go out as they are, with no newline added.
    std::fwrite(json->constData(), 1, size_t(json->size()), stdout);
    return 0;
}

const CliCommand::Registration sessionDumpCommand({
    QStringLiteral("session-dump"),
    QStringLiteral("session-dump FILE.trs"),
    sessionDump,
    QStringLiteral("print a session's playlists, items, bookmarks and strokes as JSON"),
});

}
