/*
 * Runs the playlist controller from its start to opening files, setting flags and refreshing
 * paths, with a scripted interaction in place of real dialogs. Most tests call start() and then
 * work on the session and its array controllers, whose selection decides where new movies go and
 * which items a command changes. Settings that startup itself reads are written before start().
 * Signals sent on a later turn need the event loop to run before they can be counted.
 */
#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "library/FilePathRefresher.h"
#include "library/FlagOperations.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedInteraction.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

class PlaylistControllerTest : public TestEnvironment {
protected:
    // Called by each test instead of running in a set-up step, so that a test can store settings
    // first and see how startup treats them. The three calls have to come in this order.
    void start()
    {
        controller = std::make_unique<PlaylistController>(interaction);
        controller->awakeFromNib();
        controller->applicationWillFinishLaunching();
    }

    ScriptedInteraction interaction;
    // Declared after the interaction it refers to, so it is destroyed first.
    std::unique_ptr<PlaylistController> controller;
};

TEST_F(PlaylistControllerTest, FirstStartWritesForcedValuesAndShowsAnUntitledSession)
{
    // Stored before the start to show that startup overwrites an existing choice, and does not
    // just fill in a missing one.
    Settings::loadFrame.set("Ganged To Previous");
    start();
    EXPECT_EQ(controller->window()->windowTitle(), "Untitled Session");
    EXPECT_EQ(Settings::loadFrame.value(), "First Frame");
    // isStored() tells a value that was written from a default that merely reads the same.
    EXPECT_TRUE(Settings::repeatType.isStored());
    EXPECT_EQ(Settings::repeatType.value(), "Loop Movie");
    EXPECT_TRUE(Settings::trimHandles.isStored());
    EXPECT_FALSE(Settings::trimHandles.value());
    EXPECT_TRUE(Settings::viewDualNotes.value());
    const SessionFile::Versions versions = Session::versions();
    EXPECT_EQ(versions.major, 1);
    EXPECT_EQ(versions.minor, 14);
    EXPECT_EQ(versions.patch, 1);
    EXPECT_EQ(versions.build, 431);
    EXPECT_TRUE(controller->session().currentSessionPath().isNull());
    EXPECT_NE(controller->playerWindow(), nullptr);
    EXPECT_TRUE(controller->session().playlists().isEmpty());

    // The window title follows the session at once, with no refresh call.
    controller->session().setTitle("Day 3");
    EXPECT_EQ(controller->window()->windowTitle(), "Day 3");
}

TEST_F(PlaylistControllerTest, ConstructionSetsTheNeutralCopiedGrade)
{
    start();
    // Neutral means adding 0 and multiplying by 1, so pasting this grade before any copy changes
    // nothing.
    const auto& grade = controller->session().copiedGrade();
    EXPECT_FLOAT_EQ(grade.exposure, 0.0f);
    EXPECT_FLOAT_EQ(grade.brightness, 0.0f);
    EXPECT_FLOAT_EQ(grade.contrast, 1.0f);
    EXPECT_FLOAT_EQ(grade.saturation, 1.0f);
    // Setting up the grade must not count as an edit.
    EXPECT_FALSE(controller->session().sessionIsModified());
}

TEST_F(PlaylistControllerTest, SessionPathIsRestoredEvenWithoutResume)
{
    // With resuming switched off the path still comes back, but no playlists are loaded from it.
    Settings::loadPreviousSessionOnStartup.set(false);
    Settings::sessionPath.set("/reviews/day1.trs");
    start();
    EXPECT_EQ(controller->session().currentSessionPath(), "/reviews/day1.trs");
    EXPECT_TRUE(controller->session().playlists().isEmpty());
}

