/*
 * Reads one file, turns it into JSON and prints that to standard output; a static registration
 * makes it available as a subcommand.
 */
#include "cli/CliCommand.h"

#include "platform/archive/ArchiveDump.h"
#include "platform/files/RegularFile.h"

#include <cstdio>

namespace {

// 2^30 bytes, or 1 GiB, handed to the read as its limit.
constexpr qint64 maxFileSize = qint64(1) << 30;

int refuse(const QString& path, const QString& reason)
{
    std::fprintf(stderr, "trtool archive-dump: %s: %s\n", qPrintable(path), qPrintable(reason));
    return 1;
}

int archiveDump(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: trtool archive-dump FILE\n");
        return 2;
    }
    const QString path = args.first();
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::read(path, maxFileSize, &error);
    // A failed read skips the dump, so error holds the reason from whichever step failed and one
    // check covers both.
    const std::optional<QByteArray> json = bytes ? ArchiveDump::dump(*bytes, &error) : std::nullopt;
    if (!json)
        return refuse(path, error);
    std::fwrite(json->constData(), 1, size_t(json->size()), stdout);
    return 0;
}

const CliCommand::Registration archiveDumpCommand({
    QStringLiteral("archive-dump"),
    QStringLiteral("archive-dump FILE"),
    archiveDump,
    QStringLiteral("print a keyed archive or property list as JSON"),
});

}
