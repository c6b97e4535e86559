// Saves and loads a large session: 10,000 items with 100x56 thumbnails, reviewed notes
// and three bookmarks each (one with a stroke), spread over ten playlists plus a playlist
// of instances. Prints "SAVE_SECONDS LOAD_SECONDS" for bench/compare.
//
// Items get their thumbnails as the application gives them: with the PNG bytes, which the
// asset side encodes on a worker when it makes the picture (AssetRequests). Saving writes
// those bytes; it encodes nothing. The encoding is done while the items are built, before
// the clock starts.
#include "session/SessionFile.h"

#include <QGuiApplication>
#include <QThreadPool>
#include <QImage>
#include <QPointF>

#include <chrono>
#include <cstdio>

namespace {

constexpr int itemCount = 10000;
constexpr int playlistCount = 10;

// A picture of its own per item: a gradient under a little noise, about the size a
// frame grab of this size encodes to.
QImage thumbnail(int seed)
{
    // The seed shifts the gradient and starts the noise, so the same item gets the same picture in
    // every run and times stay comparable.
    QImage image(100, 56, QImage::Format_RGB32);
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on; with signed integers
    // the overflow would be undefined.
    quint32 noise = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give a grain of 0 to 15. The low bits of such a generator repeat
            // after short periods and would show as a pattern.
            const int grain = int(noise >> 28);
            // The mask keeps each channel in a byte by wrapping: at x = 99 with seed 100 and grain
            // 5, red is 303 and becomes 47.
            line[x] = qRgb((x * 2 + seed + grain) & 255, (y * 4 + grain) & 255, ((x + y) * 2 + seed / 7) & 255);
        }
    }
    return image;
}

// For n = 0, 1 and 2 the first frames lie in 0 to 49, 100 to 149 and 200 to 249, so an item's
// bookmarks start well apart: item 120 with n = 2 starts at 220. The timecodes depend on n alone
// and do not follow that frame number.
BookmarkPtr bookmark(int item, int n)
{
    auto b = Bookmark::initWithFirstFrame(100 * n + item % 50, 24, 24);
    b->setFirstTC(QStringLiteral("01:00:%1:00").arg(n * 4, 2, 10, QLatin1Char('0')));
    b->setLastTC(QStringLiteral("01:00:%1:23").arg(n * 4, 2, 10, QLatin1Char('0')));
    b->setOverlayString(QStringLiteral("Bookmark %1 of shot %2: check the grade").arg(n).arg(item));
    if (n == 0) {
        // Starting from the empty drawing keeps whatever other keys it has; the entries set below
        // describe one stroke of 20 points, so brush, colour, width and opacity hold one value
        // each.
        QVariantMap drawings = Bookmark::emptyDrawings();
        QVariantList stroke;
        for (int i = 0; i < 20; ++i)
            stroke << QPointF(10 + i * 3, 20 + (i % 5));
        drawings["strokesArray"] = QVariantList{stroke};
        drawings["brushTypeArray"] = QVariantList{1};
        drawings["colourArray"] = QVariantList{QColor(255, 0, 0)};
        drawings["widthArray"] = QVariantList{4.0};
        drawings["opacityArray"] = QVariantList{1.0};
        b->setDrawings(drawings);
    }
    return b;
}