TEST_F(PlaylistControllerTest, OpeningAMovieIntoAnEmptySessionMakesAPlaylist)
{
    start();
    const QString clip = makeFile("clip.mov", 1);
    EXPECT_TRUE(controller->processFile(clip));
    ASSERT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(controller->session().playlists().first()->name(), "Untitled Playlist");
    ASSERT_EQ(controller->session().playlists().first()->movieList().size(), 1);
    EXPECT_EQ(controller->session().movieArrayController().selectionIndexes(), QList<int> {0});
    EXPECT_EQ(controller->session().movieArrayController().firstSelectedObject()->filenameString(), "clip.mov");
    EXPECT_EQ(interaction.progressTitles, QStringList {"Adding Media Files..."});
    // The progress display was opened once and must be closed again.
    EXPECT_FALSE(interaction.progressVisible);
}

TEST_F(PlaylistControllerTest, OpeningAMovieAddsToTheSelectedPlaylistAndSelectsIt)
{
    start();
    for (const char* name : {"a.mov", "b.mov"})
        controller->processFile(makeFile(name, 1));
    // Adding a playlist also selects it, so c.mov goes there and not to the first one.
    auto second = Playlist::create();
    controller->session().playlistArrayController().addObject(second);
    controller->processFile(makeFile("c.mov", 1));
    controller->session().playlistArrayController().setSelectionIndex(0);
    controller->processFile(makeFile("d.mov", 1));

    ASSERT_EQ(controller->session().playlists().size(), 2);
    EXPECT_EQ(second->movieList().size(), 1);
    const auto& first = controller->session().playlists().first()->movieList();
    // a.mov and b.mov from the start, then d.mov once row 0 was selected again.
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.last()->filenameString(), "d.mov");
    EXPECT_EQ(controller->session().movieArrayController().firstSelectedObject(), first.last());
}

// Files from the command line or a second start: what is not taken is said once, with each reason.
TEST_F(PlaylistControllerTest, FilesThatAreNotTakenAreReportedInOneAlert)
{
    start();
    Settings::allowImageFiles.set(false);
    // Five files with one acceptable: a text file, a session file, a still while stills are
    // switched off, a path where no file was made, and a movie. The refused four must not keep the
    // movie from being added.
    controller->openArguments({makeFile("notes.txt", 1), makeFile("session.TRS", 1), makeFile("still.png", 1),
                               path("gone.mov"), makeFile("clip.mov", 1)});
    ASSERT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(controller->session().playlists().first()->movieList().size(), 1);
    ASSERT_EQ(interaction.alerts.size(), 1);
    const Interaction::Alert& alert = interaction.alerts.first();
    EXPECT_EQ(alert.message, "4 files were not added.");
    // The reasons come in the order of the arguments, one line for each file.
    EXPECT_EQ(alert.informativeText,
              "notes.txt: not a movie, still image or PDF document\n"
              "session.TRS: not a movie, still image or PDF document\n"
              "still.png: still images and PDF documents are not accepted (Preferences, General)\n"
              "gone.mov: there is no such file");
    // An alert can carry one file, and the first one refused is taken.
    EXPECT_EQ(alert.file, path("notes.txt"));
    // The result is true even though the file is refused; the refusal is told by the alert. For a
    // single file the message gives the name instead of a count.
    EXPECT_TRUE(controller->processFile(makeFile("readme.txt", 1)));
    EXPECT_EQ(interaction.alerts.last().message, "\"readme.txt\" was not added.");
}

TEST_F(PlaylistControllerTest, StillsAndFoldersFromTheCommandLineAreTakenAsTheAddDialogAndADropTakeThem)
{
    start();
    Settings::allowImageFiles.set(true);
    for (const char* file : {"shoot/a.mov", "shoot/b.png", "shoot/sub/c.mov"})
        makeFile(file, 1);
    // The two loose files share one playlist, while the folder gets its own, named after it. Its
    // three items include c.mov from the subfolder.
    controller->openArguments({makeFile("frame.png", 1), makeFile("page.pdf", 1), path("shoot")});
    EXPECT_TRUE(interaction.alerts.isEmpty());
    ASSERT_EQ(controller->session().playlists().size(), 2);
    EXPECT_EQ(controller->session().playlists().at(0)->movieList().size(), 2);
    const PlaylistPtr folder = controller->session().playlists().at(1);
    EXPECT_EQ(folder->name(), "shoot");
    EXPECT_EQ(folder->movieList().size(), 3);
    EXPECT_EQ(controller->session().selectedPlaylist(), folder);
}

