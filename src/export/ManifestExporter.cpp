#include "ManifestExporter.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "app/ExportAlerts.h"
#include "export/ManifestDocument.h"
#include "platform/ui/Interaction.h"

void ManifestExporter::exportPlaylistManifest(const Sender&)
{
    const PlaylistPtr playlist = m_controller.selectedPlaylist();
    if (!playlist)
        return;
    const QString text = ManifestDocument::manifestText(m_controller.movieArrayController().arrangedObjects(),
                                                        playlist->name(), m_controller.window()->windowTitle());
    Interaction::SaveRequest request;
    request.title = "Save As...";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.allowedExtensions = {"csv"};
    request.fileName = QStringLiteral("%1_manifest.csv").arg(playlist->name());
    Interaction& interaction = m_controller.interaction();
    if (const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request))
        ExportAlerts::writeOrReport(interaction, chosen->path, text.toUtf8());
}
