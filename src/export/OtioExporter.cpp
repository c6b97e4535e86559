/*
 * Exports the selected playlist by asking for a path, copying the items into clips, completing the
 * clips from their files in a cancellable task and writing the JSON. The records are read before
 * the task starts, and the task works on the clip values alone. Nothing is written unless the task
 * reports that it finished.
 */
#include "OtioExporter.h"

#include "export/ExportAlerts.h"
#include "export/OtioDocument.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

void OtioExporter::exportOpenTimelineIO(const Sender&)
{
    Interaction& interaction = m_interaction;
    const PlaylistPtr playlist = m_session.selectedPlaylist();
    // Checked before the save panel, so nobody picks a file name for an empty export.
    if (!playlist || playlist->movieList().isEmpty()) {
        interaction.runAlert({"No movies found to export", QString(), {"Okay"}, Interaction::Style::Informational});
        return;
    }
    Interaction::SaveRequest request;
    request.title = "Export OpenTimelineIO";
    request.prompt = "Save";
    request.canCreateDirectories = true;
    request.allowedExtensions = {"otio"};
    request.fileName = QStringLiteral("%1.otio").arg(playlist->name());
    const std::optional<Interaction::SaveResult> chosen = interaction.runSavePanel(request);
    if (!chosen)
        return;

    // The copy is made here, outside the task, because clipsOf needs the main thread.
    QList<OtioDocument::Clip> clips = OtioDocument::clipsOf(playlist->moviesInListOrder());
    const bool done = interaction.runTask({QStringLiteral("Export OpenTimelineIO"), QString(), true,
                                           [&clips](TaskProgress& progress) {
                                               for (qsizetype i = 0; i < clips.size(); ++i) {
                                                   // Cancelling takes effect between two items; a file
                                                   // already being read is finished first.
                                                   if (progress.isCancelled())
                                                       return;
                                                   progress.setText(QStringLiteral("Reading %1").arg(clips[i].name));
                                                   OtioDocument::readMedia(clips[i]);
                                               }
                                           }});
    if (done)
        ExportAlerts::writeOrReport(interaction, chosen->path, OtioDocument::json(playlist->name(), clips));
}
