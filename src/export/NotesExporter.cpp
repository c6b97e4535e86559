/*
 * Runs the notes export from menu title to written file, and wipes notes and bookmarks on request.
 * A sender's title becomes a scope, the scope becomes a list of items, and the confirmed format
 * decides which NotesDocument builder makes the bytes. The format is remembered in the settings,
 * so the next export starts with it.
 */
#include "NotesExporter.h"

#include "export/ExportAlerts.h"
#include "export/NotesDocument.h"
#include "export/RtfWriter.h"
#include "library/MainWindowPort.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

QByteArray NotesExporter::notesFileData(const QList<MoviePtr>& movies, const QString& format)
{
    if (format == NotesDocument::csvFormat)
        return NotesDocument::csvText(movies).toUtf8();
    if (format == NotesDocument::rtfFormat)
        return RtfWriter::rtfFromRichText(NotesDocument::rtfDocument(movies));
    return {};
}

// An empty scope equals neither value and gives an empty list, so an unknown sender ends in the
// same alert as an empty selection.
QList<MoviePtr> NotesExporter::items(std::optional<Scope> scope) const
{
    const ArrayController<Movie>& shown = m_session.movieArrayController();
    if (scope == Scope::SelectedItems)
        return shown.selectedObjects();
    if (scope == Scope::ShownItems)
        return shown.arrangedObjects();
    return {};
}

void NotesExporter::exportNotes(const Sender& sender)
{
    // The titles are the keys here, so a menu entry must carry exactly the text of these
    // constants.
    if (sender.title == movieNotesTitle)
        exportNotes(Scope::SelectedItems);
    else if (sender.title == playlistNotesTitle)
        exportNotes(Scope::ShownItems);
    else
        exportNotes(std::nullopt);
}

void NotesExporter::exportNotes(std::optional<Scope> scope)
{
    Interaction& interaction = m_interaction;
    // Taken before the dialog opens, so the export writes the items that were selected or shown at
    // that moment.
    const QList<MoviePtr> movies = items(scope);
    if (movies.isEmpty()) {
        interaction.runAlert({"No movies found to export", QString(), {"Okay"}, Interaction::Style::Informational});
        return;
    }

    const QString format = Settings::notesExportFormat.value();
    const PlaylistPtr playlist = m_session.selectedPlaylist();
    Interaction::SaveRequest request;
    request.title = "Export Notes";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.fileName = NotesDocument::suggestedFileName(playlist ? playlist->name() : QString(), format);
    request.allowedExtensions = {"csv", "rtf"};
    // The titles, the extensions and selectedChoice go by the same positions: 0 is CSV and 1 is
    // RTF. Keep the lists in step.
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
    // Runs after a cancelled dialog and a failed write too, but not when there was nothing to
    // export.
    m_session.sortItemsBySortOrder();
}

void NotesExporter::removeNotesFromPlaylist(const Sender&)
{
    const int answer = m_interaction.runAlert(
        {"Remove all Notes and Bookmarks?", QString(), {"Remove", "Cancel"}, Interaction::Style::Warning});
    // Button 0 is "Remove", the first in the list. With any other answer the items stay untouched.
    if (answer != 0)
        return;
    // Goes over every item shown, whatever is selected. Each icon is refreshed after the data it
    // stands for has been cleared, and the tables are reloaded once at the end.
    for (const MoviePtr& movie : m_session.movieArrayController().arrangedObjects()) {
        movie->setNotes(RichText());
        movie->setNotes2(RichText());
        movie->displayNotesIcon();
        movie->removeAllBookmarks();
        movie->displayBookmarkIcon();
        movie->displayDrawingIcon();
    }
    m_window.reloadTables();
}
