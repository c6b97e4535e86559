/*
 * Drives the picture tools of an open viewer with keys, mouse events, menu items and panel
 * controls, then checks rendered pixels, the view frame and stored values. A test calls openOn
 * first, which opens a playlist, goes to frame 10 and requires the 800 x 450 area that the tests'
 * pixel positions are worked out for. The input helpers deliver their events at once, so a result
 * can be read on the next line. Mask and mirror choices are held in Settings, while the grade and
 * the strokes belong to the current item.
 */
#include "model/DrawingDictionary.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingTools.h"
#include "tools/PictureFraming.h"
#include "viewer/GradingWindow.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerControlsStrip.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerFixture.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerMenus.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

// The grade, mask, zoom, pan and mirrors in the open viewer: 16:9 pictures
// in an 800 x 450 picture area, drawn by the software compositor.
class PictureToolsInViewerTest : public ViewerFixture {
protected:
    void openOn(const QStringList& files)
    {
        addPlaylist(files);
        open();
        showFrame(10);
        ASSERT_EQ(picture().size(), QSize(800, 450));
    }
    // The frame reaches the picture on the main thread.
    void showFrame(qint64 frameNumber)
    {
        seek(frameNumber);
        QCoreApplication::processEvents();
        viewer().bookmarks().loadActiveBookmarks();
    }
    MoviePlayerWindow& window() { return *viewer().window(); }
    TRPlayerView& picture() { return *window().playerView(); }
    bool key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
        return viewer().keys().keyDown(&event);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // A move names no changed button and reports the held one in `buttons`; a release names
        // the left button but no longer counts it as held, as Qt itself does.
        QMouseEvent event(type, at, picture().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture(), &event);
    }
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The halfway move gives the view a step during the drag: from 100 to 300 it gets 200,
        // then 300.
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void choose(const QString& menuTitle, const QString& item)
    {
        QMenu* menu = window().menus().menu(menuTitle);
        ASSERT_TRUE(menu);
        // The menu is not opened on screen, so the signal is sent by hand to let it bring its
        // titles up to date, for instance from Show Mask to Hide Mask.
        emit menu->aboutToShow();
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->text() == item) {
                action->trigger();
                return;
            }
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    if (inner->text() == item) {
                        inner->trigger();
                        return;
                    }
        }
        FAIL() << "no item " << item.toStdString();
    }
    QStringList menuTitles(const QString& menuTitle)
    {
        QMenu* menu = window().menus().menu(menuTitle);
        emit menu->aboutToShow();
        QStringList titles;
        for (QAction* action : menu->actions())
            titles << action->text();
        return titles;
    }
};

TEST_F(PictureToolsInViewerTest, TheGradeShowsInTheRenderedPictureAndTheBypassKeyTakesItOff)
{
    openOn({GeneratedMedia::path(Kind::H264BFrames)});
    const QImage ungraded = picture().render();

    EXPECT_TRUE(key(Qt::Key_C));
    GradingWindow& panel = *window().gradingWindow();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(window().findChild<ViewerControlsStrip*>()->gradeButton()->isChecked());
    panel.valueField(GradeValues::Value::Exposure)->setValue(1.0);
    EXPECT_EQ(viewer().state().mCurrentMovie()->exposure(), 1.0);
    EXPECT_EQ(panel.valueSlider(GradeValues::Value::Exposure)->value(), 100);

    const QImage graded = picture().render();
    const QImage expected = PictureGrade::fromValues(1, 1, 1, 1, 0, 1, 1, 1).applied(ungraded);
    for (const QPoint at : {QPoint(100, 100), QPoint(400, 225), QPoint(700, 400)}) {
        const QRgb got = graded.pixel(at);
        const QRgb want = expected.pixel(at);
        // One level of difference per channel is allowed, since the two ways of computing the
        // grade may round differently.
        EXPECT_NEAR(qRed(got), qRed(want), 1) << at.x();
        EXPECT_NEAR(qGreen(got), qGreen(want), 1) << at.x();
        EXPECT_NEAR(qBlue(got), qBlue(want), 1) << at.x();
    }
    EXPECT_NE(graded, ungraded);

    EXPECT_TRUE(key(Qt::Key_A));
    EXPECT_EQ(picture().render(), ungraded) << "bypassed";
    EXPECT_TRUE(panel.bypassButton()->isChecked());
    // The button works the same switch as the A key, so the click undoes the key press and the
    // graded picture must return pixel for pixel.
    panel.bypassButton()->click();
    EXPECT_EQ(picture().render(), graded);

    // The item keeps its grade when it is shown again.
    viewer().windowBehaviour().closeViewer();
    open();
    showFrame(10);
    EXPECT_EQ(window().playerView()->render(), graded);
    EXPECT_EQ(Settings::restoreGradingWindow.value(), 1);
}

