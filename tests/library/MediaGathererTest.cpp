/*
 * Copies media from selected items or playlists into a destination folder and checks the copied
 * files, the progress titles and the closing alert. The gatherer is used directly on the fixture's
 * session and interaction, without an application controller. Its menu entry asks for the folder
 * first, so that path needs a queued answer, while the copy methods take the folder as an
 * argument. The tests cover a plain run, name clashes, missing sources and cancelling.
 */
#include "support/SessionFixture.h"

#include "library/MediaGatherer.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class MediaGathererTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The folder is made in advance, so the listings start from an existing, empty
        // destination.
        QDir().mkpath(destination());
    }
    QString destination() const { return path("gathered"); }
    QStringList gatheredNames() const { return QDir(destination()).entryList(QDir::Files, QDir::Name); }

    // The session and interaction belong to the base class, so they are built before this member.
    // The gatherer keeps working with that same interaction object: a test can assign a fresh
    // value to it and still see later alerts there.
    MediaGatherer gatherer {session, interaction};
};

TEST_F(MediaGathererTest, SelectedItemsShowEachFileInTurnAndEndQuietly)
{
    addPlaylist("reel", QStringList {"a.mov", "b.mov", "c.mov"});
    session.movieArrayController().setSelectionIndexes({0, 1, 2});
    interaction.openAnswers.enqueue({destination()});
    gatherer.gatherMediaFiles(Sender::withTitle("Gather Selected Media..."));
    ASSERT_EQ(interaction.openRequests.size(), 1);
    EXPECT_EQ(interaction.openRequests.first().title, "Copy Media To New Destination");
    EXPECT_EQ(interaction.openRequests.first().prompt, "Copy Media");
    EXPECT_TRUE(interaction.openRequests.first().canCreateDirectories);
    // Three files give four titles. The first has a colon and the later ones do not, and the
    // number stops at 3 instead of running on to 4 after the last copy.
    EXPECT_EQ(interaction.progressTitles,
              (QStringList {"Gathering Media: File 1 of 3", "Gathering Media File 2 of 3", "Gathering Media File 3 of 3",
                            "Gathering Media File 3 of 3"}));
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_EQ(gatheredNames(), (QStringList {"a.mov", "b.mov", "c.mov"}));
}

TEST_F(MediaGathererTest, ATakenNameIsReportedAndCopyCompleteNeedsEveryCopy)
{
    PlaylistPtr one = addPlaylist("one", QStringList {"shot.mov", "other.mov"});
    PlaylistPtr two = addPlaylist("two", QStringList {"shot.mov"});
    // Gives the second shot.mov 5 bytes, while the first has 1, so the size check further down can
    // tell which of them was copied.
    makeFile("two/shot.mov", 5);
    two->mutableMovieList() << one->movieList().at(1);  // an instance: copied once, not a failure
    session.playlistArrayController().setSelectedObjects({one, two});
    interaction.openAnswers.enqueue({destination()});
    gatherer.gatherMediaFiles(Sender::withTitle("Gather Media In Selected Playlists..."));
    // The two playlists list four entries, but other.mov is the same item twice and is copied
    // once. Only the second shot.mov fails, hence "1 file".
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "1 file was not copied");
    EXPECT_EQ(interaction.alerts.first().informativeText, "shot.mov: A file of that name is already there.");
    EXPECT_EQ(gatheredNames(), (QStringList {"other.mov", "shot.mov"}));
    // A size of 1 shows that the file copied first was kept and not overwritten.
    EXPECT_EQ(QFileInfo(QDir(destination()).filePath("shot.mov")).size(), 1);

    // Old alerts and copies both have to go. Files left in the destination would make the names
    // taken again, and the run could not end with "Copy Complete".
    interaction = ScriptedInteraction();
    QDir(destination()).removeRecursively();
    QDir().mkpath(destination());
    session.playlistArrayController().setSelectedObjects({one});
    gatherer.copyPlaylistFilesToURL(destination());
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Copy Complete"});
}

TEST_F(MediaGathererTest, MissingSourcesAreNamedAndTheSessionKeepsItsPaths)
{
    PlaylistPtr reel = addPlaylist("reel", QStringList {"here.mov", "gone.mov"});
    // The file is removed after the item was made, so the session still lists an item whose media
    // is gone.
    QFile::remove(reel->movieList().at(1)->filepathString());
    session.movieArrayController().setSelectionIndexes({0, 1});
    gatherer.copySelectedFilesToURL(destination());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().informativeText.startsWith("gone.mov: "));

    // Writing and reading the session back shows that gathering leaves the items pointing at their
    // source files, not at the copies.
    const QString saved = path("saved.trs");
    QString error;
    ASSERT_TRUE(SessionFile::writeSession(saved, session.playlists(), &error));
    const auto contents = SessionFile::read(saved, &error);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->playlists.first()->movieList().first()->filepathString(), path("reel/here.mov"));
}

TEST_F(MediaGathererTest, CancellingLeavesNoPartCopyAndSaysSo)
{
    addPlaylist("reel", QStringList {"a.mov", "b.mov"});
    session.movieArrayController().setSelectionIndexes({0, 1});
    // The cancel comes with the second title, when a.mov is finished and b.mov is next. The
    // completed copy stays, and nothing of b.mov may be left.
    interaction.cancelAfterTitles = 2;
    gatherer.copySelectedFilesToURL(destination());
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Gathering Cancelled"});
    EXPECT_EQ(gatheredNames(), QStringList {"a.mov"});
}
