/*
 * Drives drops at three depths: the pure row arithmetic and validation, the accept calls with
 * hand-built payloads, and the Qt models with real MIME data. Row numbers in a payload refer to
 * the list shown at that moment, so tests select a playlist, and sometimes filter it, before
 * dropping. Alerts are answered from a queue that must be filled before the call that asks. Checks
 * then compare the stored lists, the shown names, and the sort orders or instance counts that a
 * drop has to keep in step.
 */
#include "support/MainWindowFixture.h"

#include "app/MainWindow.h"
#include "session/SessionFile.h"
#include "library/DragAndDrop.h"
#include "library/SessionLifecycle.h"
#include "library/ItemFilter.h"
#include "app/MainWindowViews.h"
#include "library/TRCollectionView.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

using Target = DragAndDrop::Target;

class DragAndDropTest : public MainWindowFixture {
protected:
    DragAndDrop& dnd() { return controller->dragAndDrop(); }

    // The part of the payload that is filled tells what kind of drag it is, so the playlist rows
    // and file paths stay empty here.
    static DragAndDrop::Payload movieRows(const QList<quint64>& rows)
    {
        DragAndDrop::Payload payload;
        payload.movieRows = IndexSet::fromIndexes(rows);
        return payload;
    }
    static DragAndDrop::Payload files(const QStringList& paths)
    {
        DragAndDrop::Payload payload;
        payload.filePaths = paths;
        return payload;
    }
    // Read in stored list order, so a correctly renumbered playlist yields 1, 2, 3 and so on.
    QList<qint64> sortOrders(const PlaylistPtr& playlist) const
    {
        QList<qint64> orders;
        for (const MoviePtr& movie : playlist->movieList())
            orders << movie->sortOrder();
        return orders;
    }
};

