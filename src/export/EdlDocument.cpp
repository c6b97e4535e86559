#include "EdlDocument.h"

#include "model/Timecode.h"

#include <QFileInfo>

#include <algorithm>

namespace EdlDocument {

namespace {
QString titleLines(const QString& title)
{
    return QStringLiteral("TITLE:   %1\rFCM: NON-DROP FRAME\r").arg(title);
}

QString eventLine(const QString& number, const QString& clip, const QString& sourceIn, const QString& sourceOut,
                  const QString& recordIn, const QString& recordOut)
{
    return QStringLiteral("%1  %2              V     C        %3 %4 %5 %6\r")
        .arg(number, clip, sourceIn, sourceOut, recordIn, recordOut);
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
}

QString titleForPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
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
    int64_t record = 0;
    for (const MoviePtr& movie : movies) {
        const float fps = movie->mMovieFPS();
        for (const BookmarkPtr& b : movie->bookmarkStore()) {
            const int64_t recordIn = record;
            const int64_t recordOut = b->firstFrame() == b->lastFrame() ? record + 1
                                                                          : record + (b->lastFrame() - b->firstFrame());
            const QString recordInTC = Timecode::stringFromFrameCount(recordIn, fps);
            text += eventLine(QString::asprintf("%06d", number), movie->filenameString(), b->firstTC(), b->lastTC(),
                              recordInTC, Timecode::stringFromFrameCount(recordOut, fps));
            if (!b->overlayString().isEmpty())
                text += QStringLiteral("*LOC: %1 WHITE %2\r").arg(recordInTC, b->overlayString());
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
            text += QStringLiteral("*LOC: %1 GREEN %2\r").arg(tc(record + b->firstFrame()), b->overlayString());
            if (b->lastFrame() > b->firstFrame())
                text += QStringLiteral("*LOC: %1 RED\r").arg(tc(record + b->lastFrame()));
        }
        record += length;
    }
    return text.toUpper();
}

std::optional<NonAscii> firstNonAscii(const QList<MoviePtr>& movies, const QString& title, bool upperCased)
{
    auto offends = [upperCased](const QString& text) { return !isAscii(upperCased ? text.toUpper() : text); };
    if (offends(title))
        return NonAscii {QStringLiteral("title"), title};
    for (const MoviePtr& movie : movies) {
        if (offends(movie->filenameString()))
            return NonAscii {QStringLiteral("clip name"), movie->filenameString()};
        for (const BookmarkPtr& b : movie->bookmarkStore())
            if (offends(b->overlayString()))
                return NonAscii {QStringLiteral("bookmark description"), b->overlayString()};
    }
    return std::nullopt;
}

std::optional<QByteArray> asciiBytes(const QString& text)
{
    if (!isAscii(text))
        return std::nullopt;
    return text.toLatin1();
}

}
