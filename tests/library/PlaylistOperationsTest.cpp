/*
 * Runs the playlist commands (adding, removing, combining, copying found items, baking a sort
 * order) against a real controller and checks the session, the alerts and the settings they leave
 * behind. Tests first build playlists with the fixture's helpers, which also select the playlist
 * just added, then call a command through ops(). Questions are answered ahead of time: a test
 * queues a button index in interaction.alertAnswers before the command and reads
 * interaction.alerts afterwards. With no answer queued, the command goes on as if the first button
 * had been pressed.
 */
#include "support/MainWindowFixture.h"

#include "app/MainWindow.h"
#include "library/Finder.h"
#include "library/ItemFilter.h"
#include "library/PlaylistOperations.h"
#include "model/DatedName.h"
#include "platform/settings/Settings.h"

#include <QDate>

class PlaylistOperationsTest : public MainWindowFixture {
protected:
    PlaylistOperations& ops() { return controller->playlistOperations(); }
};

TEST_F(PlaylistOperationsTest, NewPlaylistsHaveTheirNamesAndKinds)
{
    // Computed once so that the name expected in the table and the name the command builds come
    // from the same formatter.
    const QString today = DatedName::yyMMdd(QDate::currentDate());
    const struct {
        // Pointers to member functions let one loop run commands that share the Sender signature;
        // they are called through ops() with the .* operator.
        void (PlaylistOperations::*add)(const Sender&);
        QString name;
        QString type;
    } cases[] = {
        {&PlaylistOperations::addEmptyPlaylist, "Untitled Playlist", Playlist::kindPlaylist},
        {&PlaylistOperations::addDatedPlaylist, today, Playlist::kindPlaylist},
        {&PlaylistOperations::addEmptySmartlist, "Untitled Smartlist", Playlist::kindSmartlist},
    };
    // The session is not cleared between passes, so it grows to three playlists. Comparing with
    // last() therefore proves that the new one is appended and selected, not merely that something
    // is selected.
    for (const auto& c : cases) {
        (ops().*c.add)(Sender::none());
        EXPECT_EQ(controller->session().selectedPlaylist()->name(), c.name);
        EXPECT_EQ(controller->session().selectedPlaylist()->playlistType(), c.type);
        EXPECT_EQ(controller->session().selectedPlaylist(), controller->session().playlists().last());
    }
}

// A divider takes the selection only when there is nothing else to select. Once a playlist exists,
// adding a divider must not pull the user away from it.
TEST_F(PlaylistOperationsTest, DividersAreSelectedOnlyInAnEmptySession)
{
    // The session is empty here, so this divider becomes the selected row.
    ops().addDivider(Sender::none());
    ASSERT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(controller->session().selectedPlaylist(), controller->session().playlists().first());
    EXPECT_EQ(controller->session().selectedPlaylist()->isDivider(), std::optional<bool>(true));

    // Becomes the selected playlist, which the dated divider below has to leave alone.
    PlaylistPtr reel = addPlaylist("reel");
    ops().addDatedDivider(Sender::none());
    EXPECT_EQ(controller->session().selectedPlaylist(), reel);
    // The divider is appended at the end even though the selection stays on reel.
    EXPECT_EQ(controller->session().playlists().last()->name(),
              QString("====== %1 ======").arg(DatedName::yyMMdd(QDate::currentDate())));
    ops().addEmptyPlaylist(Sender::none());
    EXPECT_EQ(controller->session().selectedPlaylist(), controller->session().playlists().last()) << "selection of new rows is back on";
}

