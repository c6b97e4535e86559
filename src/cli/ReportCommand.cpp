#include "cli/CliColour.h"
#include "cli/CliCommand.h"

#include "export/ReviewReportExporter.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/SessionFile.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

// The review report of playlists of a session, as the application's Export
// menu makes it, without opening a window.
namespace {

const QString reportUsage = QStringLiteral(
    "report SESSION.trs --playlist NAME [--playlist NAME...] -o OUT.pdf|OUT.html [--width W] [--ungraded]");

struct ReportOptions {
    QString session;
    QStringList playlists;
    QString output;
    int width = 0;
    bool ungraded = false;
};

std::optional<ReportOptions> parseReport(const QStringList& args, QString* error)
{
    ReportOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool takesValue = arg == "--playlist" || arg == "-o" || arg == "--width";
        if (takesValue && i + 1 >= args.size()) {
            *error = QString("%1 needs a value").arg(arg);
            return std::nullopt;
        }
        if (arg == "--ungraded") {
            options.ungraded = true;
        } else if (arg == "--playlist") {
            options.playlists << args.at(++i);
        } else if (arg == "-o") {
            options.output = args.at(++i);
        } else if (arg == "--width") {
            bool ok = false;
            const int width = args.at(++i).toInt(&ok);
            if (!ok || width < ReviewReport::smallestStillWidth || width > ReviewReport::largestStillWidth) {
                *error = QString("--width takes a whole number from %1 to %2, not \"%3\"")
                             .arg(ReviewReport::smallestStillWidth)
                             .arg(ReviewReport::largestStillWidth)
                             .arg(args.at(i));
                return std::nullopt;
            }
            options.width = width;
        } else if (arg.startsWith('-') || !options.session.isEmpty()) {
            *error = QString("unexpected argument \"%1\"").arg(arg);
            return std::nullopt;
        } else {
            options.session = arg;
        }
    }
    if (options.session.isEmpty() || options.playlists.isEmpty() || options.output.isEmpty()) {
        *error = "a session, at least one --playlist and -o OUT.pdf or OUT.html are needed";
        return std::nullopt;
    }
    return options;
}

// Progress of a report made without a panel: nothing is shown and nothing cancels it.
class QuietReportProgress : public TaskProgress {
public:
    void setTitle(const QString&) override {}
    void setText(const QString&) override {}
    bool isCancelled() const override { return false; }
};

int report(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<ReportOptions> options = parseReport(args, &error);
    if (!options) {
        err << "trtool report: " << error << "\nusage: trtool " << reportUsage << "\n";
        return 2;
    }
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    const std::optional<SessionFile::Contents> session = SessionFile::read(options->session, &error);
    if (!session) {
        err << "trtool report: " << error << "\n";
        return 1;
    }
    QList<PlaylistPtr> playlists;
    for (const QString& name : options->playlists) {
        const auto found = std::find_if(session->playlists.begin(), session->playlists.end(), [&](const PlaylistPtr& p) {
            return p->playlistType() != Playlist::kindDivider && p->name() == name;
        });
        if (found == session->playlists.end()) {
            err << "trtool report: " << options->session << " has no playlist named \"" << name << "\"\n";
            return 1;
        }
        playlists << *found;
    }
    ColourManagement colour;
    QString colourError;
    if (!loadCliColour(colour, &colourError)) {
        err << "trtool report: " << colourError << "\n";
        return 1;
    }
    ReviewReport::Options reportOptions = ReviewReport::Options::fromSettings();
    reportOptions.colour = &colour;
    if (options->width > 0)
        reportOptions.stillWidth = options->width;
    if (options->ungraded)
        reportOptions.graded = false;
    const ReviewReport::Contents contents = ReviewReport::contents(
        QFileInfo(options->session).completeBaseName(), playlists, reportOptions, QDateTime::currentDateTime());
    if (contents.items.isEmpty()) {
        err << "trtool report: No movies found to export\n";
        return 1;
    }
    QuietReportProgress progress;
    bool cancelled = false;
    const QString failure = ReviewReportExporter::make(contents, options->output, progress, &cancelled);
    if (!failure.isEmpty()) {
        err << "trtool report: \"" << options->output << "\" could not be written: " << failure << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration reportRegistration({
    QStringLiteral("report"),
    reportUsage,
    report,
    QStringLiteral("write the review report (PDF, or HTML with its stills beside it) of playlists of a session: "
                   "items, flags, notes, and each bookmark with its annotated still"),
    true,
});
}
