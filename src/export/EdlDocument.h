#pragma once

#include "model/Movie.h"

#include <QList>
#include <QString>

#include <optional>

// The texts of the EDL and of the locator list, lines ended by "\r". The EDL
// makes one event per bookmark, its record side running on without gaps from
// 00:00:00:00; the locator list makes one event per item with a locator per
// bookmark and is upper-cased as a whole. Items are taken in the order given.
//
// Out points are exclusive, as editing systems read them: an event's source
// and record out are the timecodes of the frame after the bookmark's last
// frame, so each event covers exactly the bookmark's frames. Locators stand on
// the bookmark's first and last frames. Frame numbers count from 1, timecodes
// from 00:00:00:00; source timecodes keep the offset the bookmark's firstTC has.
//
// Descriptions and the title are written in ASCII (asciiFolded); clip names
// are written exactly, since an editing system relinks by them.
namespace EdlDocument {

// The items that have at least one bookmark, in order.
QList<MoviePtr> itemsWithBookmarks(const QList<MoviePtr>& movies);

// The title of a list written to a path: the file's name without its extension.
QString titleForPath(const QString& path);

QString edlText(const QList<MoviePtr>& movies, const QString& title);
QString locatorListText(const QList<MoviePtr>& movies, const QString& title);

// A text in ASCII: diacritics dropped (compatibility decomposition, combining
// marks removed), the Latin letters that do not decompose spelled out (Æ as
// AE, ø as o, ß as ss, ...), any other character outside ASCII as "?".
QString asciiFolded(const QString& text);

// A title or bookmark description the lists write other than it is: what it
// is ("title", "bookmark description"), the text and the text written.
struct Folding {
    QString what;
    QString text;
    QString written;
};
QList<Folding> foldings(const QList<MoviePtr>& movies, const QString& title);

// The first clip name outside ASCII, in the order of the file.
std::optional<QString> firstNonAsciiClipName(const QList<MoviePtr>& movies);

// The bytes to write: the text in ASCII, or nothing when it holds anything else.
std::optional<QByteArray> asciiBytes(const QString& text);

}
