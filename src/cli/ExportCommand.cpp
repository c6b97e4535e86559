#include "CliCommand.h"

#include "session/SessionFile.h"
#include "export/EdlDocument.h"
#include "export/EdlExporter.h"
#include "export/ManifestDocument.h"
#include "export/NotesDocument.h"
#include "export/NotesExporter.h"
#include "export/OtioDocument.h"
#include "platform/files/ExportFile.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"

#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {
const QString exportUsage = QStringLiteral(
    "export notes|edl|locators|manifest|otio SESSION.trs --playlist NAME [--format csv|rtf] -o OUT");

struct ExportOptions {
    QString kind;
    QString session;
    QString playlist;
    // Null when --format is absent, which leaves the choice to the stored setting.
    QString format;
    QString output;
};

std::optional<ExportOptions> parseExport(QStringList args)
{
    ExportOptions options;
    QStringList positional;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        QString* value = arg == "--playlist" ? &options.playlist
            : arg == "--format"             ? &options.format
            : arg == "-o"                   ? &options.output
                                            : nullptr;
        if (!value) {
            positional << arg;
            continue;
        }
        if (args.isEmpty())
            return std::nullopt;
        *value = args.takeFirst();
    }
    static const QStringList kinds {"notes", "edl", "locators", "manifest", "otio"};
    if (positional.size() != 2 || !kinds.contains(positional.at(0)) || options.playlist.isNull()
        || options.output.isEmpty())
        return std::nullopt;
    if (!options.format.isNull() && (positional.at(0) != "notes" || (options.format != "csv" && options.format != "rtf")))
        return std::nullopt;
    options.kind = positional.at(0);
    options.session = positional.at(1);
    return options;
}

// The file's bytes, or the refusal in *refusal; what the user should know of a
// written file in *notice.
std::optional<QByteArray> exportData(const ExportOptions& options, const QList<MoviePtr>& items, QString* refusal,
                                     QString* notice)
{
    if (options.kind == "notes") {
        if (items.isEmpty()) {
            *refusal = "No movies found to export";
            return std::nullopt;
        }
        const QString format = options.format == "csv" ? NotesDocument::csvFormat
            : options.format == "rtf"                  ? NotesDocument::rtfFormat
                                                       : Settings::notesExportFormat.value();
        QByteArray data = NotesExporter::notesFileData(items, format);
        if (data.isEmpty()) {
            *refusal = QString("The notes export format \"%1\" is unknown; give --format csv or rtf.").arg(format);
            return std::nullopt;
        }
        return data;
    }
    if (options.kind == "otio") {
        QList<OtioDocument::Clip> clips = OtioDocument::clipsOf(items);
        for (OtioDocument::Clip& clip : clips)
            OtioDocument::readMedia(clip);
        return OtioDocument::json(options.playlist, clips);
    }
    if (options.kind == "manifest")
        return ManifestDocument::manifestText(items, options.playlist, EdlDocument::titleForPath(options.session))
            .toUtf8();

    const QList<MoviePtr> bookmarked = EdlDocument::itemsWithBookmarks(items);
    if (bookmarked.isEmpty()) {
        *refusal = EdlExporter::noBookmarksMessage;
        return std::nullopt;
    }
    const bool locators = options.kind == "locators";
    if (const auto clipName = EdlExporter::clipNameRefusal(bookmarked, locators)) {
        *refusal = clipName->message + " " + clipName->informativeText;
        return std::nullopt;
    }
    const QString title = EdlDocument::titleForPath(options.output);
    const QString text = locators ? EdlDocument::locatorListText(bookmarked, title)
                                  : EdlDocument::edlText(bookmarked, title);
    if (const auto folded = EdlExporter::foldingNotice(EdlDocument::foldings(bookmarked, title), locators))
        *notice = folded->message + " " + folded->informativeText;
    std::optional<QByteArray> bytes = EdlDocument::asciiBytes(text);
    if (!bytes)
        *refusal = "The text holds a character outside ASCII.";
    return bytes;
}

int runExport(const QStringList& args)
{
    QTextStream err(stderr);
    const std::optional<ExportOptions> options = parseExport(args);
    if (!options) {
        err << "usage: trtool " << exportUsage << "\n";
        return 2;
    }
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());

    QString error;
    const std::optional<SessionFile::Contents> session = SessionFile::read(options->session, &error);
    if (!session) {
        err << "trtool export: " << error << "\n";
        return 1;
    }
    const auto playlist = std::find_if(session->playlists.begin(), session->playlists.end(),
                                       [&](const PlaylistPtr& p) { return p->name() == options->playlist; });
    if (playlist == session->playlists.end()) {
        err << "trtool export: " << options->session << " has no playlist named \"" << options->playlist << "\"\n";
        return 1;
    }

    QString refusal;
    QString notice;
    const std::optional<QByteArray> data = exportData(*options, (*playlist)->moviesInListOrder(), &refusal, &notice);
    if (!data) {
        err << "trtool export: " << refusal << "\n";
        return 1;
    }
    if (!ExportFile::write(options->output, *data, &error)) {
        err << "trtool export: \"" << options->output << "\" could not be written: " << error << "\n";
        return 1;
    }
    if (!notice.isEmpty())
        err << "trtool export: " << notice << "\n";
    return 0;
}

const CliCommand::Registration exportCommand(
    {"export", exportUsage, runExport, "write the notes, EDL, locator list, manifest or OpenTimelineIO timeline of a playlist of a session"});
}
