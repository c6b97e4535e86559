#include "EdlExporter.h"

#include "export/EdlDocument.h"
#include "export/ExportAlerts.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

void EdlExporter::exportEDL(const Sender&)
{
    exportList(Kind::Edl);
}

void EdlExporter::exportLocatorList(const Sender&)
{
    exportList(Kind::LocatorList);
}

std::optional<QByteArray> EdlExporter::asciiOrRefusal(const QString& text, const QList<MoviePtr>& movies,
                                                      const QString& title, bool locatorList, Refusal* refusal)
{
    if (std::optional<QByteArray> bytes = EdlDocument::asciiBytes(text))
        return bytes;
    refusal->message = locatorList ? QStringLiteral("The locator list could not be written in ASCII.")
                                   : QStringLiteral("The EDL could not be written in ASCII.");
    if (const auto offender = EdlDocument::firstNonAscii(movies, title, locatorList))
        refusal->informativeText = QStringLiteral("The %1 \"%2\" holds a character outside ASCII. "
                                                  "Rename it or change the text and export again.")
                                       .arg(offender->what, offender->text);
    else
        refusal->informativeText = QStringLiteral("The text holds a character outside ASCII.");
    return std::nullopt;
}

void EdlExporter::exportList(Kind kind)
{
    Interaction& interaction = m_interaction;
    const QList<MoviePtr> movies = EdlDocument::itemsWithBookmarks(m_session.movieArrayController().arrangedObjects());
    if (movies.isEmpty()) {
        interaction.runAlert({noBookmarksMessage, QString(), {"Okay"}, Interaction::Style::Informational});
        return;
    }

    const PlaylistPtr playlist = m_session.selectedPlaylist();
    Interaction::SaveRequest request;
    request.title = "Export EDL";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.allowedExtensions = {"edl"};
    request.fileName = QStringLiteral("%1.edl").arg(playlist ? playlist->name() : QString());
    const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request);
    if (!chosen)
        return;

    const QString title = EdlDocument::titleForPath(chosen->path);
    const bool locatorList = kind == Kind::LocatorList;
    const QString text = locatorList ? EdlDocument::locatorListText(movies, title) : EdlDocument::edlText(movies, title);
    Refusal refusal;
    const std::optional<QByteArray> bytes = asciiOrRefusal(text, movies, title, locatorList, &refusal);
    if (!bytes) {
        interaction.runAlert({refusal.message, refusal.informativeText, {"Okay"}, Interaction::Style::Warning});
        return;
    }
    ExportAlerts::writeOrReport(interaction, chosen->path, *bytes);
}
