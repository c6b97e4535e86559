/*
 * Covers the ways media and playlists get into a session: file lists, folder walks, new playlists
 * made from folders, the open dialog and playlists read from another session file. Most tests set
 * up a playlist, queue answers in the scripted interaction, call the media adder and then compare
 * names, sort orders and selection. Answers must be queued before the call that uses them. The
 * second fixture builds on the first and adds a helper that writes session files to be read back.
 */
#include "support/MainWindowFixture.h"

#include "session/SessionFile.h"
#include "library/ItemFilter.h"
#include "library/MediaAdder.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QFileInfo>

class MediaAdderTest : public MainWindowFixture {
protected:
    // Reads the playlist's own list, not the shown items, so the numbers can be checked even while
    // a filter hides some of them.
    QList<qint64> sortOrders(const PlaylistPtr& playlist) const
    {
        QList<qint64> orders;
        for (const MoviePtr& movie : playlist->movieList())
            orders << movie->sortOrder();
        return orders;
    }
};

TEST_F(MediaAdderTest, NewItemsAreNumberedAfterTheShownItemsAndRejectedFilesUseNoNumber)
{
    PlaylistPtr playlist = addPlaylist("reel", {"a.mov", "b.mov"});
    // The text file sits between two accepted ones to show that a rejected file leaves no gap.
    // With two items present, c.mov gets 3, d.mp4 gets 4 and e.wav gets 5.
    controller->mediaAdder().addMediaFilesToSelectedPlaylist(
        {makeFile("new/c.mov"), makeFile("new/notes.txt"), makeFile("new/d.mp4"), makeFile("new/e.wav")});
    EXPECT_EQ(names(playlist->movieList()), QStringList({"a.mov", "b.mov", "c.mov", "d.mp4", "e.wav"}));
    EXPECT_EQ(sortOrders(playlist), QList<qint64>({1, 2, 3, 4, 5}));
    // The selection is on the first row after the add, not on the new items.
    EXPECT_EQ(controller->session().movieArrayController().selectionIndexes(), QList<int> {0});
    EXPECT_EQ(interaction.progressTitles, QStringList {"Adding Media Files..."});
    EXPECT_FALSE(interaction.progressVisible);
}

TEST_F(MediaAdderTest, NumberingCountsOnlyTheItemsTheFilterShows)
{
    PlaylistPtr playlist = addPlaylist("reel", {"keep.mov", "other.mov", "more.mov"});
    // Only one of the three items stays shown, so the next number is 1 + 1 = 2. Counting the whole
    // playlist would give 4. Sort orders are therefore not unique within a playlist once items are
    // added under a filter.
    controller->itemFilter().searchFieldDidChange("keep");
    ASSERT_EQ(shownNames(), QStringList {"keep.mov"});
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({makeFile("x.mov")});
    EXPECT_EQ(playlist->movieList().last()->sortOrder(), 2);
}

TEST_F(MediaAdderTest, WithNoPlaylistSelectedNothingIsAdded)
{
    // The progress panel is checked too, since the call must not leave it open when there is no
    // target playlist.
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({makeFile("x.mov")});
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    EXPECT_FALSE(interaction.progressVisible);
}

TEST_F(MediaAdderTest, FolderWalkSkipsHiddenEntriesAndTakesStillsOnlyWhenAllowed)
{
    // The tree holds a hidden file, a visible movie inside a hidden folder, and a movie one level
    // down. Only the last of these may be picked up, so hidden folders are not entered while
    // ordinary ones are.
    const QString folder = path("shoot");
    for (const char* file : {"shoot/a.mov", "shoot/.hidden.mov", "shoot/.cache/b.mov", "shoot/day2/c.mov",
                             "shoot/frame.png", "shoot/doc.pdf", "shoot/readme.txt"})
        makeFile(file);
    // A PDF counts as a still here and follows the same setting as the PNG. The text file is
    // refused in both cases.
    const struct {
        bool allowImages;
        QStringList expected;
    } cases[] = {
        {false, {"a.mov", "c.mov"}},
        {true, {"a.mov", "c.mov", "doc.pdf", "frame.png"}},
    };
    for (const auto& c : cases) {
        // The setting is written explicitly in each pass, and each pass gets its own playlist, so
        // the second result holds nothing left over from the first.
        Settings::allowImageFiles.set(c.allowImages);
        PlaylistPtr playlist = addPlaylist(c.allowImages ? "with" : "without");
        controller->mediaAdder().addMediaFoldersToSelectedPlaylist({folder});
        QStringList added = names(playlist->movieList());
        // Sorting makes the comparison independent of the order in which the folder walk finds the
        // files.
        added.sort();
        EXPECT_EQ(added, c.expected) << c.allowImages;
    }
}

TEST_F(MediaAdderTest, FoldersBecomePlaylistsNamedAfterThemAndBundlesAreSkippedOnlyWhenAdding)
{
    makeFile("A/one.mov");
    makeFile("B/two.mov");
    makeFile("B/three.mov");
    // The folder has a bundle's extension but only an ordinary movie inside, so the two calls
    // below can be told apart by whether they look into it.
    makeFile("X.trm/inside.mov");
    controller->mediaAdder().createPlaylistsWithFolders({path("A"), path("B"), path("X.trm")});
    EXPECT_EQ(playlistNames(), QStringList({"A", "B", "X.trm"}));
    EXPECT_EQ(controller->session().playlists().at(1)->movieList().size(), 2);
    EXPECT_EQ(controller->session().playlists().at(2)->movieList().size(), 1) << "a bundle folder is walked here";
    EXPECT_EQ(sortOrders(controller->session().playlists().at(1)).first(), 1);
    // After several playlists are made, the last one is selected, with its first item.
    EXPECT_EQ(controller->session().selectedPlaylist(), controller->session().playlists().last());
    EXPECT_EQ(controller->session().movieArrayController().selectionIndexes(), QList<int> {0});

    PlaylistPtr target = addPlaylist("target");
    // The same folder that gave one item above gives none here, because adding folders to an
    // existing playlist does not descend into a .trm folder.
    controller->mediaAdder().addMediaFoldersToSelectedPlaylist({path("X.trm")});
    EXPECT_TRUE(target->movieList().isEmpty());
}

