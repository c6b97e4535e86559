/*
 * Checks how the viewer opens, switches and closes playlist items, driving it through its loader,
 * selection and window behaviour and then reading back frames, indices and recorded alerts. Each
 * test first fills the session with playlists, then calls `open`, because the viewer's own movie
 * list and current item are inspected only after that. Two selections are watched throughout: the
 * one inside the viewer and the one in the session's array controllers, which have to agree after
 * navigation or reordering. Settings and item state are put in place before the selection change
 * or opening that reads them.
 */
#include "ViewerFixture.h"

#include "model/AssetRequests.h"

#include "app/MainWindow.h"
#include "platform/files/ApplicationSupport.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QDir>

#include <sys/stat.h>

TEST_F(ViewerFixture, OpeningAMissingItemAlertsAndKeepsTheViewerClosed)
{
    addPlaylist({path("gone.mp4")});
    open();
    EXPECT_EQ(viewer().window(), nullptr);
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "File Not Found");
    EXPECT_EQ(interaction.alerts[0].informativeText, "This file may have been removed.");
    EXPECT_EQ(interaction.alerts[0].buttons, QStringList {"Okay"});
}

// A file that is there but cannot be read is not a missing file: it says so, and the viewer opens on nothing.
TEST_F(ViewerFixture, UnreadableMediaIsToldApartFromMissingMediaAndOpensNoViewer)
{
    QFile text(makeFile("notes.mov", 0));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are notes, not a movie");
    text.close();
    const QString empty = makeFile("empty.mov", 0);
    const QString real = GeneratedMedia::path(Kind::Numbered100);
    // Opened, a named pipe would hold a loader thread for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.mov")).constData(), 0600), 0);
    // Index map for the checks below: 0 and 4 are the same playable file, 1 is text, 2 is empty, 3
    // does not exist and 5 is the pipe.
    const PlaylistPtr playlist = addPlaylist({real, path("notes.mov"), empty, path("gone.mov"), real, path("pipe.mov")});
    // The readable or missing verdicts arrive through asset requests, so the flags are meaningful
    // only once every request has finished.
    AssetRequests::shared().waitForAll();
    const QList<MoviePtr>& items = playlist->movieList();
    EXPECT_TRUE(items[5]->isUnreadable());
    EXPECT_TRUE(items[5]->mediaProblem().contains("named pipe")) << items[5]->mediaProblem().toStdString();
    for (int unreadable : {1, 2}) {
        EXPECT_TRUE(items[unreadable]->isUnreadable()) << unreadable;
        EXPECT_FALSE(items[unreadable]->isMissing()) << unreadable;
        EXPECT_EQ(items[unreadable]->statusText(), "Cannot Be Read");
        EXPECT_FALSE(items[unreadable]->mediaProblem().isEmpty());
    }
    EXPECT_TRUE(items[3]->isMissing());
    EXPECT_FALSE(items[3]->isUnreadable());
    EXPECT_EQ(items[3]->statusText(), Movie::fileNotFoundText);
    EXPECT_FALSE(items[0]->isUnreadable());

    open(1);
    EXPECT_EQ(viewer().window(), nullptr);
    // A count of one also proves that examining the bad files earlier raised no alert; only the
    // attempt to open one does.
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts[0].message, "\"notes.mov\" cannot be played.");
    EXPECT_TRUE(interaction.alerts[0].informativeText.contains(items[1]->mediaProblem()));
    EXPECT_EQ(interaction.alerts[0].file, path("notes.mov"));

    // Stepping through the viewer's list passes over what cannot be played.
    open(0);
    ASSERT_NE(viewer().window(), nullptr);
    // From index 0 the step skips 1, 2 and 3 and lands on 4. Items 0 and 4 share a file, so only
    // the index can tell them apart.
    viewer().loader().displayNextMovie(Sender::none());
    EXPECT_EQ(currentIndex(), 4);
}

TEST_F(ViewerFixture, TheLoadFrameSettingChoosesTheOpeningFrame)
{
    const PlaylistPtr playlist = addPlaylist(numbered(2));
    const MoviePtr second = playlist->movieList().at(1);
    auto bookmarkAt = [](qint64 first, bool muted) {
        BookmarkPtr b = Bookmark::initWithFirstFrame(first, 1, 24);
        b->setMute(muted);
        return b;
    };
    struct Case {
        QString loadFrame;
        QList<BookmarkPtr> bookmarks;
        qint64 expected;
    };
    // Frames count from 1, so the middle of 100 is 100 / 2 + 1 = 51. A muted bookmark is passed
    // over: with 20 muted and 33 not, 33 wins, and with only muted ones the item opens at 1. A
    // bookmark at 150 lies past the end and is held to 100.
    const QList<Case> cases = {
        {"First Frame", {}, 1},
        {"Second Frame", {}, 2},
        {"Middle Frame", {}, 51},
        {"Current Frame", {}, 40},
        {"First Bookmark", {bookmarkAt(20, true), bookmarkAt(33, false)}, 33},
        {"First Bookmark", {bookmarkAt(20, true)}, 1},
        {"First Bookmark", {bookmarkAt(150, false)}, 100},
    };
    open(0);
    for (const Case& c : cases) {
        Settings::loadFrame.set(c.loadFrame);
        second->setBookmarkStore(c.bookmarks);
        // Going back to the first item makes the later selection of item 1 a real change, so the
        // load setting is applied afresh for each case. Frame 40 on the first item is what
        // "Current Frame" carries over.
        viewer().state().movieAC().setSelectionIndex(0);
        seek(40);
        viewer().state().movieAC().setSelectionIndex(1);
        EXPECT_EQ(frame(), c.expected) << c.loadFrame.toStdString();
    }

    Settings::loadFrame.set("Last Visited Frame");
    // The loop leaves the second item selected, so 77 is recorded for that item and has to survive
    // a visit to the first.
    seek(77);
    viewer().state().movieAC().setSelectionIndex(0);
    viewer().state().movieAC().setSelectionIndex(1);
    EXPECT_EQ(frame(), 77);
    EXPECT_EQ(controller->session().movieArrayController().selectionIndex(), 1);
}

