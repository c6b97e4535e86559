/*
 * Reads a session, looks for the media its items have lost, writes the result to a second path and
 * reports what was found. parseRelink turns the arguments into RelinkOptions; relink then reads,
 * relinks and writes in that order, passing the same playlists along. The report is printed, as
 * text or JSON, only after the output has been written, so a failed write leaves stdout empty.
 */
#include "cli/CliCommand.h"

#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"
#include "session/SessionFile.h"
#include "session/SessionRelink.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

const char* const relinkUsage = "usage: trtool relink SESSION.trs [--remap FROM=TO]... [--search DIR]... -o OUT.trs [--json]\n";

// Repeated --remap and --search options add up in the order given, while a repeated -o replaces
// the earlier path.
struct RelinkOptions {
    QString input;
    QString output;
    QList<PathRemap> remaps;
    QStringList searchFolders;
    bool json = false;
};

// Stops at the first argument it cannot use, with the reason in *error. Options and the session
// path may come in any order.
std::optional<RelinkOptions> parseRelink(const QStringList& args, QString* error)
{
    RelinkOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Checked ahead of the branches that read args.at(++i), so those need no bounds test of
        // their own.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--json") {
            options.json = true;
        } else if ((arg == "-o" || arg == "--search" || arg == "--remap") && !hasValue) {
            *error = QString("%1 needs a value").arg(arg);
            return std::nullopt;
        } else if (arg == "-o") {
            options.output = args.at(++i);
        } else if (arg == "--search") {
            options.searchFolders << args.at(++i);
        } else if (arg == "--remap") {
            const auto remap = PathRemap::parse(args.at(++i));
            if (!remap) {
                *error = QString("--remap takes FROM=TO, not \"%1\"").arg(args.at(i));
                return std::nullopt;
            }
            options.remaps << *remap;
        } else if (arg.startsWith('-') || !options.input.isEmpty()) {
            *error = QString("unexpected argument \"%1\"").arg(arg);
            // Reached by an unknown option and by a second bare argument alike, since only one
            // session is taken.
            return std::nullopt;
        } else {
            options.input = arg;
        }
    }
    if (options.input.isEmpty() || options.output.isEmpty()) {
        *error = "a session and -o OUT.trs are needed";
        return std::nullopt;
    }
    return options;
}

// Only relinked items get a "path" key; missing ones carry just their name and last known path.
QJsonArray itemsJson(const QList<SessionRelink::Item>& items, bool relinked)
{
    QJsonArray array;
    for (const SessionRelink::Item& item : items) {
        QJsonObject object {{"name", item.name}, {"lastPath", item.lastPath}};
        if (relinked)
            object.insert("path", item.newPath);
        array << object;
    }
    return array;
}

void printText(const SessionRelink::Report& report)
{
    QTextStream out(stdout);
    out << "relinked: " << report.relinked.size() << "\n";
    for (const SessionRelink::Item& item : report.relinked)
        out << "  " << item.lastPath << " -> " << item.newPath << "\n";
    out << "missing: " << report.missing.size() << "\n";
    for (const SessionRelink::Item& item : report.missing)
        out << "  " << item.lastPath << "\n";
}

int relink(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const auto options = parseRelink(args, &error);
    if (!options) {
        err << "trtool relink: " << error << "\n" << relinkUsage;
        return 2;
    }
    // Items are found or missing as the application decides it for this user.
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());

    auto contents = SessionFile::read(options->input, &error);
    if (!contents) {
        err << "trtool relink: " << error << "\n";
        return 1;
    }
    // Has to run before writeSession, which is given the same playlists; writing first would save
    // the session as it was read.
    const SessionRelink::Report report = SessionRelink::relink(contents->playlists, options->remaps, options->searchFolders);
    if (!SessionFile::writeSession(options->output, contents->playlists, &error)) {
        err << "trtool relink: " << error << "\n";
        return 1;
    }
    if (options->json) {
        const QJsonObject root {{"session", QFileInfo(options->output).absoluteFilePath()},
                                {"relinked", itemsJson(report.relinked, true)},
                                {"missing", itemsJson(report.missing, false)}};
        QTextStream(stdout) << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        printText(report);
    }
    // Status 1 here does not mean that nothing was written. With three items relinked and one
    // still missing, the output file exists and the report is complete, yet the status is 1.
    return report.missing.isEmpty() ? 0 : 1;
}

const CliCommand::Registration relinkCommand({
    QStringLiteral("relink"),
    QStringLiteral("relink SESSION.trs [--remap FROM=TO]... [--search DIR]... -o OUT.trs [--json]"),
    relink,
    QStringLiteral("find a session's missing media by remapped paths and file names; status 1 while any is missing"),
});

}
