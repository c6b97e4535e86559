/*
 * Exercises adding, deleting, copying, muting, retiming, looping and stepping through bookmarks,
 * then reads the results from the store, the viewer state and the fake display. Tests fill the
 * current item through add(), place the playhead with seek(), and call a feature method or press a
 * row button by tag. Frames count from 1 and ranges include both ends: 10-20 lasts 11 frames, and
 * frame 30 has the timecode 00:00:01:05, 29 frames after zero. Where a call works on the active
 * bookmarks, loadActiveBookmarks() comes first, so that the active list matches the frame just
 * sought.
 */
#include "BookmarkSteps.h"
#include "ViewerFeatureFixture.h"

// Bookmark operations on a 100-frame, 24 fps item (two of them, for pasting),
// through the feature alone: the range indicators are those of a fake window.
class ViewerBookmarksTest : public ViewerFeatureFixture {
protected:
    // The returned pointer is the very object held in the store, so a test can keep it and check
    // it after later operations, or compare it with the store's content.
    BookmarkPtr add(qint64 first, qint64 last, const QString& text = {}) { return steps.add(first, last, text); }
    void press(int tag, const BookmarkPtr& b) { steps.press(tag, b); }
    QStringList ranges() { return steps.ranges(); }
    const QList<BookmarkPtr>& store() { return steps.store(); }

    // Reads the fake window and not the viewer state, so a loop that changed the state without
    // updating the indicator would fail the tests.
    bool indicatorShown() const { return display.rangeVisible; }
    QPair<qint64, qint64> indicatorRange() const { return {display.range.first, display.range.last}; }

    // Base class members are constructed before this one, so state and bookmarks already exist
    // when they are handed over. The lambda lends the steps the fixture's seek(), which returns
    // once the engine is idle.
    BookmarkSteps steps {state, bookmarks, [this](qint64 frameNumber) { seek(frameNumber); }};
};

TEST_F(ViewerBookmarksTest, AddingWithADrawingSetsTheDrawingIcon)
{
    QVariantMap drawing = Bookmark::emptyDrawings();
    // One stroke of two points. The inner list is wrapped in a QVariant so that it counts as a
    // single entry; otherwise the braces could be taken as a copy of the inner list, giving two
    // entries.
    drawing["strokesArray"] = QVariantList {QVariant(QVariantList {QPointF(1, 2), QPointF(3, 4)})};
    drawing["colourArray"] = QVariantList {QColor(Qt::red)};
    seek(12);
    Settings::bookmarkDuration.set(3);
    bookmarks.addBookmarkWithDrawing(drawing);
    ASSERT_EQ(store().size(), 1);
    EXPECT_TRUE(store().first()->hasDrawings());
    // The length includes the starting frame: 12 + 3 - 1 = 14.
    EXPECT_EQ(store().first()->lastFrame(), 14);
    EXPECT_EQ(state.mCurrentMovie()->drawingIcon(), Movie::drawingIconImage);
    EXPECT_EQ(bookmarks.activeDrawings().value("strokesArray").toList().size(), 1);
    EXPECT_EQ(bookmarks.activeDrawings().value("colourArray").toList().size(), 1);
}

TEST_F(ViewerBookmarksTest, DeletingAllAsksFirstAndEndsTheLoop)
{
    add(10, 20);
    add(30, 40);
    bookmarks.activateBookmarkLoop(Sender::none());
    ASSERT_TRUE(state.loopMovie());

    // The answer is an index into the alert's buttons, so 1 is "Cancel": both bookmarks and the
    // loop have to survive the first call.
    interaction.alertAnswers.enqueue(1);
    bookmarks.deleteAllBookmarks(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "Remove All Bookmarks From Movie?");
    EXPECT_EQ(interaction.alerts[0].informativeText, "Drawings will also be removed");
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(interaction.alerts[0].buttons, (QStringList {"Remove", "Cancel"}));
    EXPECT_EQ(store().size(), 2);
    EXPECT_TRUE(state.loopMovie());

    // The queued answer is used up, and this time the removal goes through. It has to clean up the
    // loop, the indicator and the item's bookmark icon as well as the store.
    bookmarks.deleteAllBookmarks(Sender::none());
    EXPECT_TRUE(store().isEmpty());
    EXPECT_FALSE(state.loopMovie());
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(state.mCurrentMovie()->bookmarkIcon().isEmpty());
}