TEST_F(ViewerFixture, CurrentFrameOnTheFirstItemShownOpensAtTheStart)
{
    addPlaylist(numbered(1));
    // With no earlier item on show there is no frame to carry over, so the result falls back to 1.
    Settings::loadFrame.set("Current Frame");
    open();
    EXPECT_EQ(frame(), 1);
}

TEST_F(ViewerFixture, ChoosingAnotherPlaylistInTheViewer)
{
    addPlaylist(numbered(2), "One");
    // The divider takes a place in the playlist order: "One" is 0, the divider 1, "Empty" 2 and
    // "Three" 3.
    PlaylistPtr divider = Playlist::create();
    divider->setPlaylistType(Playlist::kindDivider);
    controller->session().playlistArrayController().addObject(divider);
    addPlaylist({}, "Empty");
    addPlaylist(numbered(3), "Three");
    controller->session().playlistArrayController().setSelectionIndex(0);
    open(1);
    const MoviePtr shown = viewer().state().mCurrentMovie();

    // Equal arguments leave playlist 0 selected, both for the divider at 1 and for the real
    // playlist at 3.
    viewer().loader().selectPlaylist(1, 1);
    EXPECT_EQ(viewer().state().movieAC().arrangedObjects().size(), 2);
    EXPECT_EQ(controller->session().playlistArrayController().selectionIndex(), 0);
    viewer().loader().selectPlaylist(3, 3);
    EXPECT_EQ(controller->session().playlistArrayController().selectionIndex(), 0);

    // An empty playlist clears the list but has nothing to replace the picture with, so the movie
    // already shown stays.
    viewer().loader().selectPlaylist(1, 2);
    EXPECT_TRUE(viewer().state().movieAC().arrangedObjects().isEmpty());
    EXPECT_EQ(viewer().state().mCurrentMovie(), shown);

    viewer().loader().selectPlaylist(2, 3);
    EXPECT_EQ(viewer().state().movieAC().arrangedObjects().size(), 3);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(viewer().state().mCurrentMovie(), controller->session().playlists().at(3)->movieList().first());
    EXPECT_TRUE(viewer().state().listenForTableViewSelectionDidChange());
}

TEST_F(ViewerFixture, DraggingRowsReordersBothLists)
{
    const PlaylistPtr playlist = addPlaylist(numbered(5));
    const QList<MoviePtr> before = playlist->movieList();
    open(0);
    viewer().loader().moveRows({2, 3}, 0);
    const QList<MoviePtr> expected = {before[2], before[3], before[0], before[1], before[4]};
    EXPECT_EQ(viewer().state().movieAC().arrangedObjects(), expected);
    EXPECT_EQ(controller->session().movieArrayController().arrangedObjects(), expected);
    // The new order is also written into the items, numbered from 1 rather than 0.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i]->sortOrder(), i + 1);

    // The target row is counted before the moved rows are taken out. The list is 2, 3, 0, 1, 4 by
    // original position, so dropping the first two ahead of row 4 gives 0, 1, 2, 3, 4.
    viewer().loader().moveRows({0, 1}, 4);
    EXPECT_EQ(viewer().state().movieAC().arrangedObjects(),
              (QList<MoviePtr> {before[0], before[1], before[2], before[3], before[4]}));
}

TEST_F(ViewerFixture, ClosingStoresThePositionEndsLoopsAndWritesTheTemporarySession)
{
    const PlaylistPtr playlist = addPlaylist(numbered(1));
    open();
    EXPECT_TRUE(controller->window()->isHidden());
    seek(42);
    viewer().bookmarks().addBookmark(Sender::none());
    viewer().bookmarks().activateBookmarkLoop(Sender::none());
    // Closing clears the current movie, so the item is held here to inspect what was left on it.
    const MoviePtr item = viewer().state().mCurrentMovie();
    viewer().windowBehaviour().closeViewer();

    EXPECT_EQ(viewer().window(), nullptr);
    EXPECT_EQ(viewer().state().mCurrentMovie(), nullptr);
    EXPECT_EQ(item->mQTMovie(), nullptr);
    EXPECT_FALSE(item->bookmarkStore().first()->loopStatus());
    // A positive scale shows that a usable time was stored.
    EXPECT_GT(item->mLastFrameVisited().scale, 0);
    EXPECT_FALSE(viewer().state().timer().isActive());
    EXPECT_FALSE(controller->window()->isHidden());
    EXPECT_FALSE(QDir(ApplicationSupport::folder()).entryList(QDir::Files).isEmpty());

    Settings::loadFrame.set("Last Visited Frame");
    // The item's loaded movie was dropped on closing, so reaching 42 again depends on the position
    // kept with the item.
    open();
    EXPECT_EQ(frame(), 42);
}
