/*
 * Checks the range that playback loops in when trim handles cut frames from both ends of a 100
 * frame item. The handle lengths are kept in the settings, and setPlaybackRange or the mark
 * commands turn them into the loop frames held by the viewer's state. Ticks made by calling
 * updateGUI then keep the playhead inside that range.
 */
#include "ViewerFixture.h"

#include "viewer/MoviePlayerWindow.h"
#include "viewer/PlaybackRange.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"

class PlaybackRangeTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(1));
        open();
    }
    // Stores the lengths and switches the handles on before asking for the range, since
    // setPlaybackRange works from the stored settings. It may switch the handles off again when it
    // refuses the lengths.
    void handles(qint64 head, qint64 tail)
    {
        Settings::handleHead.set(head);
        Settings::handleTail.set(tail);
        Settings::trimHandles.set(true);
        viewer().playbackRange().setPlaybackRange(Sender::none());
    }
};

TEST_F(PlaybackRangeTest, PlaybackLoopsInsideTheHandles)
{
    handles(10, 10);
    EXPECT_TRUE(viewer().state().loopMovie());
    // Ten frames cut from each end leave 10 + 1 = 11 to 100 - 10 = 90, both included.
    EXPECT_EQ(viewer().state().firstFrameForLoop(), 11);
    EXPECT_EQ(viewer().state().lastFrameForLoop(), 90);
    EXPECT_TRUE(viewer().window()->rangeIndicator()->isVisibleTo(viewer().window()));

    // Nearly still playback, so the tick sees the frame it was given.
    Settings::rateMultiplier.set(0.001);
    viewer().transport().playMovieForwards(Sender::none());
    seek(88);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 88);
    // The tick wraps one frame before the end of the range, so 89 already goes back to 11.
    // Backwards, 12 goes to 90 and the direction is kept.
    seek(89);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 11);

    viewer().transport().playMovieBackwards(Sender::none());
    seek(13);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 13);
    seek(12);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 90);
    EXPECT_TRUE(viewer().state().movieIsPlayingBackwards());
}

TEST_F(PlaybackRangeTest, HandlesLongerThanTheItemAreRefused)
{
    // Together the handles take all 100 frames and leave nothing to play. The refusal switches
    // them off and shows a sheet, but keeps the entered lengths in the settings.
    handles(50, 50);
    EXPECT_FALSE(Settings::trimHandles.value());
    EXPECT_FALSE(viewer().state().loopMovie());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "Handles are longer than movie");
    EXPECT_EQ(interaction.alerts[0].informativeText, "Choose another value");
    EXPECT_EQ(interaction.alerts[0].buttons, QStringList {"Okay"});
    EXPECT_TRUE(interaction.alerts[0].sheet);
    EXPECT_EQ(Settings::handleHead.value(), 50);

    // One frame less is accepted: only frame 50 is left, as both start and end of the loop, and no
    // further alert appears.
    handles(49, 50);
    EXPECT_TRUE(viewer().state().loopMovie());
    EXPECT_EQ(viewer().state().firstFrameForLoop(), 50);
    EXPECT_EQ(viewer().state().lastFrameForLoop(), 50);
    EXPECT_EQ(interaction.alerts.size(), 1);

    // A negative length is refused too, even though the total would fit the item.
    handles(-5, 0);
    EXPECT_FALSE(Settings::trimHandles.value());
}

TEST_F(PlaybackRangeTest, MarkingInAndOutUsesTheCurrentFrame)
{
    viewer().playbackRange().markInPoint(Sender::none());
    EXPECT_EQ(Settings::handleHead.value(), 0);
    seek(100);
    viewer().playbackRange().markOutPoint(Sender::none());
    EXPECT_EQ(Settings::handleTail.value(), 0);
    // Marking in at 30 cuts the 29 frames before it, and marking out at 60 cuts the 40 after it.
    // The marked frames themselves stay in the loop.
    seek(30);
    viewer().playbackRange().markInPoint(Sender::none());
    seek(60);
    viewer().playbackRange().markOutPoint(Sender::none());
    EXPECT_EQ(viewer().state().firstFrameForLoop(), 30);
    EXPECT_EQ(viewer().state().lastFrameForLoop(), 60);
    viewer().playbackRange().toggleTrimHandles(Sender::none());
    EXPECT_FALSE(viewer().state().loopMovie());
    EXPECT_FALSE(viewer().window()->rangeIndicator()->isVisibleTo(viewer().window()));
}

TEST_F(PlaybackRangeTest, RangeIndicatorPlacesTheBar)
{
    TRRangeIndicator indicator;
    indicator.resize(198, 4);
    indicator.setMaxValue(100);
    indicator.setRangeFrom(11, 90);
    // The bar is scaled over the 99 steps between 100 frames, 198 / 99 = 2 pixels each: it starts
    // at (11 - 1) * 2 = 20 and is (90 - 11) * 2 = 158 wide.
    EXPECT_EQ(indicator.rangeBar()->geometry(), QRect(20, 0, 158, 4));
    // A one-frame item has no steps to scale by, so the bar must come out with no width.
    indicator.setMaxValue(1);
    indicator.setRangeFrom(1, 1);
    EXPECT_EQ(indicator.rangeBar()->width(), 0);
}

TEST_F(PlaybackRangeTest, HandlesEndABookmarkLoop)
{
    viewer().bookmarks().addBookmark(Sender::none());
    viewer().bookmarks().activateBookmarkLoop(Sender::none());
    const BookmarkPtr bookmark = viewer().state().mCurrentMovie()->bookmarkStore().first();
    ASSERT_TRUE(bookmark->loopStatus());
    // Setting handles takes over the loop: the bookmark loses its loop status and its icon, and
    // the loop frames are those of the handles.
    handles(10, 10);
    EXPECT_FALSE(bookmark->loopStatus());
    EXPECT_EQ(bookmark->loopImage(), "loop_OFF.png");
    EXPECT_EQ(viewer().state().firstFrameForLoop(), 11);
}
