/*
 * Writes a small session file and a settings file, runs trtool export on them as a separate
 * process and compares the exported bytes, the messages and the exit status with fixed
 * expectations. SetUp() must finish both files before a test calls run(), since they are how the
 * process gets its input. run() returns the status and leaves the error text in a member for the
 * assertions that follow.
 */
#include "ExportTestFixture.h"
#include "support/TrtoolRun.h"

#include "session/SessionFile.h"
#include "platform/settings/DefaultsStore.h"

#include <QFileInfo>

// trtool export, run as a pipeline would run it, with its own user settings.
class ExportCommandTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";

        // b comes first in the movie list but has sort order 2, and the expected manifest numbers
        // a as 1 and b as 2, so the sort order decides.
        auto b = item("b.mov", 24, 48);
        b->mutableBookmarkStore() << bookmark(1, 12, 24, "focus");
        b->setSortOrder(2);
        auto a = item("a.mov", 24, 24);
        a->setNotes(RichText("wide, then tight"));
        a->setSortOrder(1);
        auto playlist = Playlist::create();
        playlist->setName("Day 2");
        playlist->setMovieList({b, a});
        QString error;
        // The unnamed playlist is the one the refusal test reaches as "Untitled Playlist"; it has
        // no movies.
        ASSERT_TRUE(SessionFile::writeSession(path("Review Day.trs"), {Playlist::create(), playlist}, &error))
            << error.toStdString();

        // This lies under the same config folder that run() passes on. It must be synchronized
        // here, before a process reads it. With the setting off, b's row in the notes carries no
        // bookmark text.
        DefaultsStore userSettings(path("config/Tellreel/Tellreel.conf"));
        userSettings.setValue("printBookmarksInNotes", false);
        userSettings.synchronize();
    }

    int run(const QStringList& args)
    {
        const TrtoolRun::Result result =
            TrtoolRun::run(QStringList {"export"} + args, TrtoolRun::environmentWithSettingsIn(path("config")));
        // Overwritten by each run, so it has to be checked before the next one.
        errors = result.errors;
        return result.exitCode;
    }

    QString errors;
};

// The EDL's out points are exclusive and its locators stand on the bookmark's own frames.
TEST_F(ExportCommandTest, WritesEachExportOfTheNamedPlaylistInListOrder)
{
    // Bookmark frames count from 1 and timecodes from 0: frames 1 to 12 give an in point of
    // 00:00:00:00 and an exclusive out point of 00:00:00:12, while the locator on the last frame
    // stands at 00:00:00:11. The 48 frames of b at 24 fps make the 00:00:02:00.
    const QString session = path("Review Day.trs");
    const struct {
        QStringList args;
        const char* output;
        QByteArray expected;
    } cases[] = {
        {{"manifest"}, "m.csv",
         "Review Order,Version Name,Playlist Name,Session Name\r1,a,Day 2,Review Day\r2,b,Day 2,Review Day\r"},
        {{"notes", "--format", "csv"}, "n.csv", "Filename,Notes 1,Notes 2,Flag\r\ra,wide then tight,,\rb,,,\r"},
        {{"edl"}, "cut.edl",
         "TITLE:   cut\rFCM: NON-DROP FRAME\r"
         "000001  b.mov              V     C        00:00:00:00 00:00:00:12 00:00:00:00 00:00:00:12\r"
         "*LOC: 00:00:00:00 WHITE focus\r"},
        {{"locators"}, "loc.edl",
         "TITLE:   LOC\rFCM: NON-DROP FRAME\r"
         "000001  B.MOV              V     C        00:00:00:00 00:00:02:00 00:00:00:00 00:00:02:00\r"
         "*LOC: 00:00:00:00 GREEN FOCUS\r*LOC: 00:00:00:11 RED\r"},
    };
    for (const auto& c : cases) {
        const QString out = path(c.output);
        // The first argument is the kind of export and the rest are its extra options, which go
        // after the common ones.
        EXPECT_EQ(run(QStringList {c.args.first(), session, "--playlist", "Day 2", "-o", out} + c.args.mid(1)), 0)
            << errors.toStdString();
        // contents() gives empty bytes for a file it cannot open, so a missing export fails here
        // too.
        EXPECT_EQ(contents(out), c.expected) << c.output;
    }
    EXPECT_EQ(run({"notes", session, "--playlist", "Day 2", "--format", "rtf", "-o", path("n.rtf")}), 0);
    EXPECT_TRUE(contents(path("n.rtf")).startsWith("{\\rtf1"));
}

TEST_F(ExportCommandTest, RefusalsGoToStandardErrorWithAFailingStatus)
{
    const QString session = path("Review Day.trs");
    // A folder takes the name the manifest row wants to write to, which makes that write fail.
    QDir().mkpath(path("folder.csv"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"edl", session, "--playlist", "Untitled Playlist", "-o", path("x.edl")},
         "Use Bookmarks to set in and out points for each movie in the EDL"},
        {{"notes", session, "--playlist", "Untitled Playlist", "-o", path("x.csv")}, "No movies found to export"},
        {{"manifest", session, "--playlist", "Day 2", "-o", path("folder.csv")}, "could not be written"},
        {{"manifest", session, "--playlist", "Day 9", "-o", path("x.csv")}, "no playlist named \"Day 9\""},
        {{"manifest", path("missing.trs"), "--playlist", "Day 2", "-o", path("x.csv")}, "missing.trs"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(run(c.args), 0) << c.message;
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("x.edl")));
    // Leaving out the playlist is a usage error, so here the status must be exactly 2.
    EXPECT_EQ(run({"notes", session, "-o", path("x.csv")}), 2) << "usage";
}

TEST_F(ExportCommandTest, AnAccentedTitleIsWrittenInAsciiAndNoted)
{
    const QString out = path("schnitt_ä.edl");
    EXPECT_EQ(run({"edl", path("Review Day.trs"), "--playlist", "Day 2", "-o", out}), 0);
    // The title is taken from the output file's name, and only the title is changed: the file is
    // still found under its accented name.
    EXPECT_TRUE(contents(out).startsWith("TITLE:   schnitt_a\r"));
    EXPECT_TRUE(errors.contains("The title \"schnitt_ä\" as \"schnitt_a\"")) << errors.toStdString();
}
