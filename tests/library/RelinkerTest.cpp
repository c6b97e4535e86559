/*
 * Checks how items whose files have gone are pointed at new ones: by a name search in a chosen
 * folder, by hand, by path remaps and by the automatic search. Tests create real files in a
 * temporary folder, delete or add some, and let the refresher bring the missing flags and the
 * playlist status up to date. Folder choices, form fields and alert buttons are queued on the
 * scripted interaction before the command runs, because a command asks for them while it is still
 * running. The refresher may start the automatic search, which goes on after the call returns, so
 * those tests wait for it before checking.
 */
#include "support/SessionFixture.h"

#include "library/AutomaticSearch.h"
#include "library/FilePathRefresher.h"
#include "library/Relinker.h"
#include "platform/files/PathRemap.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

class RelinkerTest : public SessionFixture {
protected:
    // A playlist of items whose files are gone from `name/`; copies of them
    // wait in `found/` (each a distinct file).
    PlaylistPtr addMissing(const QString& name, const QStringList& items, bool copyToFound = true)
    {
        // The files exist while the records are made, so each item keeps a full path to a file
        // that is then deleted.
        PlaylistPtr playlist = addPlaylist(name, items);
        for (const MoviePtr& movie : playlist->movieList()) {
            QFile::remove(movie->filepathString());
            if (copyToFound)
                makeFile("found/" + name + "/" + movie->filenameString(), 3);
        }
        return playlist;
    }
    QString found() const { return path("found"); }
    void chooseFolder(const QString& folder) { interaction.openAnswers.enqueue({folder}); }
    // Runs the event loop in slices of at most 20 ms so that queued events can be handled while
    // the search goes on. After 30 seconds the loop gives up, and the test fails instead of
    // hanging. The ASSERT only leaves this helper; the calling test carries on.
    void waitForAutomaticSearch()
    {
        QDeadlineTimer deadline(30000);
        while (automaticSearch.isRunning() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(automaticSearch.isRunning());
    }
    // Falls back to a blank alert, so a check on a missing alert fails on its text rather than
    // calling last() on an empty list.
    Interaction::Alert lastAlert() const { return interaction.alerts.isEmpty() ? Interaction::Alert() : interaction.alerts.last(); }

    // Members are built in the order they are declared, and each of the next two takes the one
    // before it by name. Reordering them would hand over an object that does not exist yet.
    AutomaticSearch automaticSearch {session, window};
    FilePathRefresher refresher {session, window, automaticSearch};
    Relinker relinker {session, interaction, window, refresher};
};

// Status compares the missing items with the playlist's size: one of four gives SomeMissing, four
// of four AllMissing. An empty playlist has nothing to miss and counts as AllFound.
TEST_F(RelinkerTest, PlaylistStatusCountsMissingItems)
{
    PlaylistPtr some = addPlaylist("some", QStringList {"1.mov", "2.mov", "3.mov", "4.mov"});
    PlaylistPtr all = addPlaylist("all", QStringList {"1.mov", "2.mov", "3.mov", "4.mov"});
    PlaylistPtr empty = addPlaylist("empty");
    QFile::remove(some->movieList().at(2)->filepathString());
    for (const MoviePtr& movie : all->movieList())
        QFile::remove(movie->filepathString());
    // Deleting a file does not touch the records; this pass looks at the disk and updates them.
    refresher.updateAllFilePaths(Sender::none());
    EXPECT_EQ(some->status(), Playlist::SomeMissing);
    EXPECT_EQ(all->status(), Playlist::AllMissing);
    EXPECT_EQ(empty->status(), Playlist::AllFound);
    EXPECT_EQ(all->movieList().first()->creatingThumbnailText(), Movie::fileNotFoundText);
}

TEST_F(RelinkerTest, ReportsUseTheSingularAndPluralFragments)
{
    // The missing number is collected minus relinked, so 3 of 5 leaves 2 files not found. With
    // none relinked the text gives no numbers. A complete result has one button; the other results
    // have a second one to try again.
    const struct {
        qsizetype relinked, collected;
        QString message, text;
        int buttons;
    } cases[] = {
        {1, 1, "All Files Found", "1 matching file has been relinked.", 1},
        {3, 3, "All Files Found", "3 matching files have been relinked.", 1},
        {1, 2, "Some Files Found", "1 matching file has been relinked.  1 file was not found.", 2},
        {3, 5, "Some Files Found", "3 matching files have been relinked.  2 files were not found.", 2},
        {0, 4, "No Files Found", "No matching files were found in this location.", 2},
    };
    for (const auto& c : cases) {
        const Interaction::Alert alert = Relinker::report(c.relinked, c.collected);
        EXPECT_EQ(alert.message, c.message);
        EXPECT_EQ(alert.informativeText, c.text);
        EXPECT_EQ(alert.buttons.size(), c.buttons);
    }
}

TEST_F(RelinkerTest, SelectedPlaylistsAreRelinkedByExactNameAndAnItemInTwoCountsTwice)
{
    PlaylistPtr reel = addMissing("reel", {"A.mov", "a2.mov", "gone.mov"});
    // Takes back the copy addMissing had just put in found/, so that nothing there can match this
    // item.
    QFile::remove(path("found/reel/gone.mov"));
    PlaylistPtr other = addPlaylist("other");
    other->mutableMovieList() << reel->movieList().first();
    // A match that ignored case could pick this file; the path checked below shows that the exact
    // name wins.
    makeFile("found/case/a.mov", 1);  // differs from A.mov only in case
    session.playlistArrayController().setSelectedObjects({reel, other});

    chooseFolder(found());
    relinker.autolinkSelectedPlaylists(Sender::none());
    ASSERT_EQ(interaction.openRequests.size(), 1);
    EXPECT_EQ(interaction.openRequests.first().title, "Select A Folder To Search");
    EXPECT_EQ(interaction.openRequests.first().prompt, "Choose Folder");
    EXPECT_EQ(lastAlert().message, "Some Files Found");
    EXPECT_EQ(lastAlert().informativeText, "3 matching files have been relinked.  1 file was not found.");
    EXPECT_EQ(reel->movieList().first()->filepathString(), path("found/reel/A.mov"));
    EXPECT_EQ(reel->status(), Playlist::SomeMissing);
    EXPECT_EQ(session.playlistArrayController().selectionIndexes(), QList<int> {0}) << "Okay selects the first playlist";
    EXPECT_EQ(interaction.tasksRun, 1) << "the index is built behind the progress panel";
}

// The first folder holds no match, and choosing Try Again asks for a folder once more within the
// same call. That is why both folders are queued before the command starts.
TEST_F(RelinkerTest, TryAgainRunsTheWholeCommandAgain)
{
    PlaylistPtr reel = addMissing("reel", {"a.mov"}, false);
    refresher.updateAllFilePaths(Sender::none());
    // This folder is never created, so the first round ends with "No Files Found".
    chooseFolder(path("nowhere"));
    interaction.alertAnswers.enqueue(1);  // Try Again
    makeFile("found/a.mov", 1);
    chooseFolder(found());
    relinker.autolinkCurrentSession(Sender::none());
    ASSERT_EQ(interaction.alertMessages(), (QStringList {"No Files Found", "All Files Found"}));
    EXPECT_EQ(interaction.openRequests.size(), 2);
    EXPECT_EQ(interaction.openRequests.last().prompt, "Search Folder");
    // The status follows the relinking by itself, with no further call to the refresher from the
    // test.
    EXPECT_EQ(reel->status(), Playlist::AllFound);
}

TEST_F(RelinkerTest, NothingMissingIsSaidAndCancellingTheIndexChangesNothing)
{
    PlaylistPtr reel = addPlaylist("reel", QStringList {"a.mov"});
    // The two commands word the same result differently: the first message is for the selected
    // playlists, the second for the whole session. Neither asks for a folder first.
    relinker.autolinkSelectedPlaylists(Sender::none());
    refresher.updateAllFilePaths(Sender::none());
    relinker.autolinkCurrentSession(Sender::none());
    EXPECT_EQ(interaction.alertMessages(), (QStringList {"No Files Are Missing", "There Are No Missing Files"}));

    // Assigns over the same object the relinker was given, which clears the recorded alerts so
    // that the check for none covers the cancelled run only.
    interaction = ScriptedInteraction();
    addMissing("lost", {"b.mov"});
    refresher.updateAllFilePaths(Sender::none());
    // Makes the scripted progress panel cancel the indexing, so the command has to stop without a
    // report and without touching the item.
    interaction.cancelAfterTitles = 1;
    chooseFolder(found());
    relinker.autolinkCurrentSession(Sender::none());
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_TRUE(session.playlists().last()->movieList().first()->isMissing());
}

// Unlike the other searches this one also takes items whose files are in place. a.mov moves to the
// match in found/, while b.mov has no match there, keeps its working path and is still reported as
// not found.
TEST_F(RelinkerTest, ForceRelinksItemsWhoseFilesExist)
{
    PlaylistPtr reel = addPlaylist("reel", QStringList {"a.mov", "b.mov"});
    makeFile("found/a.mov", 5);
    chooseFolder(found());
    relinker.forcelinkSelectedPlaylists(Sender::none());
    EXPECT_EQ(interaction.openRequests.first().prompt, "Search Folder");
    EXPECT_EQ(reel->movieList().at(0)->filepathString(), path("found/a.mov"));
    EXPECT_EQ(reel->movieList().at(1)->filepathString(), path("reel/b.mov"));
    EXPECT_EQ(lastAlert().informativeText, "1 matching file has been relinked.  1 file was not found.");
}

TEST_F(RelinkerTest, SessionSearchRelinksEachItemToItsOwnName)
{
    PlaylistPtr reel = addMissing("reel", {"a.mov", "b.mov"});
    PlaylistPtr other = addMissing("other", {"c.mov"});
    // b.mov is now in both playlists and is counted in each: two entries in reel and two in other
    // make the 4 in the message.
    other->mutableMovieList() << reel->movieList().at(1);
    refresher.updateAllFilePaths(Sender::none());
    chooseFolder(found());
    relinker.autolinkCurrentSession(Sender::none());
    EXPECT_EQ(lastAlert().informativeText, "4 matching files have been relinked.");
    // The copies lie in different subfolders, so the search goes below the chosen folder and must
    // give each item the file with its own name.
    EXPECT_EQ(reel->movieList().at(0)->filepathString(), path("found/reel/a.mov"));
    EXPECT_EQ(reel->movieList().at(1)->filepathString(), path("found/reel/b.mov"));
    EXPECT_EQ(other->movieList().at(0)->filepathString(), path("found/other/c.mov"));
}

TEST_F(RelinkerTest, LinkingOneItemByHandAsksWhenTheNamesDiffer)
{
    PlaylistPtr reel = addMissing("reel", {"a.mov", "b.mov"});
    // Linking by hand needs exactly one item, so two selected rows only bring up a hint.
    session.movieArrayController().setSelectionIndexes({0, 1});
    relinker.linkMovieToFile(Sender::none());
    EXPECT_EQ(lastAlert().message, "Select one item and try again");

    session.movieArrayController().setSelectionIndex(0);
    interaction.openAnswers.enqueue({makeFile("other/x.mov", 1)});
    // With the names a.mov and x.mov the link needs a confirmation, and cancelling it leaves the
    // item as it was.
    interaction.alertAnswers.enqueue(1);  // Cancel
    relinker.linkMovieToFile(Sender::none());
    EXPECT_EQ(lastAlert().message, "The filenames don't match.  Link anyway?");
    EXPECT_EQ(lastAlert().buttons, (QStringList {"Link Anyway", "Cancel"}));
    EXPECT_TRUE(reel->movieList().at(0)->filenameString() == "a.mov");

    // The same file is chosen again. No answer is queued, so the first button, "Link Anyway",
    // applies.
    interaction.openAnswers.enqueue({path("other/x.mov")});
    relinker.linkMovieToFile(Sender::none());
    EXPECT_EQ(reel->movieList().at(0)->filepathString(), path("other/x.mov"));
    // The item stops being missing as soon as it is linked, without a refresh.
    EXPECT_FALSE(reel->movieList().at(0)->isMissing());
    EXPECT_EQ(interaction.openRequests.last().title, "Link Video File");
}

TEST_F(RelinkerTest, RemapPathsIsKeptAndRelinksWhereTheRemappedFileIs)
{
    PlaylistPtr reel = addMissing("reel", {"a.mov", "b.mov"}, false);
    makeFile("mount/reel/a.mov", 1);
    // The fields are the old and the new start of the path. An item at reel/a.mov under the test
    // folder is then looked for at mount/reel/a.mov under it.
    interaction.fieldsAnswers.enqueue(QStringList {path(""), path("mount")});
    relinker.remapPaths(Sender::none());
    // Only a.mov was created under mount/, so b.mov stays missing and the result is partial.
    EXPECT_EQ(lastAlert().message, "Some Files Found");
    EXPECT_EQ(reel->movieList().at(0)->filepathString(), path("mount/reel/a.mov"));
    // The pair is stored even though one file was not found, so it can be used again later.
    EXPECT_EQ(PathRemap::fromList(Settings::pathRemaps.value()), (QList<PathRemap> {{path(""), path("mount")}}));
    EXPECT_EQ(interaction.fieldsRequests.size(), 1);
}

// The session's flag for checked file paths limits the automatic search to one run. It is set by
// the first refresh, stops a second search, and has to be cleared before another can start.
TEST_F(RelinkerTest, TheAutomaticSearchRunsOncePerLoadedSession)
{
    Settings::autoSearchForMissingMedia.set(true);
    Settings::autoSearchPath.set(found());
    PlaylistPtr reel = addMissing("reel", {"a.mov"});
    refresher.updateAllFilePaths(Sender::none());
    waitForAutomaticSearch();
    EXPECT_TRUE(session.filepathsHaveBeenChecked());
    EXPECT_EQ(reel->movieList().first()->filepathString(), path("found/reel/a.mov"));
    EXPECT_EQ(reel->status(), Playlist::AllFound);
    EXPECT_TRUE(interaction.alerts.isEmpty());

    // The item is missing again and a match waits in found/again/. Only the flag can keep the
    // search from finding it.
    QFile::remove(path("found/reel/a.mov"));
    makeFile("found/again/a.mov", 1);
    refresher.updateAllFilePaths(Sender::none());
    EXPECT_FALSE(automaticSearch.isRunning()) << "not again for the same session";
    EXPECT_EQ(reel->status(), Playlist::AllMissing);

    session.setFilepathsHaveBeenChecked(false);  // another session loaded
    refresher.updateAllFilePaths(Sender::none());
    waitForAutomaticSearch();
    // With the flag cleared, the same refresh call finds the file it had left alone before.
    EXPECT_EQ(reel->movieList().first()->filepathString(), path("found/again/a.mov"));
}

// The file name exists both in found/, put there by addMissing, and under mount/. The item must
// end up at the remapped path.
TEST_F(RelinkerTest, StoredRemapsApplyBeforeTheNameSearch)
{
    PlaylistPtr reel = addMissing("reel", {"a.mov"});
    makeFile("mount/reel/a.mov", 1);
    Settings::pathRemaps.set(PathRemap::toList({{path(""), path("mount")}}));
    refresher.updateAllFilePaths(Sender::none());
    waitForAutomaticSearch();
    EXPECT_EQ(reel->movieList().first()->filepathString(), path("mount/reel/a.mov"));
    // The session counts as checked even though a remap supplied the file.
    EXPECT_TRUE(session.filepathsHaveBeenChecked());
}
