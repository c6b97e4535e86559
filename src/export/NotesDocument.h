#pragma once

#include "model/Movie.h"
#include "platform/archive/RichText.h"

#include <QList>
#include <QString>

// The texts of a notes export, built from the items in export order with the
// current settings ("notes1Title", "notes2Title", "printBookmarksInNotes",
// "hideFileExtensionInNotes" and the flag names). Paragraphs and records end
// with a carriage return. Main thread only: the CSV sorts each item's
// bookmarks by firstTC, and that order stays in the item.
namespace NotesDocument {

inline const QString csvFormat = QStringLiteral("CSV (Comma Separated Values)");
inline const QString rtfFormat = QStringLiteral("RTF (Rich Text)");

// The file name without its extension when the setting says so, commas removed.
QString exportName(const Movie& movie);
// "" for no flag, else the flag's display name.
QString flagName(const Movie& movie);

// One CSV record, ended by "\r".
QString createCSVDataForMovie(Movie& movie);
// Header, empty line, one record per item.
QString csvText(const QList<MoviePtr>& movies);

// The styled text that becomes the RTF file.
RichText rtfDocument(const QList<MoviePtr>& movies);

// The "Filename_notes.csv" or "_notes.rtf" name suggested for a format; empty
// for an unknown format.
QString suggestedFileName(const QString& playlistName, const QString& format);

}