// The instance count holds the playlists an item is in beyond the first, so an item in two
// playlists has a count of 1 and must fall to 0 when one of them drops it.
TEST_F(PlaylistOperationsTest, RemovingItemsAsksInTheRightNumberAndLowersInstanceCounts)
{
    PlaylistPtr reel = addPlaylist("reel", {"a.mov", "b.mov", "c.mov", "d.mov"});
    PlaylistPtr other = addPlaylist("other");
    MoviePtr shared = reel->movieList().at(1);
    // Appending to mutableMovieList below puts the record in a second playlist, and the count is
    // raised by hand to match. Without this the expected 0 after the removal would prove nothing.
    shared->addICount();
    other->mutableMovieList() << shared;
    // Adding "other" moved the selection there; row 0 brings reel back so that selectItems works
    // on its items.
    controller->session().playlistArrayController().setSelectionIndex(0);

    // 1 is the index of "Cancel" in the buttons checked below, so the first attempt removes
    // nothing and all four items stay.
    interaction.alertAnswers.enqueue(1);
    selectItems({1, 2});
    ops().removeSelectedMovies(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.last().message, "Remove Selected Movies?");
    EXPECT_EQ(interaction.alerts.last().informativeText, "This can't be undone");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Remove Movies", "Cancel"}));
    EXPECT_EQ(reel->movieList().size(), 4);

    // No answer is queued this time, so the removal goes ahead. One selected item also switches
    // the message and the button to the singular.
    selectItems({1});
    ops().removeSelectedMovies(Sender::none());
    EXPECT_EQ(interaction.alerts.last().message, "Remove Selected Movie?");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Remove Movie", "Cancel"}));
    EXPECT_EQ(shownNames(), QStringList({"a.mov", "c.mov", "d.mov"}));
    // Only reel loses b.mov. The other playlist still holds the very same record, not a copy.
    EXPECT_EQ(other->movieList(), QList<MoviePtr> {shared});
    EXPECT_EQ(shared->iCount(), 0);
    EXPECT_TRUE(shared->instanceIcon().isEmpty());
    QList<qint64> orders;
    for (const MoviePtr& movie : reel->movieList())
        orders << movie->sortOrder();
    // The three items left are numbered 1 to 3, so removing the second one leaves no gap in the
    // sort order.
    EXPECT_EQ(orders, QList<qint64>({1, 2, 3}));

    // With nothing selected there is no question to ask, only a hint with a single button.
    selectItems({});
    ops().removeSelectedMovies(Sender::none());
    EXPECT_EQ(interaction.alerts.last().message, "Select a movie and try again");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList {"Okay"});
}

// The command that asks also resets the title, the path and the stored setting once the session is
// empty. The variant without a warning empties the session but leaves the title setting as it was.
TEST_F(PlaylistOperationsTest, RemovingTheLastPlaylistResetsTheTitleOnlyAfterTheQuestion)
{
    // The setting and the window title are set separately, so that the reset of each can be
    // checked on its own.
    Settings::sessionTitle.set("Day 3");
    controller->window()->setWindowTitle("Day 3");
    addPlaylist("reel", {"a.mov"});
    ops().removeSelectedPlaylists(Sender::none());
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Remove Selected Playlist?"});
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Remove Playlist", "Cancel"}));
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    EXPECT_EQ(controller->window()->windowTitle(), "Untitled Session");
    EXPECT_EQ(Settings::sessionTitle.value(), "Untitled Session");
    EXPECT_EQ(controller->session().currentSessionPath(), "Untitled Session");

    Settings::sessionTitle.set("Day 4");
    addPlaylist("reel", {"a.mov"});
    // Called with the one playlist selected. "Day 4" must survive although no playlist is left.
    ops().removeSelectedPlaylistsWithoutWarning(Sender::none());
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    EXPECT_EQ(Settings::sessionTitle.value(), "Day 4");
}

// Nothing is lost by removing a playlist without items or a divider, so neither raises an alert.
// The two are removed one after the other, each being the only row and the selected one.
TEST_F(PlaylistOperationsTest, EmptyPlaylistsAndLoneDividersGoWithoutAQuestion)
{
    addPlaylist("empty");
    ops().removeSelectedPlaylists(Sender::none());
    addDivider();
    ops().removeSelectedPlaylists(Sender::none());
    EXPECT_TRUE(interaction.alerts.isEmpty());
    EXPECT_TRUE(controller->session().playlists().isEmpty());
}

// Whether to ask depends on the items a playlist holds, not on those the filter lets through.
// Otherwise a search that matches nothing would let a full playlist go without a word.
TEST_F(PlaylistOperationsTest, AskBeforeRemovingPlaylistsThatOnlyLookEmpty)
{
    addPlaylist("hidden", {"a.mov"});
    controller->itemFilter().searchFieldDidChange("nothing matches");
    // Makes sure that the filter really hides a.mov; without that the test would pass for the
    // wrong reason.
    ASSERT_TRUE(controller->session().movieArrayController().arrangedObjects().isEmpty());
    interaction.alertAnswers.enqueue(1);
    ops().removeSelectedPlaylists(Sender::none());
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Remove Selected Playlist?"});
    EXPECT_EQ(controller->session().playlists().size(), 1);

    addPlaylist("first empty");
    addPlaylist("full", {"b.mov"});
    // Rows 1 and 2 are one empty and one full playlist. The full one is enough to bring up the
    // question, which covers both and uses the plural.
    controller->session().playlistArrayController().setSelectionIndexes({1, 2});
    interaction.alertAnswers.enqueue(0);
    ops().removeSelectedPlaylists(Sender::none());
    EXPECT_EQ(interaction.alerts.last().message, "Remove Selected Playlists?");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Remove Playlists", "Cancel"}));
    // Only the playlist kept by the earlier Cancel is left.
    EXPECT_EQ(playlistNames(), QStringList {"hidden"});
}

