/*
 * Relinks a session whose media files have all been deleted, once by remapping a folder and once
 * by searching another, and reads the written session back to see where each item now points. The
 * fixture writes the session with three lost movies; each test then creates the files that trtool
 * may find. The exit code tells a complete relink (0) from one that leaves items missing or cannot
 * read its input (1) and from wrong usage (2).
 */
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"

#include "session/SessionFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// trtool relink, run as a pipeline moving a session between sites runs it.
class RelinkCommandTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";
        auto playlist = Playlist::create();
        playlist->setName("Day 3");
        for (const char* name : {"a.mov", "b.mov", "c.mov"}) {
            MoviePtr movie = Movie::initWithString(makeFile(QString("site1/") + name, 1));
            // Emptying the bookmark data before the session is written leaves the item without
            // that second record of its file, so the path is what relinking has to go by.
            movie->setFilepathBookmarkData({});
            playlist->mutableMovieList() << movie;
            // The file exists while the movie object is made and is gone before trtool runs, which
            // makes the item a lost one.
            QFile::remove(movie->filepathString());
        }
        QString error;
        ASSERT_TRUE(SessionFile::writeSession(path("day3.trs"), {playlist}, &error)) << error.toStdString();
    }

    int run(const QStringList& args)
    {
        const TrtoolRun::Result result =
            TrtoolRun::run(QStringList {"relink"} + args, TrtoolRun::environmentWithSettingsIn(path("config")));
        output = result.output;
        errors = result.errors;
        return result.exitCode;
    }

    QByteArray output;
    QString errors;
};

TEST_F(RelinkCommandTest, RemapsAndSearchesThenWritesTheRelinkedSession)
{
    makeFile("site2/reel/a.mov", 1);
    makeFile("pool/deep/b.mov", 1);
    // Each item takes another route: a.mov is found by swapping site1 for site2/reel, b.mov by
    // searching below pool, in its subfolder deep, and c.mov nowhere. The one left over makes the
    // status 1, although the output is still written.
    const int status = run({path("day3.trs"), "--remap", path("site1") + "=" + path("site2/reel"), "--search",
                            path("pool"), "-o", path("out.trs"), "--json"});
    EXPECT_EQ(status, 1) << errors.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(output).object();
    EXPECT_EQ(report["relinked"].toArray().size(), 2);
    ASSERT_EQ(report["missing"].toArray().size(), 1);
    EXPECT_EQ(report["missing"].toArray().first().toObject()["lastPath"].toString(), path("site1/c.mov"));

    QString error;
    const auto written = SessionFile::read(path("out.trs"), &error);
    ASSERT_TRUE(written) << error.toStdString();
    const QList<MoviePtr>& items = written->playlists.first()->movieList();
    EXPECT_EQ(items.at(0)->filepathString(), path("site2/reel/a.mov"));
    EXPECT_EQ(items.at(1)->filepathString(), path("pool/deep/b.mov"));
    // An item that was not found keeps its last path, so a later run can still look for it.
    EXPECT_EQ(items.at(2)->filepathString(), path("site1/c.mov"));
    EXPECT_EQ(written->playlists.first()->status(), Playlist::SomeMissing);
    const auto input = SessionFile::read(path("day3.trs"), &error);
    EXPECT_EQ(input->playlists.first()->movieList().at(0)->filepathString(), path("site1/a.mov")) << "input untouched";

    makeFile("pool/c.mov", 1);
    // Input and output are the same file here. Only c.mov was still lost, so the count is 1 and
    // the status becomes 0.
    EXPECT_EQ(run({path("out.trs"), "--search", path("pool"), "-o", path("out.trs")}), 0) << errors.toStdString();
    EXPECT_TRUE(output.startsWith("relinked: 1\n")) << output.toStdString();
}

TEST_F(RelinkCommandTest, RefusesWithoutAnOutputOrWithABadSession)
{
    // Without an output trtool stops with the usage status and does not fall back to overwriting
    // the input.
    EXPECT_EQ(run({path("day3.trs")}), 2);
    EXPECT_TRUE(errors.contains("-o OUT.trs"));
    makeFile("broken.trs", 10);
    EXPECT_EQ(run({path("broken.trs"), "-o", path("x.trs")}), 1);
    EXPECT_TRUE(errors.contains("broken.trs")) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("x.trs")));
}
