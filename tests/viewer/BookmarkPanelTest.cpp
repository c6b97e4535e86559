/*
 * Drives the bookmark feature through an open viewer and reads the results back from the store,
 * the table model, the overlay label, the range indicator and the time sliders. BookmarkSteps
 * places bookmarks by seeking and adding, which leaves the playhead on the first frame of the
 * latest one. The tests then seek and call loadActiveBookmarks, or updateGUI while playing,
 * because the active set follows the playhead only after such a refresh.
 */
#include "BookmarkSteps.h"
#include "ViewerFixture.h"

#include "viewer/BookmarkPanel.h"
#include "viewer/BookmarkTableModel.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/TRTimeSlider.h"
#include "viewer/ViewerLoader.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"

#include <QLabel>
#include <QTest>
#include <QTableView>

// Bookmarks as the open viewer shows them: the bookmark panel, the overlay
// text and the range indicator, and the loop kept by the timer's ticks.
class BookmarkPanelTest : public ViewerFixture {
protected:
    // The playlist has two items so that a test can move to one without bookmarks. The base set-up
    // runs first, and the viewer opens once there is something to show.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(2));
        open();
    }

    ViewerBookmarks& bookmarks() { return viewer().bookmarks(); }
    BookmarkPtr add(qint64 first, qint64 last, const QString& text = {}) { return steps().add(first, last, text); }
    QStringList ranges() { return steps().ranges(); }
    // The list belongs to the viewer's current item, so the same call reads another store after
    // the viewer moves on.
    const QList<BookmarkPtr>& store() { return steps().store(); }
    BookmarkSteps steps() { return {viewer().state(), viewer().bookmarks(), [this](qint64 f) { seek(f); }}; }

    // isVisibleTo asks whether the indicator would show along with its window, so the answer does
    // not depend on the window being on screen.
    bool indicatorShown() { return viewer().window()->rangeIndicator()->isVisibleTo(viewer().window()); }
    void press(int tag, const BookmarkPtr& b) { steps().press(tag, b); }
};

TEST_F(BookmarkPanelTest, AddingCoversTheDefaultLengthAndSortsTheStore)
{
    const BookmarkPtr b = add(50, 73);
    // The add helper returns null when no new bookmark appears in the store, so the test stops
    // here before using it.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->firstFrame(), 50);
    EXPECT_EQ(b->lastFrame(), 73);
    EXPECT_EQ(b->duration(), 24);
    // Timecode counts from zero at 24 frames a second: frame 50 is 49 frames in, which is 2
    // seconds and 1 frame, and frame 73 is 72 frames in, exactly 3 seconds.
    EXPECT_EQ(b->firstTC(), "00:00:02:01");
    EXPECT_EQ(b->lastTC(), "00:00:03:00");
    EXPECT_EQ(viewer().state().mCurrentMovie()->bookmarkIcon(), Movie::bookmarkIconImage);
    EXPECT_EQ(bookmarks().activeBookmarks(), QList<BookmarkPtr> {b});

    add(10, 20);
    add(50, 60);
    // Bookmarks with the same first frame are ordered by their last frame: 50-60 comes before
    // 50-73 although it was added later.
    EXPECT_EQ(ranges(), (QStringList {"10-20", "50-60", "50-73"}));
    EXPECT_EQ(viewer().window()->bookmarkWindow()->model()->rowCount(), 3);

    // A length below one frame still makes a one-frame bookmark.
    Settings::bookmarkDuration.set(0);
    seek(5);
    // The feature is called directly here, because the add helper would set its own duration and
    // then trim the result.
    bookmarks().addBookmark(Sender::none());
    EXPECT_EQ(store().first()->firstFrame(), 5);
    EXPECT_EQ(store().first()->lastFrame(), 5);
}

