/*
 * Checks how the main window's views follow the session: playlist name colours, drop hints, the
 * pane divider, the list and tiles tabs, and the tiles themselves. The tests change the session,
 * its array controllers or the settings, then read the result back from widgets and models. Real
 * mouse and key events are used where the handling of input is the point, and those tests show the
 * window first.
 */
#include "support/MainWindowFixture.h"

#include "app/MainWindow.h"
#include "app/MainWindowViews.h"
#include "library/TRCollectionView.h"
#include "platform/settings/Settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

class MainWindowViewsTest : public MainWindowFixture {
protected:
    MainWindow* window() const { return controller->window(); }
    // In the order left, right, right tiles. isHidden() reads each label's own flag, so this works
    // although the window is never shown in the test that uses it.
    QList<bool> hints() const
    {
        return {!window()->dropTextLeft()->isHidden(), !window()->dropTextRight()->isHidden(),
                !window()->dropTextRightTiles()->isHidden()};
    }
};

TEST_F(MainWindowViewsTest, PlaylistNamesAreColouredByMissingMedia)
{
    auto& model = controller->views().playlistModel();
    // An invalid QColor() stands for no colour of its own: it is also what an empty QVariant
    // converts to. The divider is given AllMissing to prove that its grey wins over the red.
    const struct {
        bool divider;
        qint64 status;
        QColor name;
    } cases[] = {
        {false, Playlist::AllFound, QColor()},
        {false, Playlist::SomeMissing, QColor(255, 165, 0)},
        {false, Playlist::AllMissing, QColor(Qt::red)},
        {true, Playlist::AllMissing, QColor(Qt::gray)},
    };
    for (const auto& c : cases) {
        PlaylistPtr playlist = c.divider ? addDivider() : addPlaylist("p");
        playlist->setStatus(c.status);
        // The playlist just added is the last row.
        const int row = static_cast<int>(controller->session().playlists().size()) - 1;
        const QVariant colour = model.data(model.index(row, MainWindowViews::playlistNameColumn), Qt::ForegroundRole);
        EXPECT_EQ(colour.value<QColor>(), c.name) << c.status << c.divider;
        // The second column ignores the status: it stays uncoloured for missing media and is grey
        // only for a divider.
        const QVariant count = model.data(model.index(row, 1), Qt::ForegroundRole);
        EXPECT_EQ(count.value<QColor>(), c.divider ? QColor(Qt::gray) : QColor());
    }
}

TEST_F(MainWindowViewsTest, DropHintsFollowTheSession)
{
    Settings::showDropText.set(true);
    controller->views().displayDropText();
    // With no playlist at all, both sides invite a drop.
    EXPECT_EQ(hints(), QList<bool>({true, true, true}));
    addPlaylist("empty");
    // One playlist is enough to clear the left hint; the right ones stay because that playlist is
    // empty.
    EXPECT_EQ(hints(), QList<bool>({false, true, true}));
    addDivider();
    // Row 1 is the divider, which cannot take items, so no hint may show.
    controller->session().playlistArrayController().setSelectionIndex(1);
    EXPECT_EQ(hints(), QList<bool>({false, false, false}));
    controller->session().playlistArrayController().setSelectionIndex(0);
    EXPECT_EQ(hints(), QList<bool>({false, true, true}));
    addPlaylist("full", {"a.mov"});
    EXPECT_EQ(hints(), QList<bool>({false, false, false}));

    Settings::showDropText.set(false);
    controller->session().playlistArrayController().removeObjects(controller->session().playlists());
    controller->views().displayDropText();
    // The session is empty again, which gave three hints at the start, so only the setting can be
    // hiding them now.
    EXPECT_EQ(hints(), QList<bool>({false, false, false}));
}

TEST_F(MainWindowViewsTest, PaneDividerStaysBetweenItsLimitsAndOnlyTheItemPaneGrows)
{
    // The splitter has real sizes only after the window has been laid out on screen.
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    window()->resize(1000, 600);
    QCoreApplication::processEvents();
    QSplitter* split = window()->playlistSplitView();
    QSplitterHandle* handle = split->handle(1);
    // Pairs of the width asked for and the width reached: 200 is raised to 250, 500 is held at
    // 410, and 300 lies between the limits and is kept.
    for (const auto& [wanted, expected] : {std::pair {200, 250}, {500, 410}, {300, 300}}) {
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(wanted - split->sizes().first(), 0));
        // The offset is worked out afresh because positions are relative to the handle, which the
        // move has shifted. Asking for 200 leaves the pane at 250, so the release is 50 to the
        // left and asks for 200 again.
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(wanted - split->sizes().first(), 0));
        EXPECT_EQ(split->sizes().first(), expected) << wanted;
        EXPECT_EQ(MainWindowViews::constrainSplitPosition(wanted), expected);
    }
    // The last drag left the first pane at 300. Widening the window by 100 must leave it there and
    // give all 100 to the item pane.
    const QList<int> before = split->sizes();
    window()->resize(1100, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(split->sizes().first(), before.first());
    EXPECT_EQ(split->sizes().last(), before.last() + 100);
}