// The sender's title decides whether to ask: the "Clear Session" menu item gets a question, while
// a call from a sender without a title clears at once.
TEST_F(PlaylistOperationsTest, ClearSessionAsksOnlyFromItsMenuItem)
{
    addPlaylist("a", {"x.mov"});
    addPlaylist("b");
    interaction.alertAnswers.enqueue(1);
    ops().removeAllPlaylists(Sender::withTitle("Clear Session"));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Clear this session?");
    EXPECT_EQ(interaction.alerts.first().buttons, QStringList({"Clear Session", "Cancel"}));
    EXPECT_EQ(controller->session().playlists().size(), 2);

    // Nothing is queued now, so the first button, "Clear Session", is taken. This is the second
    // alert.
    ops().removeAllPlaylists(Sender::withTitle("Clear Session"));
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    EXPECT_EQ(Settings::sessionPath.value(), "Untitled Session");

    addPlaylist("c");
    ops().removeAllPlaylists(Sender::none());
    // Still the two alerts from the menu item, so the untitled call added none.
    EXPECT_EQ(interaction.alerts.size(), 2);
    EXPECT_TRUE(controller->session().playlists().isEmpty());
}

// A smartlist without items counts as empty and goes too. A divider holds no items either but is
// kept, here under its default name.
TEST_F(PlaylistOperationsTest, RemoveEmptyPlaylistsKeepsDividersAndFullOnes)
{
    addPlaylist("empty");
    addDivider();
    addPlaylist("full", {"a.mov"});
    ops().addEmptySmartlist(Sender::none());
    ops().removeEmptyPlaylists(Sender::none());
    EXPECT_EQ(playlistNames(), QStringList({"==================", "full"}));
}

TEST_F(PlaylistOperationsTest, FoundItemsBecomeCopiesOrInstances)
{
    PlaylistPtr first = addPlaylist("first", {"shot_010.mov", "other.mov"});
    PlaylistPtr second = addPlaylist("second");
    MoviePtr shot = first->movieList().first();
    // shot is about to be in two playlists, hence a count of 1.
    shot->addICount();
    second->mutableMovieList() << shot;
    shot->mutableNotes() = RichText(QStringLiteral("too dark"));

    Finder& finder = controller->finder();
    finder.setFindString("shot");
    finder.addItemsToFoundArray(Sender::none());
    // The search walks the playlists, so the one record in "first" and "second" is found twice.
    // Creating the playlist has to fold these hits back into one.
    ASSERT_EQ(finder.foundMovieObjects().size(), 2);
    ops().createPlaylistWithFoundsItems(Sender::none());
    PlaylistPtr copies = controller->session().playlists().last();
    EXPECT_EQ(copies->name(), "Copies of \"shot\"");
    ASSERT_EQ(copies->movieList().size(), 1) << "one record found twice is one copy";
    const MoviePtr copy = copies->movieList().first();
    // A different record with the same notes. Since it is in one playlist only, it starts with no
    // instance count and no instance icon instead of inheriting those of shot.
    EXPECT_NE(copy, shot);
    EXPECT_EQ(copy->notes().text(), "too dark");
    EXPECT_EQ(copy->iCount(), 0);
    EXPECT_TRUE(copy->instanceIcon().isEmpty());
    EXPECT_EQ(copy->sortOrder(), 1);
    EXPECT_EQ(controller->session().selectedPlaylist(), copies);
    // Creating the playlist uses up the search: results and search text are both cleared, which is
    // why the text is set again below.
    EXPECT_TRUE(finder.foundMovieObjects().isEmpty());
    EXPECT_TRUE(finder.findString().isEmpty());

    finder.setFindString("shot");
    finder.addItemsToFoundArray(Sender::none());
    // Holding Control makes the new playlist share the found records instead of copying them.
    ops().createPlaylistWithFoundsItems(Sender {QString(), 0, Qt::ControlModifier});
    PlaylistPtr instances = controller->session().playlists().last();
    EXPECT_EQ(instances->name(), "Instances of \"shot\"");
    EXPECT_EQ(instances->movieList(), QList<MoviePtr>({shot, copy})) << "the copy matches too; the record once";
    // shot is now in "first", "second" and the new playlist: the count of 1 from before plus 1 for
    // this instance. The copy made earlier did not raise it.
    EXPECT_EQ(shot->iCount(), 2);
    EXPECT_TRUE(controller->session().movieArrayController().selectionIndexes().isEmpty());
}