TEST_F(BookmarkPanelTest, OverlayTextJoinsTheActiveBookmarksInStoreOrder)
{
    add(10, 30, "A");
    add(20, 40, "B");
    add(25, 26);
    add(60, 70, "C");
    // Frame 25 lies in the first three bookmarks but not in 60-70.
    seek(25);
    bookmarks().loadActiveBookmarks();
    // Each active text is preceded by two spaces. The active bookmark without text, 25-26, adds
    // nothing, not even its spaces.
    EXPECT_EQ(bookmarks().overlayTextData(), "  A  B");
    EXPECT_EQ(viewer().window()->overlayTextView()->text(), "  A  B");
    EXPECT_TRUE(viewer().window()->overlayTextView()->isVisibleTo(viewer().window()));
    EXPECT_EQ(store()[0]->activeStrip(), Bookmark::activeStripImage);
    EXPECT_TRUE(store()[3]->activeStrip().isEmpty());

    // Playback refreshes the active set on each tick.
    Settings::rateMultiplier.set(0.001);
    viewer().transport().playMovieForwards(Sender::none());
    seek(65);
    // No explicit loadActiveBookmarks here: the tick has to replace A and B with C by itself. The
    // tiny rate keeps the playhead near frame 65 meanwhile.
    viewer().updateGUI();
    EXPECT_EQ(bookmarks().overlayTextData(), "  C");
    viewer().transport().pauseMovie(Sender::none());
    seek(50);
    bookmarks().loadActiveBookmarks();
    EXPECT_EQ(bookmarks().overlayTextData(), "");
    // With no text to show, the label is hidden rather than left empty over the picture.
    EXPECT_FALSE(viewer().window()->overlayTextView()->isVisibleTo(viewer().window()));
}

TEST_F(BookmarkPanelTest, EditedDurationMuteAndDeleteFromTheTable)
{
    const BookmarkPtr b = add(30, 40);
    const BookmarkPtr other = add(35, 36);
    BookmarkTableModel* model = viewer().window()->bookmarkWindow()->model();
    const int row = model->rowOf(b);
    // Editing the duration keeps the first frame and moves the last one: 30 + 5 - 1 = 34. The end
    // timecode has to follow, and 33 frames in is 1 second and 9 frames.
    ASSERT_TRUE(model->setData(model->index(row, BookmarkTableModel::Duration), 5, Qt::EditRole));
    EXPECT_EQ(b->lastFrame(), 34);
    EXPECT_EQ(b->lastTC(), "00:00:01:09");
    // A duration of zero is refused, and the bookmark keeps its earlier end. The row is looked up
    // afresh before each edit, so the test does not rely on the order staying the same.
    EXPECT_FALSE(model->setData(model->index(model->rowOf(b), BookmarkTableModel::Duration), 0, Qt::EditRole));
    EXPECT_EQ(b->lastFrame(), 34);

    ASSERT_TRUE(model->setData(model->index(model->rowOf(b), BookmarkTableModel::Description), "Sky", Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(model->rowOf(b), BookmarkTableModel::Note), "too blue", Qt::EditRole));
    // The description column feeds the first overlay string and the note column the second. Only
    // the description reaches the overlay text checked below.
    EXPECT_EQ(b->overlayString(), "Sky");
    EXPECT_EQ(b->overlayString2(), "too blue");
    seek(33);
    bookmarks().loadActiveBookmarks();
    EXPECT_EQ(bookmarks().overlayTextData(), "  Sky");

    // The same button mutes and unmutes, so the second press has to restore the bookmark.
    press(ViewerBookmarks::Mute, b);
    EXPECT_TRUE(b->mute());
    EXPECT_EQ(b->activeImage(), Bookmark::statusUnavailable);
    press(ViewerBookmarks::Mute, b);
    EXPECT_FALSE(b->mute());

    press(ViewerBookmarks::Delete, other);
    EXPECT_EQ(store(), QList<BookmarkPtr> {b});
}

