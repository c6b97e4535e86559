// The relink search's name index on a generated tree, timed against `find`
// by bench/compare, and one relinking pass of 10,000 missing items against it.
//
//   name_index_bench make DIR     makes 100,000 empty files in 1,000 folders (once)
//   name_index_bench index DIR    best of three index builds, in seconds
//   name_index_bench relink DIR   seconds to relink 10,000 missing items in one pass
#include "model/Movie.h"
#include "platform/files/NameIndex.h"
#include "session/MissingMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <cstdio>

namespace {
// The three counts multiply to the 100,000 files that index() insists on. A tree made with other
// counts has to be deleted first, since make() leaves a finished tree as it is.
constexpr int topFolders = 10;
constexpr int foldersEach = 100;
constexpr int filesEach = 100;

// Each file in the tree gets a name of its own, because all three numbers are in it: fileName(3,
// 7, 42) gives shot_3_007_042.mov.
QString fileName(int top, int folder, int file)
{
    return QString("shot_%1_%2_%3.mov").arg(top).arg(folder, 3, 10, QChar('0')).arg(file, 3, 10, QChar('0'));
}

int make(const QString& root)
{
    // The marker is written after the last file, so a run that was interrupted leaves none and the
    // next one goes through the whole tree again.
    if (QFile::exists(root + "/.complete"))
        return 0;
    for (int top = 0; top < topFolders; ++top) {
        for (int folder = 0; folder < foldersEach; ++folder) {
            const QString dir = QString("%1/reel%2/day%3").arg(root).arg(top).arg(folder, 3, 10, QChar('0'));
            QDir().mkpath(dir);
            for (int file = 0; file < filesEach; ++file)
                QFile(dir + "/" + fileName(top, folder, file)).open(QIODevice::WriteOnly);
        }
    }
    QFile(root + "/.complete").open(QIODevice::WriteOnly);
    return 0;
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

int index(const QString& root)
{
    // Other work on the machine can only add time, so the shortest run is the fairest; the start
    // value is there to be beaten by the first.
    double best = 1e9;
    qsizetype size = 0;
    for (int run = 0; run < 3; ++run)
        best = std::min(best, seconds([&] { size = NameIndex::build(root).size(); }));
    // An index with files missing would look fast, so a wrong count fails the run and no time is
    // printed.
    if (size != topFolders * foldersEach * filesEach) {
        std::fprintf(stderr, "index holds %lld files\n", static_cast<long long>(size));
        return 1;
    }
    std::printf("%.4f\n", best);
    return 0;
}

int relink(const QString& root)
{
    const NameIndex index = NameIndex::build(root);
    QList<MoviePtr> items;
    for (int i = 0; i < 10000; ++i) {
        auto movie = std::make_shared<Movie>();
        // The name depends only on i % 1000, so ten items ask for each of 1,000 names: 234 and
        // 1234 both give shot_4_023_034.mov.
        const QString name = fileName(i % topFolders, (i / topFolders) % foldersEach, i % filesEach);
        movie->setFilenameString(name);
        // This path lacks the reel and day folders, so it matches no file of make() and only the
        // name can lead to one.
        movie->setFilepathString("/Volumes/Gone/" + name);
        items << movie;
    }
    qsizetype relinked = 0;
    // The index is built before the clock starts; only the matching is timed.
    const double time = seconds([&] { relinked = MissingMedia::relinkByName(items, index); });
    if (relinked != items.size()) {
        std::fprintf(stderr, "relinked %lld of %lld\n", static_cast<long long>(relinked), static_cast<long long>(items.size()));
        return 1;
    }
    std::printf("%.4f\n", time);
    return 0;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: name_index_bench make|index|relink DIR\n");
        return 2;
    }
    const QString command = argv[1];
    const QString root = QFile::decodeName(argv[2]);
    if (command == "make")
        return make(root);
    if (command == "index")
        return index(root);
    if (command == "relink")
        return relink(root);
    return 2;
}
