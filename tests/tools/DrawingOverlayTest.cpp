/*
 * Checks what a mouse stroke does from press to release: where it is stored, what the layer shows,
 * and how undo, erasing, display options and mirrors affect it. Each test starts on frame 12 with
 * the brush chosen, so a plain draw() already records. A stroke travels from the overlay into the
 * drawing dictionary of a bookmark and on to the layer, and the tests compare both ends. A
 * bookmark put straight into the store takes part only after loadActiveBookmarks() has run.
 */
#include "DrawingFixture.h"

#include "model/DrawingDictionary.h"

// Strokes drawn on the current frame of a 100-frame item, through the drawing
// overlay and the drawing tools, with the layer of a fake window.
class DrawingOverlayTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // Gives new bookmarks a known length: one made at frame 12 covers 12 to 12 + 5 - 1 = 16.
        Settings::bookmarkDuration.set(5);
        seek(12);
        bookmarks.loadActiveBookmarks();
        tools->chooseTool(DrawingTools::Tool::Brush);
    }
    BookmarkPtr bookmarkWithStroke(qint64 first, qint64 last, double x)
    {
        // Both ends are inclusive, while the second argument is a frame count: 10 to 30 gives 21
        // frames.
        const BookmarkPtr b = Bookmark::initWithFirstFrame(first, last - first + 1, 24.0f);
        b->addDrawingToBookmark(DrawingDictionary::ofStroke({{QPointF(x, 0), QPointF(x, 9)}, Stroke::Brush::Pen,
                                                              Qt::red, 4.0f, 1.0f}));
        // Goes round the overlay, so the caller has to reload the active bookmarks before the
        // stroke counts as shown.
        state.mCurrentMovie()->mutableBookmarkStore() << b;
        return b;
    }
};

TEST_F(DrawingOverlayTest, TheFirstStrokeMakesABookmarkAndTheNextOnesJoinIt)
{
    draw({{100, 100}, {150, 120}, {200, 100}});
    ASSERT_EQ(store().size(), 1);
    const BookmarkPtr made = store().first();
    EXPECT_EQ(made->firstFrame(), 12);
    EXPECT_EQ(made->lastFrame(), 16);
    EXPECT_EQ(strokeCount(made), 1);
    EXPECT_EQ(state.mCurrentMovie()->drawingIcon(), Movie::drawingIconImage);
    EXPECT_EQ(bookmarks.activeBookmarks(), QList<BookmarkPtr> {made});

    // The stroke took the tools' values.
    const QList<Stroke> strokes = DrawingDictionary::strokes(made->drawings());
    EXPECT_EQ(strokes.first(), (Stroke {{{100, 100}, {150, 120}, {200, 100}}, Stroke::Brush::Pen, QColor(255, 255, 0),
                                        10.0f, 1.0f}));

    // The toggle acts only while the tools panel is visible. Here it is hidden, so the brush stays
    // chosen and the next stroke is another pen stroke.
    tools->toggleDrawingMode(Sender::none());
    draw({{300, 300}, {400, 300}});
    EXPECT_EQ(store().size(), 1) << "no second bookmark";
    EXPECT_EQ(strokeCount(made), 2) << "the panel is hidden: T does nothing, the brush draws on";
    panel.visible = true;
    // With the panel visible the same call moves from the brush to the eraser, which brings its
    // own width of 40.
    tools->toggleDrawingMode(Sender::none());
    draw({{500, 500}, {600, 500}});
    ASSERT_EQ(strokeCount(made), 3);
    EXPECT_EQ(made->drawings().value("brushTypeArray").toList().last().toInt(), 0) << "an eraser stroke";
    EXPECT_EQ(made->drawings().value("widthArray").toList().last().toFloat(), 40.0f);
    EXPECT_EQ(strokesPosted, 3);
    // The overlay's dictionary and the layer hold the same three strokes as the bookmark, so
    // stored and shown drawings have not drifted apart.
    EXPECT_EQ(DrawingDictionary::strokeCount(overlay->currentStrokesDictionary()), 3);
    EXPECT_EQ(surface.layer.strokes().size(), 3);
}

TEST_F(DrawingOverlayTest, AStrokeGoesToTheLastActiveBookmarkAndUndoWalksBack)
{
    const BookmarkPtr a = bookmarkWithStroke(10, 30, 1);
    const BookmarkPtr b = bookmarkWithStroke(5, 40, 2);
    bookmarks.loadActiveBookmarks();
    // Both ranges contain frame 12. The later one in this list receives new strokes, here b,
    // although it starts at an earlier frame than a.
    ASSERT_EQ(bookmarks.activeBookmarks(), (QList<BookmarkPtr> {a, b}));

    draw({{100, 100}, {200, 200}});
    EXPECT_EQ(strokeCount(a), 1);
    EXPECT_EQ(strokeCount(b), 2);
    EXPECT_EQ(surface.layer.strokes().size(), 3) << "shown without a reload";

    // Starting from one stroke in a and two in b, undo takes the new stroke, then b's own, then
    // a's. The fourth call finds nothing left and must change nothing.
    const struct {
        qsizetype a, b;
    } afterEachUndo[] = {{1, 1}, {1, 0}, {0, 0}, {0, 0}};
    for (const auto& expected : afterEachUndo) {
        overlay->removeLatestStroke(Sender::none());
        EXPECT_EQ(strokeCount(a), expected.a);
        EXPECT_EQ(strokeCount(b), expected.b);
        EXPECT_EQ(surface.layer.strokes().size(), expected.a + expected.b) << "the display set follows";
    }
    EXPECT_EQ(store().size(), 2) << "the bookmarks stay";
    // The icon goes once no bookmark of the item holds a stroke, even though the bookmarks
    // themselves remain.
    EXPECT_TRUE(state.mCurrentMovie()->drawingIcon().isEmpty());
}

