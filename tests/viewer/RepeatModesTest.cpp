/*
 * Checks what happens when an item ends under each repeat mode, and how the search for a
 * neighbouring item works. Most tests put the viewer on the last frame, nearly still, and call
 * movieDidEnd by hand, so that the outcome does not depend on timing. The last one lets playback
 * run into the end to show that the engine's own event leads to the same move.
 */
#include "ViewerFixture.h"

#include "viewer/MoviePlayerWindow.h"
#include "viewer/RepeatModes.h"
#include "viewer/Transport.h"
#include "viewer/ViewerLoader.h"

#include <QSignalSpy>

class RepeatModesTest : public ViewerFixture {
protected:
    // Playing forwards (nearly still) on the last frame of the item at `index`, as when the end arrives.
    void atEndOf(int index)
    {
        // Selecting comes first, because the play and seek that follow act on the selected item.
        // The seek comes last, so the playhead is on the final frame whatever starting playback
        // did to it.
        viewer().state().movieAC().setSelectionIndex(index);
        Settings::rateMultiplier.set(0.001);
        viewer().transport().playMovieForwards(Sender::none());
        seek(100);
    }
    void mode(const QString& name) { viewer().repeatModes().setRepeatMode(Sender::withTitle(name)); }
};

TEST_F(RepeatModesTest, NextAndPreviousSkipMissingAndSkipFlaggedItems)
{
    QStringList files = numbered(5);
    files[3] = path("gone.mp4");
    const PlaylistPtr playlist = addPlaylist(files);
    // Items carrying this flag string are passed over by the search in both directions, just like
    // the missing file at index 3.
    playlist->movieList().at(1)->setFlagString("907");
    open(0);
    ViewerLoader& loader = viewer().loader();
    // From 0 the search passes the flagged item 1 and finds 2. Looking back from 0 there is
    // nothing, which is reported as -1.
    EXPECT_EQ(loader.findNextMovie(), 2);
    EXPECT_EQ(loader.findPreviousMovie(), -1);
    loader.displayNextMovie(Sender::none());
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_EQ(loader.findNextMovie(), 4);
    EXPECT_EQ(loader.findPreviousMovie(), 0);
    // The flag is set while the viewer is open and counts at once. With no item left ahead,
    // displayNextMovie stays where it is.
    playlist->movieList().at(4)->setFlagString("907");
    EXPECT_EQ(loader.findNextMovie(), -1);
    loader.displayNextMovie(Sender::none());
    EXPECT_EQ(currentIndex(), 2);
}

TEST_F(RepeatModesTest, ModesAtTheEndOfAnItemAndOfThePlaylist)
{
    addPlaylist(numbered(3));
    open(0);
    mode("Loop Movie");
    // Looping a single item is handed to the movie itself, through its own loop flag.
    EXPECT_TRUE(viewer().state().movie()->loops());
    mode("Play Movie Once");
    EXPECT_FALSE(viewer().state().movie()->loops());
    // An unknown mode title is ignored and the stored mode stays.
    mode("Nonsense");
    EXPECT_EQ(Settings::repeatType.value(), "Play Movie Once");

    atEndOf(0);
    viewer().repeatModes().movieDidEnd();
    EXPECT_FALSE(viewer().state().movieIsPlayingForwards());
    EXPECT_FALSE(viewer().window()->playButtonsOn());

    mode("Play Playlist Once");
    atEndOf(0);
    viewer().repeatModes().movieDidEnd();
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    // The next item goes on at the speed of the one before, from its first frame.
    EXPECT_NEAR(viewer().state().movie()->rate(), 0.001, 1e-6);
    EXPECT_EQ(frame(), 1);
    // At the last item this mode stops instead of wrapping, and the play buttons go off with it.
    atEndOf(2);
    viewer().repeatModes().movieDidEnd();
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_FALSE(viewer().state().isPlaying());
    EXPECT_FALSE(viewer().window()->playButtonsOn());

    mode("Loop Playlist");
    // Item 0 was last left on frame 100. Even with this setting the wrap has to start it on frame
    // 1, or it would end again at once.
    Settings::loadFrame.set("Last Visited Frame");
    atEndOf(2);
    viewer().repeatModes().movieDidEnd();
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    EXPECT_NEAR(viewer().state().movie()->rate(), 0.001, 1e-6);
}

TEST_F(RepeatModesTest, LoopPlaylistWrapsOntoSkippedOrMissingFirstItems)
{
    QStringList files = numbered(2);
    files.prepend(path("gone.mp4"));
    addPlaylist(files);
    open(2);
    mode("Loop Playlist");
    atEndOf(2);
    viewer().repeatModes().movieDidEnd();
    // The wrap goes to index 0 without searching for a playable item, so the missing file is
    // selected, no movie is loaded and an alert tells why.
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(viewer().state().movie(), nullptr);
    ASSERT_FALSE(interaction.alerts.isEmpty());
    EXPECT_EQ(interaction.alerts.last().message, "File Not Found");
    EXPECT_EQ(interaction.alerts.last().informativeText, "This file may have been renamed or deleted.");
    EXPECT_TRUE(interaction.alerts.last().sheet);

    const PlaylistPtr skipped = addPlaylist(numbered(2), "Skipped first");
    skipped->movieList().first()->setFlagString("907");
    open(1);
    mode("Loop Playlist");
    atEndOf(1);
    viewer().repeatModes().movieDidEnd();
    // The same holds for a flagged first item: the wrap selects and plays it, although the next
    // and previous search would pass it over.
    EXPECT_EQ(currentIndex(), 0);
    ASSERT_NE(viewer().state().movie(), nullptr);
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
}

TEST_F(RepeatModesTest, TheEnginesEndEventMovesToTheNextItem)
{
    addPlaylist(numbered(2));
    open(0);
    mode("Play Playlist Once");
    seek(98);
    // The spy is set up before playback starts so that it cannot miss the change of selection. The
    // wait gives up after ten seconds.
    QSignalSpy moved(&viewer().state().movieAC(), &ArrayControllerSignals::selectionChanged);
    viewer().transport().playMovieForwards(Sender::none());
    ASSERT_TRUE(moved.wait(10000));
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    viewer().transport().pauseMovie(Sender::none());
}