TEST_F(ViewerBookmarksTest, DeletingActiveRemovesOnlyThoseCoveringTheFrame)
{
    add(10, 30);
    const BookmarkPtr kept = add(50, 60);
    add(20, 40);
    // Frame 25 lies in both 10-30 and 20-40 but not in 50-60, so two overlapping bookmarks go in
    // one call.
    seek(25);
    bookmarks.loadActiveBookmarks();
    bookmarks.deleteActiveBookmarks(Sender::none());
    EXPECT_EQ(store(), QList<BookmarkPtr> {kept});
    // Unlike deleting all bookmarks, deleting the active ones asks no question.
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_TRUE(bookmarks.activeBookmarks().isEmpty());

    // Nothing active: nothing removed.
    bookmarks.deleteActiveBookmarks(Sender::none());
    EXPECT_EQ(store().size(), 1);

    // A looping bookmark takes its loop with it.
    seek(55);
    bookmarks.loadActiveBookmarks();
    bookmarks.activateBookmarkLoop(Sender::none());
    ASSERT_TRUE(state.loopMovie());
    bookmarks.deleteActiveBookmarks(Sender::none());
    EXPECT_TRUE(store().isEmpty());
    EXPECT_FALSE(state.loopMovie());
    EXPECT_FALSE(indicatorShown());
}

TEST_F(ViewerBookmarksTest, CopiesArePastedUnchangedAndIndependently)
{
    const BookmarkPtr a = add(10, 20, "A");
    const BookmarkPtr muted = add(30, 40, "M");
    muted->muteBookmark();

    bookmarks.copySelectedBookmarks(Sender::withTitle("Copy Unmuted Bookmarks"));
    ASSERT_EQ(bookmarks.copiedBookmarks().size(), 1);
    // A title that is not recognised leaves the earlier copy in place: still the one unmuted
    // bookmark, neither cleared nor replaced.
    bookmarks.copySelectedBookmarks(Sender::withTitle("Something Else"));
    EXPECT_EQ(bookmarks.copiedBookmarks().size(), 1);
    bookmarks.copySelectedBookmarks(Sender::withTitle("Copy All Bookmarks"));
    ASSERT_EQ(bookmarks.copiedBookmarks().size(), 2);
    // Changing the source after the copy shows that copying took a snapshot: the paste below must
    // still read "A".
    a->setOverlayString("changed after copying");

    // The second item has its own store, empty until the paste, so whatever is found there
    // afterwards came from the copies.
    show(1);
    ASSERT_TRUE(store().isEmpty());
    bookmarks.pasteCopiedBookmarks(Sender::none());
    bookmarks.pasteCopiedBookmarks(Sender::none());
    // Two pastes give two of each, ordered by first frame. Indexes 0 and 1 are therefore the twins
    // made from the first bookmark, and 2 is a copy of the muted one.
    EXPECT_EQ(ranges(), (QStringList {"10-20", "10-20", "30-40", "30-40"}));
    EXPECT_NE(store()[0], store()[1]);
    EXPECT_EQ(store()[0]->overlayString(), "A");
    EXPECT_TRUE(store()[2]->mute());
    EXPECT_EQ(store()[2]->firstTC(), "00:00:01:05");
    // Editing one twin must not show in the other, which proves that each paste makes new objects
    // and does not share the copied ones.
    store()[0]->setOverlayString("edited");
    EXPECT_EQ(store()[1]->overlayString(), "A");
    EXPECT_EQ(state.mCurrentMovie()->bookmarkIcon(), Movie::bookmarkIconImage);
}

TEST_F(ViewerBookmarksTest, MuteValuesByTitle)
{
    const BookmarkPtr a = add(10, 20);
    const BookmarkPtr b = add(30, 40);
    b->muteBookmark();
    const struct {
        const char* title;
        // Expected values after the row's action. Rows build on each other: the start is unmuted
        // and muted, inverting swaps the two, and the unknown title must leave both as the row
        // before set them. This local array hides the fixture's own steps member.
        bool aMuted, bMuted;
    } steps[] = {
        {"Invert Muted Bookmarks", true, false},
        {"Mute All Bookmarks", true, true},
        {"Other Title", true, true},
        {"Unmute All Bookmarks", false, false},
    };
    for (const auto& s : steps) {
        bookmarks.setMuteValues(Sender::withTitle(s.title));
        EXPECT_EQ(a->mute(), s.aMuted) << s.title;
        EXPECT_EQ(b->mute(), s.bMuted) << s.title;
        if (s.aMuted) {
            EXPECT_EQ(a->activeImage(), Bookmark::statusUnavailable) << s.title;
        }
    }
    // A muted bookmark is never active.
    a->muteBookmark();
    // Frame 15 is inside 10-20, so only the mute keeps the bookmark out of the active list.
    seek(15);
    bookmarks.loadActiveBookmarks();
    EXPECT_TRUE(bookmarks.activeBookmarks().isEmpty());
}