TEST(MoveRows, DraggedRowsLandTogetherInTheirOrder)
{
    // The destination is a gap in the list before anything is taken out, so it shifts down by the
    // dragged rows above it. For {0, 2, 4} to 2, the rest is {1, 3} and one dragged row lies
    // above, so the block goes in at 1: 1, 0, 2, 4, 3. A destination of 5 is the end of the list.
    const struct {
        QList<quint64> dragged;
        int to;
        QList<int> expected;
    } cases[] = {
        {{1, 3}, 0, {1, 3, 0, 2, 4}},
        {{4}, 1, {0, 4, 1, 2, 3}},
        {{0}, 3, {1, 2, 0, 3, 4}},
        {{0, 1}, 5, {2, 3, 4, 0, 1}},
        {{2}, 2, {0, 1, 2, 3, 4}},
        {{0, 2, 4}, 2, {1, 0, 2, 4, 3}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since moveRows changes the list in place.
        QList<int> list {0, 1, 2, 3, 4};
        DragAndDrop::moveRows(list, IndexSet::fromIndexes(c.dragged), c.to);
        EXPECT_EQ(list, c.expected) << c.to;
    }
}

TEST(DropPositions, ItemsGoOntoPlaylistRowsEverythingElseBetweenRows)
{
    DragAndDrop::Payload items;
    items.movieRows = IndexSet::fromIndexes({0});
    DragAndDrop::Payload playlists;
    playlists.playlistRows = IndexSet::fromIndexes({0});
    DragAndDrop::Payload files;
    files.filePaths = {"/tmp/a.mov"};
    const struct {
        Target target;
        // A reference, so the three payloads above have to outlive the table.
        const DragAndDrop::Payload& payload;
        bool onto;
        bool between;
    } cases[] = {
        {Target::PlaylistTable, items, true, false},
        {Target::PlaylistTable, playlists, false, true},
        {Target::PlaylistTable, files, false, true},
        {Target::ItemTable, items, false, true},
        {Target::ItemTable, files, false, true},
        {Target::ItemTable, playlists, false, false},
        {Target::Tiles, items, true, true},
        {Target::Tiles, files, true, true},
    };
    for (const auto& c : cases) {
        // The last argument is true for a drop onto a row and false for one between rows; each
        // case is asked both ways.
        EXPECT_EQ(DragAndDrop::validateDrop(c.target, c.payload, true), c.onto) << int(c.target);
        EXPECT_EQ(DragAndDrop::validateDrop(c.target, c.payload, false), c.between) << int(c.target);
    }
    // The tiles take items and files in both positions, so a refusal here can come only from the
    // empty payload.
    EXPECT_FALSE(DragAndDrop::validateDrop(Target::Tiles, DragAndDrop::Payload {}, false));
}

TEST_F(DragAndDropTest, ReorderRenumbersAndMakesTheShownOrderTheStoredOrder)
{
    PlaylistPtr reel = addPlaylist("reel", {"0.mov", "1.mov", "2.mov", "3.mov", "4.mov"});
    // Rows 1 and 3 go to the top as a block, and the sort orders are then rewritten from 1 to
    // match the new order.
    EXPECT_TRUE(dnd().tableAcceptDrop(Target::ItemTable, movieRows({1, 3}), 0, false, Qt::NoModifier));
    EXPECT_EQ(names(reel->movieList()), QStringList({"1.mov", "3.mov", "0.mov", "2.mov", "4.mov"}));
    EXPECT_EQ(shownNames(), names(reel->movieList()));
    EXPECT_EQ(sortOrders(reel), QList<qint64>({1, 2, 3, 4, 5}));

    // Row 4 now means the fifth item of the reordered list, still 4.mov, and it lands in the gap
    // after 1.mov. This covers the tile view's route to the same reordering.
    EXPECT_TRUE(dnd().collectionAcceptDrop(movieRows({4}), 1));
    EXPECT_EQ(shownNames(), QStringList({"1.mov", "4.mov", "3.mov", "0.mov", "2.mov"}));
}

TEST_F(DragAndDropTest, FilteredReorderKeepsTheHiddenItemsInPlace)
{
    PlaylistPtr reel = addPlaylist("reel", {"a_show.mov", "b_hide.mov", "c_show.mov", "d_hide.mov", "e_show.mov"});
    controller->itemFilter().searchFieldDidChange("show");
    ASSERT_EQ(shownNames(), QStringList({"a_show.mov", "c_show.mov", "e_show.mov"}));
    // Row 2 is counted among the three shown items, so it means e_show.mov, which stands at index
    // 4 in the stored list.
    dnd().tableAcceptDrop(Target::ItemTable, movieRows({2}), 0, false, Qt::NoModifier);
    EXPECT_EQ(shownNames(), QStringList({"e_show.mov", "a_show.mov", "c_show.mov"}));
    // The hidden items keep slots 1 and 3, while the shown ones refill slots 0, 2 and 4 in their
    // new order: e, a, c.
    EXPECT_EQ(names(reel->movieList()),
              QStringList({"e_show.mov", "b_hide.mov", "a_show.mov", "d_hide.mov", "c_show.mov"}));
    // With the filter gone, the shown order has to equal the stored one, or the reorder would have
    // lived only in the view.
    controller->itemFilter().searchFieldDidChange("");
    EXPECT_EQ(shownNames(), names(reel->movieList()));
}

TEST_F(DragAndDropTest, PlaylistsAreReordered)
{
    addPlaylist("a");
    addPlaylist("b");
    addPlaylist("c");
    DragAndDrop::Payload payload;
    payload.playlistRows = IndexSet::fromIndexes({2});
    EXPECT_TRUE(dnd().tableAcceptDrop(Target::PlaylistTable, payload, 0, false, Qt::NoModifier));
    EXPECT_EQ(playlistNames(), QStringList({"c", "a", "b"}));
    EXPECT_EQ(controller->session().selectedPlaylist()->name(), "c") << "the selection follows the playlist";
}

TEST_F(DragAndDropTest, CopyMoveAndInstanceOntoAPlaylistRow)
{
    PlaylistPtr source = addPlaylist("source", {"a.mov", "b.mov", "c.mov"});
    PlaylistPtr target = addPlaylist("target", {"t.mov"});
    PlaylistPtr third = addPlaylist("third");
    // The same record is put into a second playlist by hand. The count has to be raised along with
    // it, since iCount holds the occurrences beyond the first.
    MoviePtr b = source->movieList().at(1);
    b->addICount();
    third->mutableMovieList() << b;
    // Selects the source, because the dragged rows are looked up in the selected playlist's shown
    // list.
    controller->session().playlistArrayController().setSelectionIndex(0);

    // The answer is the index of the button: 0 is Copy, 1 is Move and 2 is Cancel.
    interaction.alertAnswers.enqueue(0);
    EXPECT_TRUE(dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({1}), 1, true, Qt::NoModifier));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.last().message, "Add To Playlist");
    EXPECT_EQ(interaction.alerts.last().informativeText, "Would you like to Copy or Move these items?");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Copy", "Move", "Cancel"}));
    ASSERT_EQ(names(target->movieList()), QStringList({"t.mov", "b.mov"}));
    // A copy is a record of its own: it starts with no instances and no instance icon, and is
    // numbered 2 because it follows t.mov. The original keeps its count and its place in the
    // source.
    EXPECT_NE(target->movieList().last(), b);
    EXPECT_EQ(target->movieList().last()->iCount(), 0);
    EXPECT_TRUE(target->movieList().last()->instanceIcon().isEmpty());
    EXPECT_EQ(target->movieList().last()->sortOrder(), 2);
    EXPECT_EQ(b->iCount(), 1);
    EXPECT_EQ(source->movieList().size(), 3);

    // Moving takes b out of the source and renumbers what is left as 1 and 2. Its count falls from
    // 1 to 0, while the third playlist still holds the very same record.
    interaction.alertAnswers.enqueue(1);
    dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({1}), 1, true, Qt::NoModifier);
    EXPECT_EQ(names(source->movieList()), QStringList({"a.mov", "c.mov"}));
    EXPECT_EQ(sortOrders(source), QList<qint64>({1, 2}));
    EXPECT_EQ(b->iCount(), 0);
    EXPECT_EQ(third->movieList(), QList<MoviePtr> {b});

    interaction.alertAnswers.enqueue(2);
    EXPECT_FALSE(dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({0}), 1, true, Qt::NoModifier));
    // The three are t.mov, the copy and the moved item; the cancelled drop added none.
    EXPECT_EQ(target->movieList().size(), 3);

    MoviePtr a = source->movieList().first();
    // The Alt key turns the drop into an instance, with its own question. No answer is queued this
    // time, and the drop still goes through as Instance.
    EXPECT_TRUE(dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({0}), 2, true, Qt::AltModifier));
    EXPECT_EQ(interaction.alerts.last().message, "Instance items to \"third\"?");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList({"Instance", "Cancel"}));
    // The identical record now stands in both playlists, unlike after a copy, so its count rises
    // to 1 and it gets the instance icon.
    EXPECT_EQ(third->movieList().last(), a);
    EXPECT_EQ(a->iCount(), 1);
    EXPECT_EQ(a->instanceIcon(), Movie::instanceIconImage);
}

