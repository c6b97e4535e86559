/*
 * Leads the user from the selected playlists to a written PDF or HTML report. The options are
 * confirmed and stored, the report's contents are taken as values, a path is chosen, and a task
 * then reads the media and writes the file through make. The path's extension, not the pop-up,
 * decides the format. A cancelled report ends silently, while a failed one is shown with its
 * reason.
 */
#include "ReviewReportExporter.h"

#include "export/ExportAlerts.h"
#include "export/ReviewReportHtml.h"
#include "export/ReviewReportPdf.h"
#include "export/ReviewStills.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <QFileInfo>

#include <algorithm>

// Only the part after the last dot counts, in any case: "Cut.HTM" is HTML, "cut.html.pdf" is not.
// Every other path, including one without an extension, is written as PDF.
bool ReviewReportExporter::isHtmlPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

// Returns an empty text on success and otherwise a reason. Since a cancel also returns a text, the
// caller has to look at the cancelled flag before treating it as a failure.
QString ReviewReportExporter::make(const ReviewReport::Contents& contents, const QString& path,
                                   TaskProgress& progress, bool* cancelled)
{
    *cancelled = false;
    progress.setTitle(QStringLiteral("Making the Review Report"));
    progress.setText(QStringLiteral("Reading the media..."));
    // The same check serves the rendering and the PDF writer, so both can stop partway. The HTML
    // writer does not receive it.
    const auto stop = [&progress] { return progress.isCancelled(); };
    const std::optional<QList<ReviewReport::ItemMedia>> media = ReviewStills::render(
        contents,
        [&progress](int done, int total) {
            progress.setText(QStringLiteral("Stills and timecodes: %1 of %2").arg(done).arg(total));
            progress.setProgress(done, total);
        },
        stop);
    // A missing result is treated as a cancel, and this test also guards the use of *media below.
    if (!media || progress.isCancelled()) {
        *cancelled = true;
        return QStringLiteral("The report was cancelled.");
    }
    const bool html = isHtmlPath(path);
    progress.setTitle(html ? QStringLiteral("Writing the HTML Report") : QStringLiteral("Writing the PDF Report"));
    progress.setText(QFileInfo(path).fileName());
    progress.setProgress(0, 0);
    if (progress.isCancelled()) {
        *cancelled = true;
        return QStringLiteral("The report was cancelled.");
    }
    QString reason;
    const bool written = html ? ReviewReportHtml::write(path, contents, *media, &reason)
                              : ReviewReportPdf::write(path, contents, *media, stop, &reason);
    if (written)
        return {};
    // Asked only after a failed write, so a report that was completed counts as written even if
    // the user cancelled at the last moment.
    if (progress.isCancelled())
        *cancelled = true;
    return reason.isEmpty() ? QStringLiteral("The report could not be written.") : reason;
}

namespace {
// Positions of the rows in the options panel. They must match the order of the list in
// optionsRequest, because confirmedOptions reads the answers by these indexes; ItemsRow has to
// stay last, as the size check is built on it.
enum ReportOptionRow { StillsRow, WidthRow, GradedRow, FrameRow, ItemsRow };
}

Interaction::OptionsRequest ReviewReportExporter::optionsRequest(const ReviewReport::Options& options)
{
    using Option = Interaction::Option;
    Interaction::OptionsRequest request;
    request.title = QStringLiteral("Review Report");
    request.message = QStringLiteral("Every item of the selected playlists with its flag, notes and bookmarks.");
    request.prompt = QStringLiteral("Continue");
    Option stills;
    stills.label = QStringLiteral("Include a still of each bookmark");
    stills.checked = options.stills;
    Option width;
    width.kind = Option::Kind::Number;
    width.label = QStringLiteral("Still width:");
    width.value = options.stillWidth;
    width.minimum = ReviewReport::smallestStillWidth;
    width.maximum = ReviewReport::largestStillWidth;
    width.suffix = QStringLiteral(" pixels");
    Option graded;
    graded.label = QStringLiteral("Show the grade in the stills");
    graded.checked = options.graded;
    Option frame;
    frame.kind = Option::Kind::Choice;
    frame.label = QStringLiteral("Still of a bookmark:");
    frame.choices = {ReviewReport::firstFrameChoice, ReviewReport::middleFrameChoice};
    // The index follows the order of the choices above: 0 is the first frame, 1 the middle.
    // confirmedOptions translates it back the same way.
    frame.selected = options.bookmarkFrame == ReviewReport::middleFrameChoice ? 1 : 0;
    Option items;
    items.label = QStringLiteral("Include items without bookmarks");
    items.checked = options.itemsWithoutBookmarks;
    // This order is the one ReportOptionRow names; a row moved here without the enum would put its
    // answer into another option.
    request.options = {stills, width, graded, frame, items};
    return request;
}

