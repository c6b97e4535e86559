#include "ReviewReportExporter.h"

#include "export/ExportAlerts.h"
#include "export/ReviewReportHtml.h"
#include "export/ReviewReportPdf.h"
#include "export/ReviewStills.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <QFileInfo>

bool ReviewReportExporter::isHtmlPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

QString ReviewReportExporter::make(const ReviewReport::Contents& contents, const QString& path,
                                   TaskProgress& progress, bool* cancelled)
{
    *cancelled = false;
    progress.setTitle(QStringLiteral("Making the Review Report"));
    progress.setText(QStringLiteral("Reading the media..."));
    const auto stop = [&progress] { return progress.isCancelled(); };
    const std::optional<QList<ReviewReport::ItemMedia>> media = ReviewStills::render(
        contents,
        [&progress](int done, int total) {
            progress.setText(QStringLiteral("Stills and timecodes: %1 of %2").arg(done).arg(total));
        },
        stop);
    if (!media || progress.isCancelled()) {
        *cancelled = true;
        return QStringLiteral("The report was cancelled.");
    }
    const bool html = isHtmlPath(path);
    progress.setTitle(html ? QStringLiteral("Writing the HTML Report") : QStringLiteral("Writing the PDF Report"));
    progress.setText(QFileInfo(path).fileName());
    if (progress.isCancelled()) {
        *cancelled = true;
        return QStringLiteral("The report was cancelled.");
    }
    QString reason;
    const bool written = html ? ReviewReportHtml::write(path, contents, *media, &reason)
                              : ReviewReportPdf::write(path, contents, *media, stop, &reason);
    if (written)
        return {};
    if (progress.isCancelled())
        *cancelled = true;
    return reason.isEmpty() ? QStringLiteral("The report could not be written.") : reason;
}

QList<PlaylistPtr> ReviewReportExporter::reportedPlaylists() const
{
    QList<PlaylistPtr> playlists;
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
    ReviewReport::Options options = ReviewReport::Options::fromSettings();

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
    Settings::reportFormat.set(isHtmlPath(chosen->path) ? htmlFormat : pdfFormat);

    const ReviewReport::Contents contents =
        ReviewReport::contents(m_session.title(), playlists, options, QDateTime::currentDateTime());
    QString failure;
    bool cancelled = false;
    const QString path = chosen->path;
    interaction.runTask({QStringLiteral("Making the Review Report"), QFileInfo(path).fileName(), true,
                         [&](TaskProgress& progress) { failure = make(contents, path, progress, &cancelled); }});
    if (!failure.isEmpty() && !cancelled)
        ExportAlerts::reportWriteFailure(interaction, path, failure);
}