TEST_F(DragAndDropTest, DroppedRowsMeanTheFilteredListShownAtDragTime)
{
    PlaylistPtr source = addPlaylist("source", {"a_x.mov", "b.mov", "c_x.mov"});
    PlaylistPtr target = addPlaylist("target");
    controller->session().playlistArrayController().setSelectionIndex(0);
    controller->window()->movielistSearchField()->setText("_x");
    ASSERT_EQ(shownNames(), QStringList({"a_x.mov", "c_x.mov"}));
    // Row 1 is c_x.mov in the filtered list but b.mov in the stored one, so using the stored index
    // would copy the wrong item.
    dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({1}), 1, true, Qt::NoModifier);
    EXPECT_EQ(names(target->movieList()), QStringList {"c_x.mov"});
    // The drop must leave the source playlist's filter as it was, both the text in the field and
    // the items shown.
    EXPECT_EQ(controller->window()->movielistSearchField()->text(), "_x");
    EXPECT_EQ(shownNames(), QStringList({"a_x.mov", "c_x.mov"}));
}

TEST_F(DragAndDropTest, RefusedItemDrops)
{
    PlaylistPtr source = addPlaylist("source", {"a.mov"});
    addDivider();
    controller->session().playlistArrayController().setSelectionIndex(0);
    // The drop counts as accepted although nothing is added; this differs from the refusals below,
    // which return false.
    EXPECT_TRUE(dnd().tableAcceptDrop(Target::PlaylistTable, movieRows({0}), 1, true, Qt::NoModifier));
    EXPECT_TRUE(interaction.alerts.isEmpty()) << "a divider row takes nothing and asks nothing";
    EXPECT_TRUE(controller->session().playlists().at(1)->movieList().isEmpty());

    addPlaylist("other", {"b.mov"});
    // Two playlists are selected at once, skipping the divider at index 1, so it is unclear whose
    // rows are being dragged.
    controller->session().playlistArrayController().setSelectionIndexes({0, 2});
    // The main message is the same for the three targets, but the advice and the button text
    // differ.
    const struct {
        Target target;
        const char* informative;
        const char* button;
    } cases[] = {
        {Target::PlaylistTable, "Select only one playlist and try again", "Sorry guv - won't do it again"},
        {Target::ItemTable, "Select one and try again", "Okay"},
        {Target::Tiles, "Select only one and try again", "Okay"},
    };
    for (const auto& c : cases) {
        // Tiles have their own entry point. Of the two tables, the playlist table gets a drop onto
        // a row and the item table one between rows, the positions each accepts for items.
        const bool accepted = c.target == Target::Tiles
            ? dnd().collectionAcceptDrop(movieRows({0}), 0)
            : dnd().tableAcceptDrop(c.target, movieRows({0}), 2, c.target == Target::PlaylistTable, Qt::NoModifier);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(interaction.alerts.last().message, "Too many playlists selected");
        EXPECT_EQ(interaction.alerts.last().informativeText, c.informative);
        EXPECT_EQ(interaction.alerts.last().buttons, QStringList {c.button});
    }
    EXPECT_EQ(source->movieList().size(), 1);
}

