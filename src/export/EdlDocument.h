#pragma once

#include "model/Movie.h"

#include <QList>
#include <QString>

#include <optional>

// The texts of the EDL and of the locator list, lines ended by "\r". The EDL
// makes one event per bookmark, its record side running on without gaps from
// 00:00:00:00; the locator list makes one event per item with a locator per
// bookmark and is upper-cased as a whole. Items are taken in the order given.
namespace EdlDocument {

// The items that have at least one bookmark, in order.
QList<MoviePtr> itemsWithBookmarks(const QList<MoviePtr>& movies);

// The title of a list written to a path: the file's name without its extension.
QString titleForPath(const QString& path);

QString edlText(const QList<MoviePtr>& movies, const QString& title);
QString locatorListText(const QList<MoviePtr>& movies, const QString& title);

// A text as written that holds a character outside ASCII, in the order of the
// file: what it is ("title", "clip name", "bookmark description") and the text.
struct NonAscii {
    QString what;
    QString text;
};
std::optional<NonAscii> firstNonAscii(const QList<MoviePtr>& movies, const QString& title, bool upperCased);

// The bytes to write: the text in ASCII, or nothing when it holds anything else.
std::optional<QByteArray> asciiBytes(const QString& text);

}