MoviePtr item(int i)
{
    auto m = std::make_shared<Movie>();
    // Item 1234 becomes A012_C034_shot.mov in the folder Day 2. With 1,000 items to a playlist,
    // that folder has the same name as the playlist main() puts the item in.
    const QString name = QStringLiteral("A%1_C%2_shot.mov").arg(i / 100, 3, 10, QLatin1Char('0')).arg(i % 100, 3, 10, QLatin1Char('0'));
    const QString path = QStringLiteral("/Volumes/Dailies/Day %1/%2").arg(i / 1000 + 1).arg(name);
    m->setFilenameString(name);
    m->setFilepathString(path);
    m->setFilepathURL(QUrl::fromLocalFile(path));
    m->setFilenameURL(QUrl::fromLocalFile(path));
    m->setFileCreationDate(QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(i * 37));
    RichTextRun bold;
    // Five characters is the length of "Note:", so the text carries formatting that covers only a
    // part of it.
    bold.length = 5;
    bold.bold = true;
    m->setNotes(RichText(QStringLiteral("Note: soften the key light, shot %1.").arg(i), {bold}));
    m->setFlagString(QStringLiteral("90%1").arg(i % 8));
    m->setFlag(Movie::flagImageName(901 + i % 7));
    m->setBookmarkStore(QList<BookmarkPtr>{bookmark(i, 0), bookmark(i, 1), bookmark(i, 2)});
    m->setMMovieWidth(1920);
    m->setMMovieHeight(1080);
    m->setMMovieAspectRatio(1.7778f);
    m->setMMovieFPS(23.976f);
    m->setMMovieDurationFrames(1000 + i);
    m->setMMovieDurationSeconds(float(1000 + i) / 23.976f);
    m->setMMovieResolutionString(QStringLiteral("1920 x 1080"));
    m->setFrameRate(23.976);
    m->setDuration(double(1000 + i) / 23.976);
    m->setMovieAspectRatio(1.7778);
    m->setFileSizeText(QStringLiteral("%1 MB").arg(100 + i % 900));
    m->setFrameRateText(QStringLiteral("23.976"));
    // This text is the same for every item and fits item 0, whose 1000 frames are 41 seconds and
    // 16 frames at 24 to the second. The numeric durations above grow by one frame per item.
    m->setDurationText(QStringLiteral("00:00:41:16"));
    m->setVideoCodec(QStringLiteral("Apple ProRes 422"));
    m->setAudioCodec(QStringLiteral("Linear PCM"));
    m->setAudioChannelCount(QStringLiteral("2"));
    m->setAudioSampleRate(QStringLiteral("48 kHz"));
    const QImage picture = thumbnail(i);
    m->setThumbnail(picture, ArchiveImage::fromImage(picture));
    m->setStatusColour(QColor(20, 200, 20));
    m->setGrabIcon(Movie::grabIconImage);
    m->setNotesIcon(Movie::notesIconImage);
    m->setBookmarkIcon(Movie::bookmarkIconImage);
    // The order runs on through the whole session and does not restart in each playlist: the
    // fourth one begins at 3000.
    m->setSortOrder(i);
    return m;
}

// Only the call itself is timed, on a clock that never goes backwards. The work hands its result
// out through captured variables, as the return value is the time.
double seconds(auto&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: session_bench FILE.trs\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QList<PlaylistPtr> playlists;
    auto instances = Playlist::create();
    instances->setName(QStringLiteral("Selects"));
    for (int p = 0; p < playlistCount; ++p) {
        auto playlist = Playlist::create();
        playlist->setName(QStringLiteral("Day %1").arg(p + 1));
        QList<MoviePtr> movies;
        for (int i = p * itemCount / playlistCount; i < (p + 1) * itemCount / playlistCount; ++i) {
            movies << item(i);
            if (i % 20 == 0)
                instances->mutableMovieList() << movies.last();
        }
        playlist->setMovieList(movies);
        playlists << playlist;
    }
    playlists << instances;

    QString error;
    bool saved = false;
    const double save = seconds([&] { saved = SessionFile::writeSession(path, playlists, &error); });
    if (!saved) {
        std::fprintf(stderr, "session_bench: %s\n", qPrintable(error));
        return 1;
    }
    // The replaced file is released on a worker after the save; let that finish so
    // the load is timed on its own.
    QThreadPool::globalInstance()->waitForDone();
    std::optional<SessionFile::Contents> loaded;
    const double load = seconds([&] { loaded = SessionFile::read(path, &error); });
    if (!loaded || loaded->playlists.size() != playlists.size()) {
        std::fprintf(stderr, "session_bench: %s\n", loaded ? "the session read back differs" : qPrintable(error));
        return 1;
    }
    std::printf("%.4f %.4f\n", save, load);
    return 0;
}
