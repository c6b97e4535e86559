#include "NotesExporter.h"

#include "app/PlaylistController.h"
#include "app/ExportAlerts.h"
#include "export/NotesDocument.h"
#include "export/RtfWriter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"

QByteArray NotesExporter::notesFileData(const QList<MoviePtr>& movies, const QString& format)
{
    if (format == NotesDocument::csvFormat)
        return NotesDocument::csvText(movies).toUtf8();
    if (format == NotesDocument::rtfFormat)
        return RtfWriter::rtfFromRichText(NotesDocument::rtfDocument(movies));
    return {};
}

QList<MoviePtr> NotesExporter::scope(const Sender& sender) const
{
    const ArrayController<Movie>& items = m_controller.movieArrayController();
    if (sender.title == movieNotesTitle)
        return items.selectedObjects();
    if (sender.title == playlistNotesTitle)
        return items.arrangedObjects();
    return {};
}

void NotesExporter::exportNotes(const Sender& sender)
{
    Interaction& interaction = m_controller.interaction();
    const QList<MoviePtr> movies = scope(sender);
    if (movies.isEmpty()) {
        interaction.runAlert({"No movies found to export", QString(), {"Okay"}, Interaction::Style::Informational});
        return;
    }

    const QString format = Settings::notesExportFormat.value();
    const PlaylistPtr playlist = m_controller.selectedPlaylist();
    Interaction::SaveRequest request;
    request.title = "Export Notes";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.fileName = NotesDocument::suggestedFileName(playlist ? playlist->name() : QString(), format);
    request.allowedExtensions = {"csv", "rtf"};
    request.choiceTitles = {NotesDocument::csvFormat, NotesDocument::rtfFormat};
    request.choiceExtensions = {"csv", "rtf"};
    request.selectedChoice = format == NotesDocument::rtfFormat ? 1 : 0;
    const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request);

    if (chosen) {
        // The pop-up always shows a format, so what the user confirmed is written,
        // even when the stored format was neither of the two.
        const QString confirmed = request.choiceTitles.value(chosen->choice, NotesDocument::csvFormat);
        Settings::notesExportFormat.set(confirmed);
        ExportAlerts::writeOrReport(interaction, chosen->path, notesFileData(movies, confirmed));
    }
    resetItemSortOrder();
}

void NotesExporter::resetItemSortOrder()
{
    m_controller.movieArrayController().setSortDescriptors({{"sortOrder", true, [](const Movie& a, const Movie& b) {
                                                                 return a.sortOrder() < b.sortOrder()
                                                                     ? -1
                                                                     : (a.sortOrder() > b.sortOrder() ? 1 : 0);
                                                             }}});
}

void NotesExporter::removeNotesFromPlaylist(const Sender&)
{
    const int answer = m_controller.interaction().runAlert(
        {"Remove all Notes and Bookmarks?", QString(), {"Remove", "Cancel"}, Interaction::Style::Warning});
    if (answer != 0)
        return;
    for (const MoviePtr& movie : m_controller.movieArrayController().arrangedObjects()) {
        movie->setNotes(RichText());
        movie->setNotes2(RichText());
        movie->displayNotesIcon();
        movie->removeAllBookmarks();
        movie->displayBookmarkIcon();
        movie->displayDrawingIcon();
    }
    m_controller.reloadTables();
}