TEST_F(ViewerBookmarksTest, RowButtonsByTag)
{
    // Selects what a row verifies: the frame the viewer lands on, or the bookmark's range after
    // the press. Frame rows compare expectFirst alone, so their 0 and empty timecodes are fillers.
    enum Check { Frame, Range };
    struct Case {
        const char* what;
        int tag;
        qint64 first, last;  // the bookmark before
        qint64 at;           // the current frame
        Check check;
        qint64 expectFirst, expectLast;  // the frame shown (Frame) or the range after (Range)
        const char* firstTC;
        const char* lastTC;
    };
    // Going to a frame past the end stops at 100, the last one. Setting a start after the end, or
    // an end before the start, collapses the bookmark to the current frame: 30-40 with "start
    // here" at 60 becomes 60-60, one frame long.
    const Case cases[] = {
        {"go to start", 900, 30, 40, 5, Frame, 30, 0, "", ""},
        {"go to start past the end", 900, 150, 160, 5, Frame, 100, 0, "", ""},
        {"go to end", 908, 30, 40, 5, Frame, 40, 0, "", ""},
        {"go to end past the end", 908, 90, 130, 5, Frame, 100, 0, "", ""},
        {"start here", 901, 30, 40, 35, Range, 35, 40, "00:00:01:10", "00:00:01:15"},
        {"start here after the end", 901, 30, 40, 60, Range, 60, 60, "00:00:02:11", "00:00:02:11"},
        {"end here", 902, 30, 40, 45, Range, 30, 45, "00:00:01:05", "00:00:01:20"},
        {"end here before the start", 902, 30, 40, 20, Range, 20, 20, "00:00:00:19", "00:00:00:19"},
        {"unknown tag", 905, 30, 40, 45, Range, 30, 40, "00:00:01:05", "00:00:01:15"},
    };
    for (const Case& c : cases) {
        const BookmarkPtr b = add(c.first, c.last);
        ASSERT_TRUE(b) << c.what;
        seek(c.at);
        press(c.tag, b);
        if (c.check == Frame) {
            EXPECT_EQ(frame(), c.expectFirst) << c.what;
        } else {
            EXPECT_EQ(b->firstFrame(), c.expectFirst) << c.what;
            EXPECT_EQ(b->lastFrame(), c.expectLast) << c.what;
            // Both ends count, so 35-40 must report 6 frames; the duration has to be kept in step
            // with the moved end.
            EXPECT_EQ(b->duration(), c.expectLast - c.expectFirst + 1) << c.what;
            EXPECT_EQ(b->firstTC(), c.firstTC) << c.what;
            EXPECT_EQ(b->lastTC(), c.lastTC) << c.what;
        }
        // Empties the store so that the next row's bookmark is alone and no range carries over.
        state.mCurrentMovie()->removeAllBookmarks();
    }
}