TEST_F(MediaAdderTest, OpenDialogAsksForMoviesAndIsIgnoredWithSeveralPlaylistsSelected)
{
    PlaylistPtr playlist = addPlaylist("reel");
    // The answer includes a text file to show that what the dialog returns still goes through the
    // check for media types.
    interaction.openAnswers.enqueue({makeFile("a.mov"), makeFile("b.txt")});
    controller->mediaAdder().addMediaFromOpenDialog(Sender::none());
    ASSERT_EQ(interaction.openRequests.size(), 1);
    EXPECT_EQ(interaction.openRequests.first().title, "Choose Media Files To Add");
    EXPECT_EQ(interaction.openRequests.first().prompt, "Add To Playlist");
    EXPECT_TRUE(interaction.openRequests.first().allowsMultipleSelection);
    EXPECT_FALSE(interaction.openRequests.first().canChooseDirectories);
    EXPECT_EQ(names(playlist->movieList()), QStringList {"a.mov"});

    addPlaylist("second");
    // With two playlists selected there is no single target, so no dialog may open. The request
    // count stays at the 1 left by the first call.
    controller->session().playlistArrayController().setSelectionIndexes({0, 1});
    controller->mediaAdder().addMediaFromOpenDialog(Sender::none());
    EXPECT_EQ(interaction.openRequests.size(), 1);
}

// Inherits the playlist and controller setup and adds only what is needed to make a session file
// for the adder to read.
class SessionPlaylistsTest : public MediaAdderTest {
protected:
    // The playlists are written with names but no items, which is enough for tests that compare
    // playlist names. A failed write marks the test as failed, but the path is still returned.
    QString writeSession(const QString& name, const QStringList& playlistNames)
    {
        QList<PlaylistPtr> playlists;
        for (const QString& playlistName : playlistNames) {
            PlaylistPtr playlist = Playlist::create();
            playlist->setName(playlistName);
            playlists << playlist;
        }
        const QString file = path(name);
        QString error;
        EXPECT_TRUE(SessionFile::writeSession(file, playlists, &error)) << error.toStdString();
        return file;
    }
};

TEST_F(SessionPlaylistsTest, AnswersToTheReplaceQuestion)
{
    const QString session = writeSession("other.trs", {"From File 1", "From File 2"});
    // The answer is the index of the pressed button, in the order checked below: 0 replaces, 1
    // adds after the existing playlists, 2 cancels and leaves only "Mine".
    const struct {
        int answer;
        QStringList expected;
    } cases[] = {
        {0, {"From File 1", "From File 2"}},
        {1, {"Mine", "From File 1", "From File 2"}},
        {2, {"Mine"}},
    };
    for (const auto& c : cases) {
        // Each pass starts again from a session holding just "Mine", because the previous answer
        // may have replaced or extended it. The alerts are cleared as well, so exactly one is
        // expected per pass.
        controller->session().playlistArrayController().removeObjects(controller->session().playlists());
        addPlaylist("Mine");
        interaction.alerts.clear();
        interaction.openAnswers.enqueue({session});
        interaction.alertAnswers.enqueue(c.answer);
        controller->mediaAdder().addEmptyFolderlist(Sender::none());
        ASSERT_EQ(interaction.alerts.size(), 1);
        EXPECT_EQ(interaction.alerts.first().message, "Replace Current Session?");
        EXPECT_EQ(interaction.alerts.first().buttons, QStringList({"Replace Session", "Add To Session", "Cancel"}));
        EXPECT_EQ(playlistNames(), c.expected) << c.answer;
    }
    EXPECT_EQ(interaction.openRequests.first().title, "Choose A Session To Add Playlists From");
    EXPECT_EQ(interaction.openRequests.first().allowedExtensions, QStringList {"trs"});
}

TEST_F(SessionPlaylistsTest, EmptySessionTakesThePlaylistsWithoutAQuestion)
{
    // Nothing would be lost by replacing an empty session, so the playlists are taken over without
    // asking, and no alert answer is queued.
    interaction.openAnswers.enqueue({writeSession("other.trs", {"One"})});
    controller->mediaAdder().addEmptyFolderlist(Sender::none());
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_EQ(playlistNames(), QStringList {"One"});
}

TEST_F(SessionPlaylistsTest, OtherFilesAreIgnoredAndDamagedSessionsReportedWithoutLoss)
{
    addPlaylist("Mine", {"a.mov"});
    // A file without the session extension is dropped without a message, unlike the damaged
    // session below, which has the right extension and is reported.
    interaction.openAnswers.enqueue({makeFile("notes.txt", 10)});
    controller->mediaAdder().addEmptyFolderlist(Sender::none());
    EXPECT_TRUE(interaction.alerts.isEmpty());

    const QString damaged = makeFile("broken.trs", 64);
    interaction.openAnswers.enqueue({damaged});
    controller->mediaAdder().addEmptyFolderlist(Sender::none());
    // One alert, naming the file, means that reading failed before the question about replacing
    // was asked. The current playlist and its item are still there afterwards.
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().message.contains("broken.trs"));
    EXPECT_EQ(playlistNames(), QStringList {"Mine"});
    EXPECT_EQ(controller->session().playlists().first()->movieList().size(), 1);
}
