/*
 * Builds the CSV text and the styled document of a notes export from the items and the settings.
 * Both share the rules for an item's name and flag, then part ways. The CSV side flattens notes
 * and bookmark texts, since its fields are joined by bare commas without quotes. The styled side
 * keeps the notes' own runs and changes only their colour. Settings are read at each call, so they
 * must not change between the header and the records of one export.
 */
#include "NotesDocument.h"

#include "platform/settings/Settings.h"

#include <algorithm>

namespace NotesDocument {

namespace {
QString withoutExtension(const QString& name)
{
    // Cuts at the last dot only: "a.b.mov" becomes "a.b". A dot in first place does not count, so
    // ".mov" does not become an empty name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QString csvNotes(const RichText& notes)
{
    QString text = notes.text();
    // Line feeds would break the record and commas would shift the columns: "Good, but long\nTrim
    // it" becomes "Good but long. Trim it".
    text.replace(QLatin1Char('\n'), QStringLiteral(". "));
    text.remove(QLatin1Char(','));
    return text;
}

QString csvBookmarkText(QString text)
{
    // Commas become dashes here instead of vanishing as in the notes: "wide, then close" becomes
    // "wide - then close".
    return text.replace(QLatin1Char(','), QStringLiteral(" -"));
}

QString csvBookmarks(Movie& movie)
{
    QList<BookmarkPtr>& bookmarks = movie.mutableBookmarkStore();
    // Sorts the item's own list, not a copy. Bookmarks with equal firstTC keep their order among
    // themselves because the sort is stable.
    std::stable_sort(bookmarks.begin(), bookmarks.end(),
                     [](const BookmarkPtr& a, const BookmarkPtr& b) { return a->firstTC() < b->firstTC(); });
    QStringList lines;
    for (const BookmarkPtr& b : bookmarks)
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(b->firstTC(), b->lastTC(), QString::number(b->firstFrame()), QString::number(b->lastFrame()),
                          csvBookmarkText(b->overlayString()), csvBookmarkText(b->overlayString2()));
    // Each further bookmark starts a new line, and the four commas skip the name, both notes and
    // the flag, so its timecode falls under the same column as the first one's.
    return lines.join(QStringLiteral("\r,,,,"));
}

RichTextRun titleStyle()
{
    RichTextRun run;
    run.fontSize = 14;
    run.bold = true;
    return run;
}

RichTextRun itemStyle()
{
    RichTextRun run;
    run.fontSize = 12;
    run.bold = true;
    run.underline = true;
    return run;
}

RichTextRun coloured(const QColor& colour)
{
    RichTextRun run;
    run.color = colour;
    return run;
}

const QColor notes1Colour(255, 0, 0);
const QColor notes2Colour(0, 0, 255);
// A dark grey, one third of full strength in each channel, which is 85 of 255.
const QColor bookmarkColour = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);

// The notes as stored, in one colour over the whole text.
void appendNotes(RichText& document, const RichText& notes, const QColor& colour)
{
    qsizetype pos = 0;
    // Each run is a copy, so recolouring it leaves the item's notes alone. Runs hold only lengths,
    // so pos adds them up to find where each one's text begins; runs of 4 and 6 take the text from
    // 0 and from 4.
    for (RichTextRun run : notes.runs()) {
        run.color = colour;
        document.append(notes.text().mid(pos, run.length), run);
        pos += run.length;
    }
}

QString bookmarkLine(const Bookmark& b)
{
    QString line = QStringLiteral("%1 - %2  :  Frames %3 - %4")
                       .arg(b.firstTC(), b.lastTC(), QString::number(b.firstFrame()), QString::number(b.lastFrame()));
    // Empty texts leave out their separator too. With both set, the line ends in "  :  text  :
    // (note)".
    if (!b.overlayString().isEmpty())
        line += QStringLiteral("  :  %1").arg(b.overlayString());
    if (!b.overlayString2().isEmpty())
        line += QStringLiteral("  :  (%1)").arg(b.overlayString2());
    return line;
}
}

QString exportName(const Movie& movie)
{
    // The extension goes before the commas do, so the last dot is looked for in the name as
    // stored.
    QString name = Settings::hideFileExtensionInNotes.value() ? withoutExtension(movie.filenameString())
                                                              : movie.filenameString();
    return name.remove(QLatin1Char(','));
}

QString flagName(const Movie& movie)
{
    return movie.flagString() == Movie::noFlag ? QString() : Settings::flagLabel(movie.flagString());
}

QString createCSVDataForMovie(Movie& movie)
{
    const QString name = exportName(movie);
    const QString notes1 = csvNotes(movie.notes());
    const QString notes2 = csvNotes(movie.notes2());
    const QString flag = flagName(movie);
    // Must follow the same setting as the header in csvText(), or the records and the column
    // titles would not match.
    if (!Settings::printBookmarksInNotes.value())
        return QStringLiteral("%1,%2,%3,%4\r").arg(name, notes1, notes2, flag);
    // The one value fills up to six columns, as csvBookmarks() puts its own commas in. An item
    // without bookmarks ends in a single empty field.
    const QString bookmarks = movie.bookmarkStore().isEmpty() ? QString() : csvBookmarks(movie);
    return QStringLiteral("%1,%2,%3,%4,%5\r").arg(name, notes1, notes2, flag, bookmarks);
}

QString csvText(const QList<MoviePtr>& movies)
{
    const QString header = Settings::printBookmarksInNotes.value()
        ? QStringLiteral("Filename,%1,%2,Flag,Bookmark Timecode Start,Bookmark Timecode End,Bookmark First Frame,"
                         "Bookmark Last Frame,Bookmark Description,Bookmark Note\r\r")
        : QStringLiteral("Filename,%1,%2,Flag\r\r");
    QString text = header.arg(Settings::notes1Title.value(), Settings::notes2Title.value());
    for (const MoviePtr& movie : movies)
        text += createCSVDataForMovie(*movie);
    return text;
}

RichText rtfDocument(const QList<MoviePtr>& movies)
{
    const RichTextRun plain;
    RichText document;
    document.append(QStringLiteral("Notes"), titleStyle());
    document.append(QStringLiteral("\r\r"), plain);
    document.append(Settings::notes1Title.value(), coloured(notes1Colour));
    document.append(QStringLiteral("\r"), plain);
    document.append(Settings::notes2Title.value(), coloured(notes2Colour));
    document.append(QStringLiteral("\r\r\r"), plain);

    const bool printBookmarks = Settings::printBookmarksInNotes.value();
    for (const MoviePtr& movie : movies) {
        const QString flag = flagName(*movie);
        // With a flag, the heading reads "name  -  flag"; without one, the separator is left out
        // as well.
        document.append(flag.isEmpty() ? exportName(*movie) : QStringLiteral("%1  -  %2").arg(exportName(*movie), flag),
                        itemStyle());
        if (!movie->notes().isEmpty()) {
            document.append(QStringLiteral("\r"), plain);
            appendNotes(document, movie->notes(), notes1Colour);
        }
        if (!movie->notes2().isEmpty()) {
            document.append(QStringLiteral("\r"), plain);
            appendNotes(document, movie->notes2(), notes2Colour);
        }
        document.append(QStringLiteral("\r"), plain);
        // Bookmarks are listed in their stored order here, without the sort of the CSV path.
        if (printBookmarks)
            for (const BookmarkPtr& bookmark : movie->bookmarkStore())
                document.append(bookmarkLine(*bookmark) + QLatin1Char('\r'), coloured(bookmarkColour));
        document.append(QStringLiteral("\r"), plain);
    }
    return document;
}

QString suggestedFileName(const QString& playlistName, const QString& format)
{
    // The format is compared with the full pop-up title, not with an extension such as "csv".
    if (format == csvFormat)
        return QStringLiteral("%1_notes.csv").arg(playlistName);
    if (format == rtfFormat)
        return QStringLiteral("%1_notes.rtf").arg(playlistName);
    return {};
}

}