TEST_F(PlaylistControllerTest, CheckToCloseRemovesOnlyAFileFromLinkPlaylist)
{
    start();
    QSignalSpy quit(controller.get(), &PlaylistController::terminateRequested);
    controller->session().playlistArrayController().addObject(Playlist::create());
    controller->checkToClose(Sender::none());
    // Gives a queued signal the chance to arrive, so that the count of 0 means none was sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(quit.count(), 0);

    auto link = Playlist::create();
    link->setName("File From Link");
    controller->session().playlistArrayController().addObject(link);
    controller->checkToClose(Sender::none());
    // The link playlist is removed at once, which leaves the other one; only the quit request
    // waits for the event loop.
    EXPECT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(quit.count(), 0) << "quits on the next turn, not at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(PlaylistControllerTest, FlagsSetCodeAndImageOnTheSelectedItems)
{
    start();
    for (const char* name : {"a.mov", "b.mov", "c.mov"})
        controller->processFile(makeFile(name, 1));
    auto& items = controller->session().movieArrayController();
    // Row 1 stays unselected as the control that no flag may touch.
    items.setSelectionIndexes({0, 2});

    // Each case overwrites the flag of the one before. 950 has no image of its own and falls back
    // to the grey one while keeping its code; 900 has no image at all.
    const struct {
        qint64 tag;
        const char* code;
        const char* image;
    } cases[] = {
        {904, "904", "flag_Red.png"},
        {901, "901", "flag_Green.png"},
        {907, "907", "flag_Grey.png"},
        {950, "950", "flag_Grey.png"},
        {900, "900", ""},
    };
    for (const auto& c : cases) {
        controller->flagOperations().setFlagImage(Sender::withTag(c.tag));
        for (int row : {0, 2}) {
            EXPECT_EQ(items.arrangedObjects().at(row)->flagString(), c.code) << c.tag;
            EXPECT_EQ(items.arrangedObjects().at(row)->flag(), c.image) << c.tag;
        }
        // 900 is also the code of an item that was never flagged.
        EXPECT_EQ(items.arrangedObjects().at(1)->flagString(), "900");
    }
    // The last case put the selected rows back to 900, so with nothing selected any 903 found
    // below would have come from this call.
    items.setSelectionIndexes({});
    controller->flagOperations().setFlagImage(Sender::withTag(903));
    for (const auto& movie : items.arrangedObjects())
        EXPECT_EQ(movie->flagString(), "900");
}

TEST_F(PlaylistControllerTest, FilePathRefreshSetsPlaylistStatus)
{
    start();
    auto& playlists = controller->session().playlistArrayController();
    // Status 0 means nothing is missing, 1 some and 2 all. A playlist with no items counts as 0,
    // not as all missing.
    const struct {
        int found, missing;
        int64_t status;
    } cases[] = {{3, 0, 0}, {2, 1, 1}, {0, 3, 2}, {0, 0, 0}};
    // Runs on through all the cases so that no file name repeats: the first uses f0 to f2, the
    // second f3, f4 and gone5. A reused number could make a missing file exist.
    int n = 0;
    for (const auto& c : cases) {
        auto playlist = Playlist::create();
        for (int i = 0; i < c.found; ++i)
            playlist->mutableMovieList() << Movie::initWithString(makeFile(QString("f%1.mov").arg(n++), 1));
        for (int i = 0; i < c.missing; ++i)
            playlist->mutableMovieList() << Movie::initWithString(path(QString("gone%1.mov").arg(n++)));
        playlists.addObject(playlist);
    }
    // One call covers all four playlists, whichever is selected.
    controller->filePathRefresher().updateAllFilePaths(Sender::none());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(controller->session().playlists().at(i)->status(), cases[i].status) << i;
}