TEST_F(DrawingOverlayTest, AnEraserWipesEarlierStrokesOnlyOnScreen)
{
    const QList<QPointF> across = {{100, 540}, {1800, 540}};
    draw(across);
    panel.visible = true;
    tools->toggleDrawingMode(Sender::none());
    // The vertical eraser stroke crosses the horizontal pen stroke at (960, 540). The point (400,
    // 540) is well away from it and keeps the pen colour.
    draw({{960, 100}, {960, 1000}});
    EXPECT_EQ(surface.shownAt({960, 540}), QColor(Qt::gray).rgb()) << "the picture shows through";
    EXPECT_EQ(surface.shownAt({400, 540}), qRgb(255, 255, 0));

    // A second toggle returns from the eraser to the brush. Stroke order matters from here on: the
    // eraser affects what came before it, not this red stroke.
    tools->toggleDrawingMode(Sender::none());
    tools->setBrushColour(Qt::red);
    draw(across);
    EXPECT_EQ(surface.shownAt({960, 540}), qRgb(255, 0, 0)) << "a later pen stroke shows in full";

    // Stored, saved and replayed the same.
    FakeDrawingSurface replayed;
    // Rebuilds the picture from the bookmark alone on a fresh surface. Equal images show that the
    // stored order and the eraser strokes are enough to reproduce the screen.
    replayed.showStrokes(DrawingDictionary::strokes(store().first()->drawings()));
    EXPECT_EQ(replayed.render(), surface.render());
}

TEST_F(DrawingOverlayTest, HiddenDrawingsAreStillCapturedAndStored)
{
    // The tools panel is hidden in this test, so under this option the toggle turns the display
    // setting off.
    Settings::displayDrawingsOptions.set("With Drawing Tools");
    tools->toggleDisplayDrawings(Sender::none());
    ASSERT_FALSE(Settings::displayDrawings.value());
    draw({{100, 540}, {1800, 540}});
    EXPECT_FALSE(surface.visible);
    EXPECT_EQ(surface.shownAt({960, 540}), QColor(Qt::gray).rgb()) << "nothing drawn";
    ASSERT_EQ(store().size(), 1);
    EXPECT_EQ(strokeCount(store().first()), 1);
}

TEST_F(DrawingOverlayTest, PressingTheMouseStopsPlaybackAndShowsTheStroke)
{
    Settings::displayDrawingsOptions.set("Only When Paused");
    // Playing hides the drawings under this option, which makes the later change to visible the
    // work of mouseDown() alone.
    transport.playMovieForwards(Sender::none());
    ASSERT_FALSE(surface.visible);
    overlay->mouseDown({100, 100});
    EXPECT_FALSE(state.isPlaying());
    EXPECT_EQ(state.movie()->rate(), 0.0);
    EXPECT_FALSE(display.playButtonsOn);
    EXPECT_TRUE(surface.visible) << "paused now, so drawings show while drawing";
    overlay->mouseUp({100, 100});
    // A click without movement: two equal points.
    ASSERT_EQ(store().size(), 1);
    EXPECT_EQ(DrawingDictionary::strokes(store().first()->drawings()).first().points,
              (QList<QPointF> {{100, 100}, {100, 100}}));
}

TEST_F(DrawingOverlayTest, OutsideDrawModeTheMouseDrawsNothing)
{
    for (DrawingTools::Tool other : {DrawingTools::Tool::Brush, DrawingTools::Tool::Scroll}) {
        // SetUp() has already chosen the brush, and choosing the active tool again switches it
        // off. The first pass therefore tests the Off mode and the second the Scroll mode.
        tools->chooseTool(other);
        ASSERT_NE(tools->interactiveMode(), InteractiveMode::Draw);
        draw({{100, 100}, {200, 200}});
    }
    EXPECT_TRUE(store().isEmpty());
    EXPECT_EQ(strokesPosted, 0);
    EXPECT_TRUE(surface.layer.strokes().isEmpty());
}

TEST_F(DrawingOverlayTest, AMirroredStrokeIsStoredOnTheUnmirroredPicture)
{
    // Drawn near the left edge of the screen with the picture flopped ...
    surface.place(PicturePlacement({960, 540}, QRectF(0, 0, 960, 540), {1920, 1080}, false, true));
    draw({surface.placement.movieFromArea({4, 200}), surface.placement.movieFromArea({4, 300})});
    const QPointF stored = DrawingDictionary::strokes(store().first()->drawings()).first().points.first();
    EXPECT_NEAR(stored.x(), 1920 - 8, 1e-9);

    // ... it shows at the right edge once the mirror is off.
    surface.place(PicturePlacement({960, 540}, QRectF(0, 0, 960, 540), {1920, 1080}));
    const QImage shown = surface.render();
    // Movie x 1912 falls at area x 956, so column 955 lies on the stroke, and row 250 is halfway
    // between its ends at 200 and 300.
    EXPECT_EQ(shown.pixel(955, 250), qRgb(255, 255, 0));
    EXPECT_EQ(shown.pixel(4, 250), QColor(Qt::gray).rgb());
}

TEST_F(DrawingOverlayTest, MovingToAnotherItemClearsTheView)
{
    // The range contains frame 12, so the stroke is on the layer before the view is cleared.
    bookmarkWithStroke(10, 30, 1);
    bookmarks.loadActiveBookmarks();
    ASSERT_EQ(surface.layer.strokes().size(), 1);
    overlay->clearViewOfStrokes();
    EXPECT_TRUE(surface.layer.strokes().isEmpty());
    EXPECT_EQ(overlay->currentStrokesDictionary(), DrawingDictionary::empty()) << "all five arrays, kept parallel";
}
