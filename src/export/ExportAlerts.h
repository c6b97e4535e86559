#pragma once

#include <QByteArray>
#include <QString>

class Interaction;

// How a failed export is told to the user: the file's name, its path and the reason.
namespace ExportAlerts {

void reportWriteFailure(Interaction& interaction, const QString& path, const QString& reason);

// Writes through ExportFile::write() and reports a failure; true when written.
bool writeOrReport(Interaction& interaction, const QString& path, const QByteArray& bytes);

}
