/*
 * Writes export bytes to a path and turns a failure into one warning alert, so that the exporters
 * need only look at the returned bool.
 */
#include "ExportAlerts.h"

#include "platform/files/ExportFile.h"
#include "platform/ui/Interaction.h"

#include <QFileInfo>

namespace ExportAlerts {

void reportWriteFailure(Interaction& interaction, const QString& path, const QString& reason)
{
    // The headline has only the last part of the path, "day1.edl" for "/cuts/day1.edl", and the
    // full path stands in the text below with the reason.
    interaction.runAlert({QStringLiteral("\"%1\" could not be written.").arg(QFileInfo(path).fileName()),
                          QStringLiteral("%1\n\n%2").arg(path, reason),
                          {QStringLiteral("Okay")},
                          Interaction::Style::Warning,
                          false,
                          path});
}

bool writeOrReport(Interaction& interaction, const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (ExportFile::write(path, bytes, &reason))
        return true;
    // The reason is read only on this branch, after the write has returned false.
    reportWriteFailure(interaction, path, reason);
    return false;
}

}
