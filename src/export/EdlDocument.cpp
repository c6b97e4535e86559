/*
 * Builds the text of an edit decision list or a locator list from movies and their bookmarks. Both
 * builders walk the movies in order and carry a record position, counted in frames, from one event
 * to the next. Titles and descriptions pass through asciiFolded, but clip names do not, so a clip
 * name outside ASCII can make asciiBytes refuse the whole text. Callers can use
 * firstNonAsciiClipName to find such a name, and foldings to list the texts that are written
 * differently.
 */
#include "EdlDocument.h"

#include "model/Timecode.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace EdlDocument {

namespace {
QString titleLines(const QString& title)
{
    return QStringLiteral("TITLE:   %1\rFCM: NON-DROP FRAME\r").arg(asciiFolded(title));
}

QString eventLine(const QString& number, const QString& clip, const QString& sourceIn, const QString& sourceOut,
                  const QString& recordIn, const QString& recordOut)
{
    // One arg() call fills all the places in a single pass, so a clip name that contains "%3" is
    // not expanded again. Chained calls would replace it.
    return QStringLiteral("%1  %2              V     C        %3 %4 %5 %6\r")
        .arg(number, clip, sourceIn, sourceOut, recordIn, recordOut);
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Latin letters that have no decomposition, as an editor would spell them in ASCII.
const QHash<QChar, QString>& spelledLetters()
{
    static const QHash<QChar, QString> letters {
        {QChar(0x00C6), "AE"}, {QChar(0x00E6), "ae"}, {QChar(0x00D8), "O"},  {QChar(0x00F8), "o"},
        {QChar(0x0152), "OE"}, {QChar(0x0153), "oe"}, {QChar(0x00DF), "ss"}, {QChar(0x0141), "L"},
        {QChar(0x0142), "l"},  {QChar(0x0110), "D"},  {QChar(0x0111), "d"},  {QChar(0x00D0), "D"},
        {QChar(0x00F0), "d"},  {QChar(0x00DE), "TH"}, {QChar(0x00FE), "th"}, {QChar(0x0131), "i"},
    };
    return letters;
}

// The source timecode `frames` frames after a bookmark's firstTC, keeping its offset;
// without a readable firstTC the count from the item's first frame.
QString sourceTimecode(const Bookmark& b, int64_t frames, float fps)
{
    // Frames count from 1 and timecodes from 0, hence the minus one. For a bookmark on frames 11
    // to 20 without a readable firstTC, the source in is count 10 and the source out, with frames
    // = 10, is count 20.
    const std::optional<int64_t> start = Timecode::frameCountOf(b.firstTC(), fps);
    return Timecode::stringFromFrameCount(start.value_or(b.firstFrame() - 1) + frames, fps);
}
}

QString asciiFolded(const QString& text)
{
    if (isAscii(text))
        return text;
    QString folded;
    folded.reserve(text.size());
    // Splits "é" into "e" and a combining mark, and a ligature such as "ﬁ" into its plain letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        // Has to come before the fallback below, or the mark split from "é" would turn it into
        // "e?".
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing)
            continue;
        if (c.unicode() < 0x80) {
            folded += c;
            continue;
        }
        // The lookup sees letters already parted from their accents, so "Ǿ" arrives as "Ø" and a
        // mark, and ends as "O".
        if (const auto spelled = spelledLetters().constFind(c); spelled != spelledLetters().constEnd()) {
            folded += *spelled;
            continue;
        }
        // One "?" per character, also for one beyond 16 bits.
        folded += QLatin1Char('?');
        if (c.isHighSurrogate() && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate())
            ++i;
    }
    return folded;
}

QString titleForPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".edl" stays whole, while "cut.v2.edl"
    // becomes "cut.v2".
    return dot > 0 ? name.left(dot) : name;
}

QList<MoviePtr> itemsWithBookmarks(const QList<MoviePtr>& movies)
{
    QList<MoviePtr> found;
    for (const MoviePtr& movie : movies)
        if (!movie->bookmarkStore().isEmpty())
            found << movie;
    return found;
}