TEST_F(DragAndDropTest, FilesOnThePlaylistTableMakePlaylists)
{
    makeFile("Day1/a.mov");
    makeFile("Day1/b.mov");
    // A folder becomes a playlist with its name, the loose media files share one untitled
    // playlist, and the text file is left out.
    EXPECT_TRUE(dnd().tableAcceptDrop(
        Target::PlaylistTable, files({path("Day1"), makeFile("loose1.mov"), makeFile("loose2.mov"), makeFile("x.txt")}),
        0, false, Qt::NoModifier));
    EXPECT_EQ(playlistNames(), QStringList({"Day1", "Untitled Playlist"}));
    EXPECT_EQ(names(controller->session().playlists().last()->movieList()), QStringList({"loose1.mov", "loose2.mov"}));
    // The busy state has to be left again on each path, including the refused drop further down; a
    // nonzero depth would mean an unbalanced begin and end.
    EXPECT_EQ(interaction.busyDepth, 0);
    EXPECT_GE(interaction.frontRequests, 1);
    EXPECT_FALSE(controller->session().sessionIsModified());

    // With no usable file in the drop, it is refused and no empty playlist is left behind.
    EXPECT_FALSE(dnd().tableAcceptDrop(Target::PlaylistTable, files({makeFile("only.txt")}), 0, false, Qt::NoModifier));
    EXPECT_EQ(controller->session().playlists().size(), 2);
    EXPECT_EQ(interaction.busyDepth, 0);
}