TEST_F(ViewerBookmarksTest, LoopButtonStartsMovesAndEndsTheLoop)
{
    const BookmarkPtr a = add(30, 40);
    const BookmarkPtr b = add(60, 70);
    seek(5);
    press(ViewerBookmarks::Loop, a);
    EXPECT_TRUE(state.loopMovie());
    EXPECT_TRUE(a->loopStatus());
    EXPECT_EQ(a->loopImage(), Bookmark::loopOnImage);
    // The loop bounds live in the viewer state and the indicator in the display; both have to
    // agree with the bookmark's range.
    EXPECT_EQ(state.firstFrameForLoop(), 30);
    EXPECT_EQ(state.lastFrameForLoop(), 40);
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(indicatorRange(), (QPair<qint64, qint64>(30, 40)));
    EXPECT_EQ(frame(), 5);  // the playhead does not move

    // Start here on the looping bookmark moves the loop with it.
    seek(33);
    press(ViewerBookmarks::SetStartHere, a);
    EXPECT_EQ(state.firstFrameForLoop(), 33);
    EXPECT_EQ(indicatorRange(), (QPair<qint64, qint64>(33, 40)));

    // Looping another one replaces the loop.
    press(ViewerBookmarks::Loop, b);
    EXPECT_FALSE(a->loopStatus());
    EXPECT_TRUE(b->loopStatus());
    EXPECT_EQ(state.firstFrameForLoop(), 60);

    // The same button on the bookmark already looping works as a toggle and switches the loop off.
    press(ViewerBookmarks::Loop, b);
    EXPECT_FALSE(b->loopStatus());
    EXPECT_EQ(b->loopImage(), Bookmark::loopOffImage);
    EXPECT_FALSE(state.loopMovie());
    EXPECT_FALSE(indicatorShown());

    // While a handle range runs, the loop button only ends the handle loop.
    Settings::handleHead.set(10);
    Settings::handleTail.set(10);
    Settings::trimHandles.set(true);
    // With trimmed handles this starts a loop that belongs to no bookmark, which is the situation
    // the next press has to recognise.
    playbackRange.setPlaybackRange(Sender::none());
    ASSERT_TRUE(state.loopMovie());
    press(ViewerBookmarks::Loop, a);
    EXPECT_FALSE(state.loopMovie());
    EXPECT_FALSE(a->loopStatus());

    // Deleting the looping bookmark ends the loop.
    press(ViewerBookmarks::Loop, a);
    // The earlier press was spent on ending the handle loop; it takes this second one to loop the
    // bookmark itself.
    ASSERT_TRUE(state.loopMovie());
    press(ViewerBookmarks::Delete, a);
    EXPECT_FALSE(state.loopMovie());
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(store(), QList<BookmarkPtr> {b});
}

TEST_F(ViewerBookmarksTest, QuoteKeyEndsThePreviousBookmarkHere)
{
    // No bookmarks: it adds one.
    seek(12);
    Settings::bookmarkDuration.set(4);
    bookmarks.setLastFrameForPreviousBookmark(Sender::none());
    // With a default length of 4, a bookmark added at frame 12 ends at 15.
    EXPECT_EQ(ranges(), QStringList {"12-15"});

    const BookmarkPtr b = add(30, 40);
    // Frame 55 is past both bookmarks. The one with the nearest earlier start, 30-40, is stretched
    // to it, and 12-15 stays as it was.
    seek(55);
    bookmarks.setLastFrameForPreviousBookmark(Sender::none());
    EXPECT_EQ(ranges(), (QStringList {"12-15", "30-55"}));
    // 55 - 30 + 1 = 26 frames, and frame 55 is 54 frames after zero: two seconds and 6 frames.
    EXPECT_EQ(b->duration(), 26);
    EXPECT_EQ(b->lastTC(), "00:00:02:06");

    // Looping: the loop follows.
    press(ViewerBookmarks::Loop, b);
    seek(50);
    bookmarks.setLastFrameForPreviousBookmark(Sender::none());
    EXPECT_EQ(state.lastFrameForLoop(), 50);
    EXPECT_EQ(indicatorRange(), (QPair<qint64, qint64>(30, 50)));

    // Before every bookmark's start: nothing changes.
    seek(5);
    bookmarks.setLastFrameForPreviousBookmark(Sender::none());
    EXPECT_EQ(ranges(), (QStringList {"12-15", "30-50"}));
}

TEST_F(ViewerBookmarksTest, ResetToDefaultLengthAndExtendToNext)
{
    add(10, 20);
    add(30, 40);
    add(50, 60);
    bookmarks.extendAllBookmarksToNextBookmark(Sender::none());
    // A bookmark ends one frame before the next one starts, so 10-20 becomes 10-29. The last has
    // no successor and runs to the item's final frame.
    EXPECT_EQ(ranges(), (QStringList {"10-29", "30-49", "50-100"}));
    EXPECT_EQ(store()[0]->lastTC(), "00:00:01:04");
    EXPECT_EQ(store()[2]->lastTC(), "00:00:04:03");

    Settings::bookmarkDuration.set(5);
    // Read just before the reset, because the expectation is that the reset moves the last frame
    // and leaves this value alone.
    const qint64 storedDuration = store()[1]->duration();
    bookmarks.resetBookmarksToDefaultLength(Sender::none());
    EXPECT_EQ(ranges(), (QStringList {"10-14", "30-34", "50-54"}));
    EXPECT_EQ(store()[1]->lastTC(), "00:00:01:09");
    EXPECT_EQ(store()[1]->duration(), storedDuration);

    // Bookmarks sharing a start keep at least their first frame.
    add(50, 52);
    // Stopping one frame before the next start would give 50-49 for the first of the pair, so it
    // is held at 50-50 while the second runs to 100.
    bookmarks.extendAllBookmarksToNextBookmark(Sender::none());
    EXPECT_EQ(ranges(), (QStringList {"10-29", "30-49", "50-50", "50-100"}));
}

