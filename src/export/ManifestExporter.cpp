/*
 * Exports the shown items as a CSV manifest: the text is built from the session first, then a path
 * is asked for, and ExportAlerts writes the bytes.
 */
#include "ManifestExporter.h"

#include "export/ExportAlerts.h"
#include "export/ManifestDocument.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

void ManifestExporter::exportPlaylistManifest(const Sender&)
{
    const PlaylistPtr playlist = m_session.selectedPlaylist();
    // The playlist's name is needed for the lines and the file name, so without a selected
    // playlist the command ends with no alert.
    if (!playlist)
        return;
    const QString text = ManifestDocument::manifestText(m_session.movieArrayController().arrangedObjects(),
                                                        playlist->name(), m_session.title());
    Interaction::SaveRequest request;
    request.title = "Save As...";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.allowedExtensions = {"csv"};
    request.fileName = QStringLiteral("%1_manifest.csv").arg(playlist->name());
    Interaction& interaction = m_interaction;
    // Cancelling the panel leaves no result, and the prepared text is dropped.
    if (const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request))
        ExportAlerts::writeOrReport(interaction, chosen->path, text.toUtf8());
}