TEST_F(DragAndDropTest, FilesOnTheItemsGoToTheSelectedPlaylistOrANewOne)
{
    makeFile("Reel2/a.mov");
    for (Target target : {Target::ItemTable, Target::Tiles}) {
        // Each target starts without playlists, so the drop itself has to create one. The modified
        // mark is cleared afterwards so that the later check shows what the drop did.
        controller->session().playlistArrayController().removeObjects(controller->session().playlists());
        controller->session().setSessionIsModified(false);
        const DragAndDrop::Payload payload = files({path("Reel2"), makeFile("b.mov")});
        if (target == Target::Tiles)
            EXPECT_TRUE(dnd().collectionAcceptDrop(payload, 0));
        else
            EXPECT_TRUE(dnd().tableAcceptDrop(target, payload, 0, false, Qt::NoModifier));
        // Here the loose file joins the folder's playlist, unlike on the playlist table, where
        // folder and loose files end up in separate playlists.
        EXPECT_EQ(playlistNames(), QStringList {"Reel2"});
        EXPECT_EQ(shownNames(), QStringList({"a.mov", "b.mov"}));
        EXPECT_TRUE(controller->session().sessionIsModified());
        EXPECT_EQ(controller->session().movieArrayController().selectionIndexes(), QList<int> {0});
    }

    // A divider cannot hold items, so the file gets a new playlist after it; with no folder in the
    // drop, that playlist is untitled.
    addDivider();
    dnd().tableAcceptDrop(Target::ItemTable, files({makeFile("c.mov")}), 0, false, Qt::NoModifier);
    EXPECT_EQ(playlistNames(), QStringList({"Reel2", "==================", "Untitled Playlist"}));
}

TEST_F(DragAndDropTest, DroppedSessionFilesAreImported)
{
    // Writes a session file holding one empty playlist of the given name and returns its path, so
    // each import can be recognised by that name.
    auto session = [this](const QString& name, const QString& playlist) {
        PlaylistPtr p = Playlist::create();
        p->setName(playlist);
        SessionFile::writeSession(path(name), {p}, nullptr);
        return path(name);
    };
    addPlaylist("Mine");
    dnd().tableAcceptDrop(Target::PlaylistTable, files({session("one.trs", "One"), session("two.trs", "Two")}), 0,
                          false, Qt::NoModifier);
    EXPECT_TRUE(interaction.alerts.isEmpty()) << "several sessions are added without the question";
    EXPECT_EQ(playlistNames(), QStringList({"Mine", "One", "Two"}));
    // The question is held back just for the length of the import; left on, the flag would silence
    // the question in the next part of this test.
    EXPECT_FALSE(controller->sessionLifecycle().suppressMultipleSessionImportDialog());

    // Answer 1 keeps the current playlists and adds the imported one to them.
    interaction.alertAnswers.enqueue(1);
    dnd().collectionAcceptDrop(files({session("three.trs", "Three"), session("four.trs", "Four")}), 0);
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Replace Current Session?"});
    EXPECT_EQ(playlistNames(), QStringList({"Mine", "One", "Two", "Three"})) << "the tiles take the first file only";
}

// Adds nothing to the fixture; it gives the drops that pass through the models and MIME data a
// suite of their own.
class ViewDropTest : public DragAndDropTest {};

TEST_F(ViewDropTest, OwnDragsTravelAsArchivedRowsThroughTheModels)
{
    addPlaylist("reel", {"0.mov", "1.mov", "2.mov"});
    MainWindowViews& views = controller->views();
    auto& model = views.movieModel();
    // A selection arrives as cells, unsorted and with several from one row. Rows 2, 0 and 2 must
    // come out as the set {0, 2}. The caller owns the returned data.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(2, 1), model.index(0, 1), model.index(2, 3)}));
    ASSERT_TRUE(data->hasFormat(DragAndDrop::movieRowsType));
    const auto rows = DragAndDrop::unarchivedRows(data->data(DragAndDrop::movieRowsType));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->indexes(), QList<quint64>({0, 2}));

    EXPECT_FALSE(model.flags(model.index(1, 0)) & Qt::ItemIsDropEnabled) << "item rows take drops only between them";
    EXPECT_TRUE(views.playlistModel().flags(views.playlistModel().index(0, 0)) & Qt::ItemIsDropEnabled);
    // In Qt's model calls, a row of 0 without a parent is the gap above the first row, while -1
    // with a valid parent is a drop onto that parent. Items are accepted just in the second form.
    EXPECT_FALSE(views.playlistModel().canDropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_TRUE(views.playlistModel().canDropMimeData(data.get(), Qt::CopyAction, -1, -1,
                                                      views.playlistModel().index(0, 0)));

    // Rows 0 and 2 go to the gap at the end, leaving 1, 0, 2. The model answers at once, but the
    // list changes when the event loop runs, so the order is checked before and after
    // processEvents.
    EXPECT_TRUE(model.dropMimeData(data.get(), Qt::CopyAction, 3, 0, QModelIndex()));
    EXPECT_EQ(shownNames(), QStringList({"0.mov", "1.mov", "2.mov"})) << "performed on the next turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(shownNames(), QStringList({"1.mov", "0.mov", "2.mov"}));

    std::unique_ptr<QMimeData> playlistDrag(views.playlistModel().mimeData({views.playlistModel().index(0, 0)}));
    EXPECT_TRUE(playlistDrag->hasFormat(DragAndDrop::playlistRowsType));
    // Playlist rows have no meaning among items, so the item model turns that drag away.
    EXPECT_FALSE(model.canDropMimeData(playlistDrag.get(), Qt::CopyAction, 0, 0, QModelIndex()));
}