TEST_F(BookmarkPanelTest, BookmarkLoopKeepsPlaybackInsideTheBookmark)
{
    add(10, 20);
    const BookmarkPtr b = add(30, 40);
    seek(35);
    bookmarks().loadActiveBookmarks();
    // The playhead at 35 makes 30-40 the active bookmark, so that one loops although 10-20 comes
    // first in the store. Trim handles must be off while a bookmark loops.
    bookmarks().activateBookmarkLoop(Sender::none());
    EXPECT_TRUE(b->loopStatus());
    EXPECT_FALSE(Settings::trimHandles.value());
    EXPECT_EQ(frame(), 30);  // paused: the playhead goes to the start

    Settings::rateMultiplier.set(0.001);
    viewer().transport().playMovieForwards(Sender::none());
    seek(38);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 38);
    // The forward wrap happens one frame before the end: a tick at 38 leaves the playhead alone,
    // while one at 39 sends it to 30. Backwards mirrors this, and 31 goes to 40.
    seek(39);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 30);
    viewer().transport().playMovieBackwards(Sender::none());
    seek(31);
    viewer().updateGUI();
    EXPECT_EQ(frame(), 40);
    viewer().transport().pauseMovie(Sender::none());

    // A second call switches the loop off again, clearing the viewer's loop flag and the
    // bookmark's own status and hiding the indicator.
    bookmarks().activateBookmarkLoop(Sender::none());
    EXPECT_FALSE(viewer().state().loopMovie());
    EXPECT_FALSE(b->loopStatus());
    EXPECT_FALSE(indicatorShown());

    // With none active the first bookmark loops.
    seek(90);
    bookmarks().loadActiveBookmarks();
    bookmarks().activateBookmarkLoop(Sender::none());
    EXPECT_TRUE(store().first()->loopStatus());
    EXPECT_EQ(frame(), 10);
}

TEST_F(BookmarkPanelTest, RowButtonsInTheTablePassTheirRow)
{
    add(10, 20);
    const BookmarkPtr second = add(30, 40);
    BookmarkPanel* panel = viewer().window()->bookmarkWindow();
    const int row = panel->model()->rowOf(second);
    // The playhead leaves the second bookmark first, so reaching frame 30 can only come from the
    // button's row.
    seek(1);
    panel->pressRowButton(row, ViewerBookmarks::GoToStart);
    EXPECT_EQ(frame(), 30);
    panel->pressRowButton(row, ViewerBookmarks::Loop);
    EXPECT_TRUE(second->loopStatus());
    panel->pressRowButton(row, ViewerBookmarks::Delete);
    EXPECT_EQ(ranges(), QStringList {"10-20"});
    // A row that no longer exists does nothing.
    panel->pressRowButton(5, ViewerBookmarks::Delete);
    EXPECT_EQ(ranges(), QStringList {"10-20"});
}

TEST_F(BookmarkPanelTest, TheTimeSliderShowsTheBookmarksAndAClickInItsGrooveJumpsThere)
{
    add(10, 20);
    const BookmarkPtr muted = add(50, 60);
    muted->muteBookmark();
    // The bookmark was muted directly on the object, so this call goes through the feature before
    // the sliders' marks are read.
    bookmarks().setMuteValues(Sender::withTitle("Other Title"));
    TRTimeSlider* slider = viewer().window()->timeSlider();
    EXPECT_EQ(slider->marks(),
              (QList<TRTimeSlider::Mark> {{10, 20, false}, {50, 60, true}})) << "muted ones are drawn dimmed";
    // Both sliders of the window must carry the same marks.
    EXPECT_EQ(viewer().window()->timeSlider2()->marks(), slider->marks());
    const QRect first = slider->markRect(slider->marks().at(0));
    const QRect second = slider->markRect(slider->marks().at(1));
    EXPECT_LT(first.right(), second.left());
    EXPECT_GT(first.width(), 0);

    // A click in the groove goes to that place rather than paging.
    const QRect target = slider->markRect({75, 75, false});
    // The click lands at the left edge of where a mark for frame 75 would be. The check allows two
    // frames either way because a pixel position does not map exactly to one frame.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(target.left(), slider->height() / 2));
    EXPECT_NEAR(frame(), 75, 2);

    // Another item shows its own bookmarks.
    viewer().loader().displayNextMovie(Sender::none());
    EXPECT_TRUE(slider->marks().isEmpty());
}
