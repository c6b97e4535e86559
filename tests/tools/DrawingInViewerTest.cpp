/*
 * Tests drawing end to end in a real viewer window: key events go to the viewer's key handling,
 * mouse events to the picture view, and results are checked in the bookmark store, the panel's
 * controls, the saved settings and the rendered pixels. The set-up opens a movie and seeks to
 * frame 30, so new strokes belong to that frame. The panel and a tool have to be switched on
 * before the mouse draws.
 */
#include "model/DrawingDictionary.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "viewer/DrawingToolsWindow.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerFixture.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

// Drawing in the open viewer (96 x 54 pictures in an 800 x 450 picture area,
// drawn by the software compositor): keys, the mouse on the picture and the panel.
class DrawingInViewerTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(1));
        open();
        seek(30);
        viewer().bookmarks().loadActiveBookmarks();
    }
    MoviePlayerWindow& window() { return *viewer().window(); }
    TRPlayerView& picture() { return *window().playerView(); }
    // Hands the event straight to the key handler, so keyboard focus plays no part, and returns
    // whether the key was taken.
    bool key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
        return viewer().keys().keyDown(&event);
    }
    // A move event names no button of its own; the buttons argument tells which are held. A
    // release therefore passes none, as the button is already up.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, picture().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture(), &event);
    }
    // The single move goes to the midpoint, so one drag yields a stroke of three points.
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QList<BookmarkPtr> store() { return viewer().state().mCurrentMovie()->bookmarkStore(); }
};

TEST_F(DrawingInViewerTest, AStrokeDrawnWithTheMouseIsStoredShownAndUndone)
{
    // The pixel positions and the scale used below hold only for this picture size.
    ASSERT_EQ(picture().size(), QSize(800, 450));
    EXPECT_TRUE(key(Qt::Key_D));
    EXPECT_TRUE(window().drawingWindow()->isVisible());
    EXPECT_TRUE(key(Qt::Key_T));
    EXPECT_TRUE(window().drawingWindow()->brushToolButton()->isChecked());
    EXPECT_EQ(picture().cursor().shape(), Qt::CrossCursor);

    drag({100, 100}, {300, 100});
    ASSERT_EQ(store().size(), 1);
    EXPECT_EQ(store().first()->firstFrame(), 30);
    const QList<Stroke> stored = DrawingDictionary::strokes(store().first()->drawings());
    ASSERT_EQ(stored.size(), 1);
    // 96 movie pixels over 800 points, a single-precision 0.12; y counted up from the picture's foot.
    const QList<QPointF> expected = {{12, 42}, {24, 42}, {36, 42}};
    // The scale is 96 / 800 = 0.12, so x positions 100, 200 and 300 become 12, 24 and 36. The
    // height 100 from the top is 350 from the foot, and 350 * 0.12 = 42.
    ASSERT_EQ(stored.first().points.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // A small tolerance is needed because the single-precision scale is not exactly 0.12.
        EXPECT_NEAR(stored.first().points.at(i).x(), expected.at(i).x(), 1e-5);
        EXPECT_NEAR(stored.first().points.at(i).y(), expected.at(i).y(), 1e-5);
    }
    // This point is the middle of the stroke, so it shows the yellow of the brush.
    EXPECT_EQ(picture().render().pixel(200, 100), qRgb(255, 255, 0));

    EXPECT_TRUE(key(Qt::Key_Z, Qt::ControlModifier));
    // Undo takes the stroke away but leaves the bookmark in the store, which is why first() is
    // still valid here.
    EXPECT_FALSE(store().first()->hasDrawings());
    EXPECT_NE(picture().render().pixel(200, 100), qRgb(255, 255, 0));
}

TEST_F(DrawingInViewerTest, TheBracketKeysAndThePanelShowTheSameWidth)
{
    EXPECT_FALSE(key(Qt::Key_BracketRight)) << "nobody's key while the panel is hidden";
    key(Qt::Key_D);
    key(Qt::Key_T);
    EXPECT_TRUE(key(Qt::Key_BracketRight));
    EXPECT_EQ(viewer().drawingTools().currentWidth(), 11.0f);
    EXPECT_EQ(window().drawingWindow()->widthControl()->value(), 11.0);
    EXPECT_EQ(Settings::brushWidth.value(), 11.0f);

    // The width also travels the other way, from the panel's control to the tools.
    window().drawingWindow()->widthControl()->setValue(24.5);
    EXPECT_EQ(viewer().drawingTools().currentWidth(), 24.5f);
    window().drawingWindow()->eraserToolButton()->click();
    EXPECT_TRUE(viewer().drawingTools().eraserToolOn());
    // The eraser has a width of its own: choosing it shows 40 and not the 24.5 just set for the
    // brush.
    EXPECT_EQ(window().drawingWindow()->widthControl()->value(), 40.0);
}

TEST_F(DrawingInViewerTest, ThePanelAndTheBrushColourOutliveTheWindow)
{
    // Set before the panel opens, so that closing the viewer keeps the panel's restore setting at
    // 1 and the next open() shows it again.
    Settings::restorePreviousWindows.set(true);
    key(Qt::Key_D);
    viewer().drawingTools().setBrushColour(Qt::green);
    viewer().windowBehaviour().closeViewer();
    EXPECT_EQ(Settings::brushColour.value(), QColor(Qt::green));
    EXPECT_EQ(Settings::restoreDrawingWindow.value(), 1);

    open();
    ASSERT_TRUE(viewer().window());
    EXPECT_TRUE(window().drawingWindow()->isVisible());
    // The panel and the colour come back, but the brush itself is off and has to be chosen again.
    EXPECT_FALSE(window().drawingWindow()->brushToolButton()->isChecked());
    EXPECT_EQ(viewer().drawingTools().brushColour(), QColor(Qt::green));

    // Full screen closes the panel through its toggle.
    viewer().windowBehaviour().goFullScreen(Sender::none());
    // Unlike closing the viewer, going full screen counts as closing the panel, so the restore
    // setting drops to 0.
    EXPECT_FALSE(window().drawingWindow()->isVisible());
    EXPECT_EQ(Settings::restoreDrawingWindow.value(), 0);
}