TEST_F(ViewDropTest, FileManagerUrisDropOnThePlaylistTable)
{
    makeFile("Dailies/clip.mov");
    QMimeData data;
    // Of the two addresses only the local one can become a playlist; the remote one is passed over
    // without spoiling the drop.
    data.setUrls({QUrl::fromLocalFile(path("Dailies")), QUrl("https://example.com/remote.mov")});
    auto& model = controller->views().playlistModel();
    // An invalid index means the pointer is over no row, as in the empty area below the list.
    const QModelIndex onRow;
    EXPECT_TRUE(model.canDropMimeData(&data, Qt::CopyAction, -1, -1, onRow));
    // performDrop works immediately, so no turn of the event loop is needed before the checks.
    EXPECT_TRUE(model.performDrop(data, -1, onRow, Qt::NoModifier));
    EXPECT_EQ(playlistNames(), QStringList {"Dailies"});
    EXPECT_EQ(shownNames(), QStringList {"clip.mov"});

    QMimeData junk;
    // The type is right but the bytes do not decode. The target is a real playlist row, which
    // would accept valid item rows, so the refusal comes from the content.
    junk.setData(DragAndDrop::movieRowsType, "not an archive");
    EXPECT_FALSE(model.canDropMimeData(&junk, Qt::CopyAction, -1, -1, model.index(0, 0)));
}

TEST_F(DragAndDropTest, DroppedMovieBundlesAddTheirItemAndTheRestIsAdded)
{
    const PlaylistPtr reel = addPlaylist("Reel");
    // Files dropped on the items go to the selected playlist, so this one has to be selected
    // first.
    controller->session().playlistArrayController().setSelectedObjects({reel});
    MoviePtr original = Movie::initWithString(makeFile("media/shot.mov", 64));
    original->setNotes(RichText("reviewed"));
    // A movie bundle is a folder with the media file and a data.trs that describes it.
    const QString bundle = path("shot.trm");
    QDir().mkpath(bundle);
    ASSERT_TRUE(QFile::copy(original->filepathString(), bundle + "/shot.mov"));
    // The record is written while the original still points at the media folder, so its path has
    // to be redirected to the copy when the bundle is dropped.
    ASSERT_TRUE(SessionFile::writeMovieBundleData(bundle + "/data.trs", original, nullptr));

    dnd().tableAcceptDrop(Target::ItemTable, files({bundle, makeFile("other.mov")}), 0, false, Qt::NoModifier);
    QStringList names;
    for (const MoviePtr& movie : reel->movieList())
        names << movie->filenameString();
    EXPECT_EQ(names, QStringList({"shot.mov", "other.mov"}));
    // The notes show that the item was read from the bundle's data and not made afresh from the
    // media file.
    EXPECT_EQ(reel->movieList().first()->notes().text(), "reviewed");
    EXPECT_EQ(reel->movieList().first()->filepathString(), bundle + "/shot.mov");
}
