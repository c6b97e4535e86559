// The session a review report is measured on.
//
//   report_bench SESSION.trs FRAMES.txt MOVIE...
//
// Writes SESSION.trs with one playlist "Bench" of the movies, each graded,
// and 100 bookmarks spread evenly over them, each with a stroke across its
// frame. FRAMES.txt gets one line per bookmark, "MOVIE SECONDS OUT.jpg": the
// time of the frame the report's still shows, for the reference extraction.
#include "model/DrawingDictionary.h"
#include "model/Playlist.h"
#include "platform/media/AssetReader.h"
#include "session/SessionFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// Turns the movie list into bookmarked movies, a matching frame list and, last, one session file.
// The argument check guarantees at least one movie, so dividing the bookmarks by the movie count
// is sound. The frame list is opened first and filled as bookmarks are made; the session is
// written only after each movie has been read and found long enough. A movie that fails ends the
// run with 1 and no session, though FRAMES.txt has been truncated by then; wrong usage returns 2.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: report_bench SESSION.trs FRAMES.txt MOVIE...\n");
        return 2;
    }
    constexpr int bookmarks = 100;
    const QStringList movies = args.mid(2);
    auto playlist = Playlist::create();
    playlist->setName("Bench");
    QFile frames(args.at(1));
    if (!frames.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "report_bench: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // Declared after the file, so it is destroyed first and flushes its buffered lines while the
    // file is still open.
    QTextStream lines(&frames);
    for (qsizetype m = 0; m < movies.size(); ++m) {
        const std::optional<AssetProperties> properties = AssetReader::properties(movies.at(m));
        if (!properties || properties->frameCount < bookmarks) {
            std::fprintf(stderr, "report_bench: %s cannot be read or is too short\n", qPrintable(movies.at(m)));
            return 1;
        }
        MoviePtr movie = Movie::initWithString(movies.at(m));
        movie->setMMovieFPS(properties->nominalFrameRate);
        movie->setMMovieDurationFrames(properties->frameCount);
        movie->setMMovieWidth(int(properties->naturalSize.width()));
        movie->setMMovieHeight(int(properties->naturalSize.height()));
        movie->setSortOrder(m + 1);
        movie->setExposure(0.5);
        movie->setSaturation(1.3);
        movie->setCIFilters();
        // The first movies take the remainder: with three movies 100 / 3 is 33 and one is left
        // over, giving 34, 33 and 33.
        const qint64 count = bookmarks / movies.size() + (m < bookmarks % movies.size() ? 1 : 0);
        for (qint64 b = 0; b < count; ++b) {
            // Frames count from 1. For 241 frames and a count of 2, the bookmarks fall on 1 and 1
            // + 240 / 2 = 121.
            const qint64 first = 1 + b * (properties->frameCount - 1) / count;
            BookmarkPtr bookmark = Bookmark::initWithFirstFrame(first, 1, properties->nominalFrameRate);
            bookmark->setOverlayString(QStringLiteral("Note %1 on %2").arg(b + 1).arg(movie->filenameString()));
            Stroke stroke;
            stroke.points = {{200, 200}, {960, 540}, {1700, 300}};
            stroke.colour = Qt::red;
            stroke.width = 12;
            bookmark->setDrawings(DrawingDictionary::ofStroke(stroke));
            movie->mutableBookmarkStore() << bookmark;
            // Times count from 0, hence the minus one: frame 121 at 24 fps gives 5.000000.
            lines << movies.at(m) << ' ' << QString::number((first - 1) / double(properties->nominalFrameRate), 'f', 6)
                  << ' ' << QStringLiteral("ref-%1-%2.jpg").arg(m).arg(b) << '\n';
        }
        playlist->mutableMovieList() << movie;
    }
    QString error;
    if (!SessionFile::writeSession(args.at(0), {playlist}, &error)) {
        std::fprintf(stderr, "report_bench: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