TEST_F(ViewerBookmarksTest, NextAndPreviousWithoutALoopSkipMutedBookmarks)
{
    add(10, 20);
    add(30, 40)->muteBookmark();
    add(50, 60);
    seek(1);
    const struct {
        bool next;
        qint64 expected;
    } steps[] = {{true, 10}, {true, 50}, {true, 50}, {false, 10}, {false, 10}};
    // From frame 1: forward to 10, over the muted 30 to 50, then no further; back to 10, then no
    // further. Running out of bookmarks leaves the playhead where it is.
    for (const auto& s : steps) {
        s.next ? bookmarks.goToNextBookmark(Sender::none()) : bookmarks.goToPreviousBookmark(Sender::none());
        EXPECT_EQ(frame(), s.expected);
    }
    EXPECT_EQ(bookmarks.activeBookmarks(), QList<BookmarkPtr> {store().first()});
}

TEST_F(ViewerBookmarksTest, NextAndPreviousMoveARunningLoop)
{
    const BookmarkPtr a = add(10, 20);
    const BookmarkPtr muted = add(30, 40);
    muted->muteBookmark();
    const BookmarkPtr c = add(50, 60);
    seek(15);
    bookmarks.loadActiveBookmarks();
    // The loop is taken from the active list, which at frame 15 holds only the first bookmark.
    bookmarks.activateBookmarkLoop(Sender::none());
    ASSERT_TRUE(a->loopStatus());

    // A running loop reaches the muted bookmark too.
    bookmarks.goToNextBookmark(Sender::none());
    EXPECT_TRUE(muted->loopStatus());
    EXPECT_FALSE(a->loopStatus());
    EXPECT_EQ(frame(), 30);
    EXPECT_EQ(indicatorRange(), (QPair<qint64, qint64>(30, 40)));
    bookmarks.goToNextBookmark(Sender::none());
    EXPECT_TRUE(c->loopStatus());
    EXPECT_EQ(frame(), 50);
    bookmarks.goToNextBookmark(Sender::none());  // the last one: nothing
    EXPECT_TRUE(c->loopStatus());
    EXPECT_EQ(frame(), 50);

    // Paused inside the loop: first to its start, then the loop moves back.
    seek(55);
    bookmarks.goToPreviousBookmark(Sender::none());
    EXPECT_EQ(frame(), 50);
    EXPECT_TRUE(c->loopStatus());
    bookmarks.goToPreviousBookmark(Sender::none());
    EXPECT_TRUE(muted->loopStatus());
    EXPECT_EQ(frame(), 30);
    EXPECT_EQ(state.firstFrameForLoop(), 30);

    // Playing: the loop moves back at once.
    Settings::rateMultiplier.set(0.001);
    // The tiny rate keeps the movie in the playing state while the playhead barely advances, so
    // exact frame checks still hold.
    transport.playMovieForwards(Sender::none());
    // Frame 35 is inside the loop 30-40 but not at its start. Paused, going back would stop at 30
    // first; playing, it must reach the bookmark at 10 in one call.
    seek(35);
    bookmarks.goToPreviousBookmark(Sender::none());
    EXPECT_TRUE(a->loopStatus());
    EXPECT_EQ(frame(), 10);
    bookmarks.goToPreviousBookmark(Sender::none());  // the first one: nothing
    EXPECT_TRUE(a->loopStatus());
    transport.pauseMovie(Sender::none());
}

// The loop may move to a bookmark wholly outside the 100 frames. Its loop status is set all the
// same, while the frame shown is limited to 100.
TEST_F(ViewerBookmarksTest, LoopMovedPastTheItemsEndShowsTheLastFrame)
{
    const BookmarkPtr a = add(10, 20);
    const BookmarkPtr beyond = add(150, 160);
    press(ViewerBookmarks::Loop, a);
    bookmarks.goToNextBookmark(Sender::none());
    EXPECT_TRUE(beyond->loopStatus());
    EXPECT_EQ(frame(), 100);
}