QString edlText(const QList<MoviePtr>& movies, const QString& title)
{
    QString text = titleLines(title);
    int number = 1;
    // Declared outside both loops so that it runs on across movies; resetting it for each item
    // would make the events overlap.
    int64_t record = 0;
    for (const MoviePtr& movie : movies) {
        const float fps = movie->mMovieFPS();
        for (const BookmarkPtr& b : movie->bookmarkStore()) {
            // Both ends belong to the bookmark, so frames 11 to 20 give a length of 10. With
            // record at 50, the event runs from 50 to 60 and the next one starts at 60.
            const int64_t length = b->lastFrame() - b->firstFrame() + 1;
            const int64_t recordIn = record;
            const int64_t recordOut = record + length;
            const QString recordInTC = Timecode::stringFromFrameCount(recordIn, fps);
            text += eventLine(QString::asprintf("%06d", number), movie->filenameString(), sourceTimecode(*b, 0, fps),
                              sourceTimecode(*b, length, fps), recordInTC, Timecode::stringFromFrameCount(recordOut, fps));
            // A bookmark without a description gets its event but no locator line here, whereas
            // locatorListText writes a locator for it all the same.
            if (!b->overlayString().isEmpty())
                text += QStringLiteral("*LOC: %1 WHITE %2\r").arg(recordInTC, asciiFolded(b->overlayString()));
            record = recordOut;
            ++number;
        }
    }
    return text;
}

QString locatorListText(const QList<MoviePtr>& movies, const QString& title)
{
    QString text = titleLines(title);
    int64_t record = 0;
    for (const MoviePtr& movie : movies) {
        const float fps = movie->mMovieFPS();
        const int64_t length = movie->mMovieDurationFrames();
        auto tc = [fps](int64_t count) { return Timecode::stringFromFrameCount(count, fps); };
        text += eventLine(QStringLiteral("000001"), movie->filenameString(), tc(0), tc(length), tc(record),
                          tc(record + length));
        for (const BookmarkPtr& b : movie->bookmarkStore()) {
            // The minus one turns a frame number into an offset. With record at 100, a bookmark on
            // frames 11 to 20 puts GREEN at 110 and RED at 119. A bookmark of one frame gets no
            // RED line, since it would stand on the same frame as GREEN.
            text += QStringLiteral("*LOC: %1 GREEN %2\r")
                        .arg(tc(record + b->firstFrame() - 1), asciiFolded(b->overlayString()));
            if (b->lastFrame() > b->firstFrame())
                text += QStringLiteral("*LOC: %1 RED\r").arg(tc(record + b->lastFrame() - 1));
        }
        // Advances by the whole item, not by its bookmarks, so an item without any still takes up
        // its full length.
        record += length;
    }
    return text.toUpper();
}

QList<Folding> foldings(const QList<MoviePtr>& movies, const QString& title)
{
    QList<Folding> changed;
    // Folds with the same function the builders use and keeps only what changed, so plain ASCII
    // input gives an empty list. A description used by two bookmarks is listed twice.
    auto note = [&changed](const QString& what, const QString& text) {
        const QString written = asciiFolded(text);
        if (written != text)
            changed << Folding {what, text, written};
    };
    note(QStringLiteral("title"), title);
    for (const MoviePtr& movie : movies)
        for (const BookmarkPtr& b : movie->bookmarkStore())
            note(QStringLiteral("bookmark description"), b->overlayString());
    return changed;
}

std::optional<QString> firstNonAsciiClipName(const QList<MoviePtr>& movies)
{
    for (const MoviePtr& movie : movies)
        if (!isAscii(movie->filenameString()))
            return movie->filenameString();
    return std::nullopt;
}

std::optional<QByteArray> asciiBytes(const QString& text)
{
    if (!isAscii(text))
        return std::nullopt;
    // Below 0x80, Latin-1 and ASCII have the same bytes, so after the check above no character can
    // be lost or replaced.
    return text.toLatin1();
}

}