TEST_F(MainWindowViewsTest, TabChoiceIsRememberedAndTilesShareTheSelection)
{
    addPlaylist("reel", {"a.mov", "b.mov", "c.mov"});
    controller->session().movieArrayController().setSelectionIndex(2);
    controller->views().switchTabToTiles(Sender::none());
    EXPECT_EQ(window()->tabView()->currentIndex(), 1);
    EXPECT_TRUE(window()->iconButton()->isChecked());
    EXPECT_FALSE(window()->listButton()->isChecked());
    // isVisibleTo() tells whether the box would show if the window did; the window is not shown in
    // this test.
    EXPECT_TRUE(window()->itemInfoBox()->isVisibleTo(window()));
    EXPECT_EQ(Settings::initialTabItem.value(), 1);
    // Row 2 was selected through the controller before the switch, so the tiles must pick up that
    // selection and not start with their own.
    const QModelIndexList tiles = window()->mediaCollectionView()->selectionModel()->selectedIndexes();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first().row(), 2);

    // A second controller stands for the next start and has only the stored setting to tell it
    // which tab to open.
    PlaylistController next(interaction);
    next.awakeFromNib();
    EXPECT_EQ(next.window()->tabView()->currentIndex(), 1);
    next.views().switchTabToList(Sender::none());
    EXPECT_EQ(Settings::initialTabItem.value(), 0);
    EXPECT_FALSE(next.window()->itemInfoBox()->isVisibleTo(next.window()));
}

TEST_F(MainWindowViewsTest, TileKeysDeleteWithTheQuestionAndStep)
{
    addPlaylist("reel", {"a.mov", "b.mov", "c.mov", "d.mov"});
    TRCollectionView* tiles = window()->mediaCollectionView();
    controller->views().switchTabToTiles(Sender::none());
    window()->show();
    controller->session().movieArrayController().setSelectionIndexes({1, 2});
    QTest::keyClick(tiles, Qt::Key_Backspace);
    EXPECT_EQ(interaction.alertMessages(), QStringList {"Remove Selected Movies?"});
    EXPECT_EQ(shownNames(), QStringList({"a.mov", "d.mov"}));
    // Rows 1 and 2 are gone, so d.mov has moved up to row 1 and takes the selection.
    EXPECT_EQ(controller->session().movieArrayController().selectionIndexes(), QList<int> {1});

    QTest::keyClick(tiles, Qt::Key_Left);
    EXPECT_EQ(controller->session().movieArrayController().selectionIndex(), 0);
    // Already at the first tile: the step must neither wrap round nor clear the selection.
    QTest::keyClick(tiles, Qt::Key_Left);
    EXPECT_EQ(controller->session().movieArrayController().selectionIndex(), 0);
    QTest::keyClick(tiles, Qt::Key_Right);
    // With two tiles left, the first press goes from 0 to 1 and the second has nowhere to go.
    QTest::keyClick(tiles, Qt::Key_Right);
    EXPECT_EQ(controller->session().movieArrayController().selectionIndex(), 1);
}

TEST_F(MainWindowViewsTest, TilesShowThumbnailsWithinTheTileAndTheStatusText)
{
    PlaylistPtr reel = addPlaylist("reel", {"a.mov"});
    MoviePtr movie = reel->movieList().first();
    // Far larger than a tile, so the model has to scale it down to pass the size checks.
    QImage big(400, 300, QImage::Format_RGB32);
    big.fill(Qt::green);
    movie->setThumbnail(big);
    movie->setCreatingThumbnailText(Movie::fileNotFoundText);
    auto& tiles = controller->views().tileModel();
    const QPixmap picture = tiles.data(tiles.index(0, 0), Qt::DecorationRole).value<QPixmap>();
    EXPECT_LE(picture.width(), TRCollectionView::thumbnailSize.width());
    EXPECT_LE(picture.height(), TRCollectionView::thumbnailSize.height());
    EXPECT_TRUE(tiles.data(tiles.index(0, 0), Qt::DisplayRole).toString().contains("File Not    Found"));
    EXPECT_EQ(window()->mediaCollectionView()->gridSize(), QSize(150, 100));
}