TEST_F(PictureToolsInViewerTest, ThePictureMenuMasksZoomsAndMirrors)
{
    // The same file twice gives a second item to move on to at the end of the test.
    openOn({GeneratedMedia::path(Kind::H264BFrames), GeneratedMedia::path(Kind::H264BFrames)});
    // Full opacity makes the bars pure black, so their pixels can be compared exactly.
    Settings::movieMaskOpacity.set(1.0f);
    const QImage before = picture().render();
    EXPECT_TRUE(menuTitles("Picture").contains("Show Mask"));
    choose("Picture", "Show Mask");
    EXPECT_TRUE(menuTitles("Picture").contains("Hide Mask"));
    // 800 / 2.35 = 340 rows unmasked, 55 masked above and below.
    const QImage masked = picture().render();
    // The top bar is rows 0 to 54 and the bottom bar rows 395 to 449, so the four checks sit on
    // either side of both edges.
    EXPECT_EQ(masked.pixel(400, 54), qRgb(0, 0, 0));
    EXPECT_EQ(masked.pixel(400, 55), before.pixel(400, 55));
    EXPECT_EQ(masked.pixel(400, 395), qRgb(0, 0, 0));
    EXPECT_EQ(masked.pixel(400, 394), before.pixel(400, 394));
    choose("Picture", "2.39");
    EXPECT_EQ(Settings::movieMaskRatio.value(), 2.39);

    EXPECT_TRUE(key(Qt::Key_Equal, Qt::ControlModifier));
    EXPECT_TRUE(key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier));
    // Two zoom steps of 1.2 about the centre: 800 x 1.44 = 1152 and 450 x 1.44 = 648, with the
    // origin at (800 - 1152) / 2 = -176 and (450 - 648) / 2 = -99.
    EXPECT_EQ(picture().movieViewFrame(), QRectF(-176, -99, 1152, 648));
    EXPECT_EQ(picture().cursor().shape(), Qt::OpenHandCursor);
    // The zoomed picture reaches above row 0, so this pixel is black only if the bar stays fixed
    // to the area.
    EXPECT_EQ(picture().render().pixel(400, 2), qRgb(0, 0, 0)) << "zoom leaves the bars where they are";

    // A drag in scroll mode pans; with a mirror on it does not.
    drag({300, 300}, {350, 320});
    // The pan adds the drag's (50, 20) to the origin: -176 + 50 = -126 and -99 + 20 = -79.
    EXPECT_EQ(picture().movieViewFrame(), QRectF(-126, -79, 1152, 648));
    EXPECT_TRUE(key(Qt::Key_X));
    EXPECT_TRUE(Settings::mirrorY.value());
    EXPECT_TRUE(picture().placement().mirrorY());
    drag({300, 300}, {350, 320});
    EXPECT_EQ(picture().movieViewFrame(), QRectF(-126, -79, 1152, 648));
    choose("Picture", "Flop Display");
    EXPECT_FALSE(Settings::mirrorY.value());

    choose("Picture", "1:1 Pixels (Actual Size)");
    EXPECT_EQ(picture().movieViewFrame().size(), QSizeF(128, 72));
    EXPECT_TRUE(key(Qt::Key_0, Qt::ControlModifier));
    EXPECT_EQ(picture().movieViewFrame(), QRectF(0, 0, 800, 450));
    EXPECT_EQ(viewer().drawingTools().interactiveMode(), InteractiveMode::Off);

    // Showing another item fits its picture again.
    key(Qt::Key_Minus, Qt::ControlModifier);
    // The zoom out just before makes the frame differ from the fitted one, so the next check
    // passes only if the change of item fits the picture.
    viewer().loader().displayNextMovie(Sender::none());
    EXPECT_EQ(picture().movieViewFrame(), QRectF(0, 0, 800, 450));
}

