#pragma once

#include <QByteArray>
#include <QString>

// Writing files the user asked for: a new file renamed over the old one, so a
// failed write never leaves a half-written file or harms the one there.
// Failures give the reason in the system's words.
namespace ExportFile {

bool write(const QString& path, const QByteArray& bytes, QString* reason);

// A byte-for-byte copy of source at target, replacing what is there. The
// source may be the target itself.
bool copy(const QString& source, const QString& target, QString* reason);

}