// Takes the current options as a base and replaces only what the panel asks for, so the mask
// settings pass through unchanged.
ReviewReport::Options ReviewReportExporter::confirmedOptions(const QList<Interaction::Option>& confirmed,
                                                             ReviewReport::Options options)
{
    // An answer without exactly five rows cannot be matched to the options, so the base is
    // returned as it came and the indexing below stays in range.
    if (confirmed.size() != ItemsRow + 1)
        return options;
    options.stills = confirmed.at(StillsRow).checked;
    // The width is clamped again here, so the range holds whatever number the panel returns.
    options.stillWidth = std::clamp(confirmed.at(WidthRow).value, ReviewReport::smallestStillWidth,
                                    ReviewReport::largestStillWidth);
    options.graded = confirmed.at(GradedRow).checked;
    options.bookmarkFrame = confirmed.at(FrameRow).selected == 1 ? ReviewReport::middleFrameChoice
                                                                 : ReviewReport::firstFrameChoice;
    options.itemsWithoutBookmarks = confirmed.at(ItemsRow).checked;
    return options;
}

QList<PlaylistPtr> ReviewReportExporter::reportedPlaylists() const
{
    QList<PlaylistPtr> playlists;
    // A divider is recognised by its type or by its flag, and an unset flag counts as no divider.
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().selectedObjects())
        if (playlist->playlistType() != Playlist::kindDivider && !playlist->isDivider().value_or(false))
            playlists << playlist;
    return playlists;
}

void ReviewReportExporter::exportReviewReport(const Sender&)
{
    Interaction& interaction = m_interaction;
    const QList<PlaylistPtr> playlists = reportedPlaylists();
    if (playlists.isEmpty()) {
        interaction.runAlert({"Select the playlists to report on", QString(), {"Okay"},
                              Interaction::Style::Informational});
        return;
    }
    const std::optional<QList<Interaction::Option>> confirmed =
        interaction.runOptionsPanel(optionsRequest(ReviewReport::Options::fromSettings()));
    if (!confirmed)
        return;
    ReviewReport::Options options = confirmedOptions(*confirmed, ReviewReport::Options::fromSettings());
    // Stored before the save panel opens, so the choices are remembered even if the user then
    // cancels.
    options.store();
    options.colour = m_colour;

    // Everything the task needs is copied out of the session here, before it starts; make works on
    // this value alone.
    const ReviewReport::Contents contents =
        ReviewReport::contents(m_session.title(), playlists, options, QDateTime::currentDateTime(),
                               m_session.compareChoice());
    // Playlists can be selected and still give nothing, for instance when no item has bookmarks
    // and such items are left out.
    if (contents.items.isEmpty()) {
        interaction.runAlert({"No movies found to export", QString(), {"Okay"}, Interaction::Style::Informational});
        return;
    }

    Interaction::SaveRequest request;
    request.title = "Review Report";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    const bool html = Settings::reportFormat.value() == htmlFormat;
    request.fileName = QStringLiteral("%1 Review.%2").arg(playlists.first()->name(), html ? "html" : "pdf");
    request.allowedExtensions = {"pdf", "html"};
    request.choiceTitles = {pdfFormat, htmlFormat};
    request.choiceExtensions = {"pdf", "html"};
    request.selectedChoice = html ? 1 : 0;
    const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request);
    if (!chosen)
        return;
    // The remembered format is taken from the path, so typing another extension over the suggested
    // one also changes the next suggestion.
    Settings::reportFormat.set(isHtmlPath(chosen->path) ? htmlFormat : pdfFormat);

    QString failure;
    bool cancelled = false;
    const QString path = chosen->path;
    interaction.runTask({QStringLiteral("Making the Review Report"), QFileInfo(path).fileName(), true,
                         [&](TaskProgress& progress) { failure = make(contents, path, progress, &cancelled); }});
    // An empty text means the file was written.
    if (!failure.isEmpty() && !cancelled)
        ExportAlerts::reportWriteFailure(interaction, path, failure);
}