TEST_F(PictureToolsInViewerTest, AStrokeDrawnMirroredIsStoredUnmirroredAndShowsWhereItWasDrawn)
{
    openOn(numbered(1));
    EXPECT_TRUE(key(Qt::Key_X));
    // After these two keys a drag draws a stroke, and the stroke makes the bookmark that holds it.
    key(Qt::Key_D);
    key(Qt::Key_T);
    drag({100, 100}, {300, 100});
    const QList<BookmarkPtr> store = viewer().state().mCurrentMovie()->bookmarkStore();
    ASSERT_EQ(store.size(), 1);
    const QList<Stroke> strokes = DrawingDictionary::strokes(store.first()->drawings());
    ASSERT_EQ(strokes.size(), 1);
    // 96 movie pixels over 800 points: point 100 of the flopped picture is movie pixel (800 - 100) x 0.12.
    EXPECT_NEAR(strokes.first().points.first().x(), 84, 1e-4);
    // The drag ended at point 300: (800 - 300) x 0.12 = 60, so the stored stroke runs from right
    // to left.
    EXPECT_NEAR(strokes.first().points.last().x(), 60, 1e-4);
    EXPECT_EQ(picture().render().pixel(200, 100), qRgb(255, 255, 0)) << "under the pointer while mirrored";

    EXPECT_TRUE(key(Qt::Key_X));
    const QImage unmirrored = picture().render();
    // With the mirror off, the movie pixel that was at point 200 is at 800 - 200 = 600.
    EXPECT_EQ(unmirrored.pixel(600, 100), qRgb(255, 255, 0)) << "on the same part of the picture";
    EXPECT_NE(unmirrored.pixel(200, 100), qRgb(255, 255, 0));
}

TEST_F(PictureToolsInViewerTest, SeveralItemsChosenInTheDrawerTakeAPastedGrade)
{
    openOn(numbered(3));
    viewer().state().mCurrentMovie()->setBrightness(0.2);
    viewer().colourCorrection().setGrade(Sender::none());
    viewer().colourCorrection().copyGrade();
    MediaMovie* shown = viewer().state().movie();

    auto* table = window().playlistDrawer()->findChild<QTableView*>();
    ASSERT_TRUE(table);
    // Select without a clear adds row 2 to the current row 0; row 1 stays out and shows that the
    // paste keeps to the selection.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(viewer().state().movieAC().selectionIndexes(), QList<int>({0, 2}));
    EXPECT_EQ(viewer().state().movie(), shown) << "the current item stays, not loaded again";
    viewer().colourCorrection().pasteGrade();
    const QList<MoviePtr> items = viewer().state().movieAC().arrangedObjects();
    // The pasted value has passed through a float, and 0.2f widened to double does not equal 0.2,
    // so the expected value is written the same way.
    EXPECT_EQ(items.at(2)->brightness(), double(0.2f));
    EXPECT_EQ(items.at(1)->brightness(), 0.0);
    EXPECT_EQ(items.at(2)->gradeIcon(), Movie::gradeIconImage);
}
