/*
 * Turns the bookmarked items of the shown list into an EDL or a locator list and saves it. Both
 * public commands end in one routine, which gathers the items, asks for a path, builds the text
 * and writes it, stopping at the first step that fails. The two static helpers only compose alert
 * texts, so they can be called without a session or a dialog. EdlDocument supplies the texts and
 * the ASCII checks, and ExportAlerts does the writing.
 */
#include "EdlExporter.h"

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

std::optional<EdlExporter::Message> EdlExporter::clipNameRefusal(const QList<MoviePtr>& movies, bool locatorList)
{
    // An empty optional means that no clip name stands in the way, and the caller then goes on
    // with the export.
    const std::optional<QString> clip = EdlDocument::firstNonAsciiClipName(movies);
    if (!clip)
        return std::nullopt;
    return Message {locatorList ? QStringLiteral("The locator list could not be written in ASCII.")
                                : QStringLiteral("The EDL could not be written in ASCII."),
                    QStringLiteral("The clip name \"%1\" holds a character outside ASCII. "
                                   "Rename it or change the text and export again.")
                        .arg(*clip)};
}

std::optional<EdlExporter::Message> EdlExporter::foldingNotice(const QList<EdlDocument::Folding>& foldings,
                                                              bool locatorList)
{
    if (foldings.isEmpty())
        return std::nullopt;
    QStringList lines;
    // One line per changed text: what "title", text "Café" and written "Cafe" give: The title
    // "Café" as "Cafe". The three values go in with one arg() call, so a "%3" inside a user's text
    // is not taken for a placeholder.
    for (const EdlDocument::Folding& folding : foldings)
        lines << QStringLiteral("The %1 \"%2\" as \"%3\"").arg(folding.what, folding.text, folding.written);
    return Message {locatorList ? QStringLiteral("The locator list was written without accents.")
                        : QStringLiteral("The EDL was written without accents."),
                    QStringLiteral("Editing systems read these lists in ASCII, so these texts were written "
                                   "without their accents:\n\n%1")
                        .arg(lines.join(QLatin1Char('\n')))};
}

void EdlExporter::exportList(Kind kind)
{
    Interaction& interaction = m_interaction;
    // Only items with bookmarks go on from here, and the later checks and texts all use this same
    // list.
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

    const bool locatorList = kind == Kind::LocatorList;
    // Checked before any text is built, so that the alert can name the clip to rename. Nothing has
    // been written at this point, though the path is already chosen.
    if (const std::optional<Message> refusal = clipNameRefusal(movies, locatorList)) {
        interaction.runAlert({refusal->message, refusal->informativeText, {"Okay"}, Interaction::Style::Warning});
        return;
    }
    // The title comes from the chosen path, which is why the text cannot be built before the save
    // panel closes.
    const QString title = EdlDocument::titleForPath(chosen->path);
    const QString text = locatorList ? EdlDocument::locatorListText(movies, title) : EdlDocument::edlText(movies, title);
    // Covers the finished text as a whole, after the clip names have passed. Without bytes there
    // is nothing to write, so the export ends here.
    const std::optional<QByteArray> bytes = EdlDocument::asciiBytes(text);
    if (!bytes) {
        interaction.runAlert({locatorList ? QStringLiteral("The locator list could not be written in ASCII.")
                                          : QStringLiteral("The EDL could not be written in ASCII."),
                              QStringLiteral("The text holds a character outside ASCII."), {"Okay"},
                              Interaction::Style::Warning});
        return;
    }
    if (!ExportAlerts::writeOrReport(interaction, chosen->path, *bytes))
        return;
    // Shown only after a successful write, because its wording says the list was written. It takes
    // the same movies and title as the text, so that it speaks of the same content.
    if (const std::optional<Message> notice = foldingNotice(EdlDocument::foldings(movies, title), locatorList))
        interaction.runAlert({notice->message, notice->informativeText, {"Okay"}, Interaction::Style::Informational});
}