TEST_F(PlaylistOperationsTest, CombiningCopiesEachItemOnceAndNeedsTwoSelectedPlaylists)
{
    PlaylistPtr a = addPlaylist("a", {"1.mov", "2.mov"});
    PlaylistPtr b = addPlaylist("b", {"3.mov"});
    // b now holds 3.mov and the same 1.mov record as a, so the two playlists have four entries but
    // three different items.
    b->mutableMovieList() << a->movieList().first();
    // Only b, the playlist added last, is selected at this point, which is one too few.
    ops().addSelectedItemsToNewPlaylist(Sender::none());
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Select More Than One Playlist"});
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList {"Okay"});

    controller->session().playlistArrayController().setSelectionIndexes({0, 1});
    ops().addSelectedItemsToNewPlaylist(Sender::none());
    PlaylistPtr combined = controller->session().playlists().last();
    EXPECT_EQ(combined->name(), "Combined Playlists");
    // Items come in playlist order, and an item is kept where it is first met: 1.mov from a, with
    // its second entry in b skipped.
    EXPECT_EQ(names(combined->movieList()), QStringList({"1.mov", "2.mov", "3.mov"}));
    EXPECT_EQ(controller->session().selectedPlaylist(), combined);
    EXPECT_EQ(combined->movieList().last()->sortOrder(), 3);
}

TEST_F(PlaylistOperationsTest, CombiningEmptyPlaylistsAddsNothingButSelectsTheLast)
{
    addPlaylist("a");
    addPlaylist("b");
    // Starting from "a" shows that it is the command which moves the selection to "b".
    controller->session().playlistArrayController().setSelectionIndex(0);
    ops().addAllItemsToNewPlaylist(Sender::none());
    EXPECT_EQ(playlistNames(), QStringList({"a", "b"}));
    EXPECT_EQ(controller->session().selectedPlaylist()->name(), "b");
}

// Baking writes the order seen on screen into the items' sortOrder as 1, 2 and so on. Items hidden
// by the filter keep the number they had.
TEST_F(PlaylistOperationsTest, BakingNumbersOnlyTheShownItems)
{
    PlaylistPtr reel = addPlaylist("reel", {"c_keep.mov", "a_keep.mov", "b_hide.mov"});
    // Gives the items 10, 11 and 12, values that baking three items would never produce, so an
    // untouched number is easy to tell.
    for (qint64 i = 0; i < 3; ++i)
        reel->movieList().at(i)->setSortOrder(10 + i);
    auto& items = controller->session().movieArrayController();
    // Sorts by file name, ascending. The function is a three-way comparison giving a negative,
    // zero or positive result, not a less-than test.
    items.setSortDescriptors({{"name", true, [](const Movie& x, const Movie& y) {
                                   return x.filenameString().compare(y.filenameString());
                               }}});
    controller->itemFilter().searchFieldDidChange("keep");
    ops().bakeCurrentSortOrder(Sender::none());
    // The filter leaves a_keep and c_keep, sorted by name, so they get 1 and 2. b_hide is not
    // shown and keeps 12.
    EXPECT_EQ(reel->movieList().at(1)->sortOrder(), 1);
    EXPECT_EQ(reel->movieList().at(0)->sortOrder(), 2);
    EXPECT_EQ(reel->movieList().at(2)->sortOrder(), 12);
    ASSERT_EQ(items.sortDescriptors().size(), 1);
    // After baking, the list is sorted by the new numbers, so the rows stay where they were on
    // screen.
    EXPECT_EQ(items.sortDescriptors().first().key, "sortOrder");

    ops().removeSorting(Sender::none());
    controller->itemFilter().searchFieldDidChange("");
    EXPECT_TRUE(items.sortDescriptors().isEmpty());
    // Baking changed only the numbers: with sorting and filter gone, the playlist's own order
    // shows up unchanged.
    EXPECT_EQ(shownNames(), QStringList({"c_keep.mov", "a_keep.mov", "b_hide.mov"}));
}
