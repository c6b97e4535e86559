/*
 * Compares two playlist items in the open viewer and reads the frame indexes back from the
 * rendered picture, so a wrong frame on either side shows as a wrong number. A test starts with
 * compareWith or the main window's selection, sets what it needs and seeks, then waits in settled,
 * because a render made before both frames have arrived could show an old one. Mouse events and
 * single pixels then check strokes, pans, the divider and the mask bars. Frame numbers start at 1
 * and an index is the movie's offset plus the frame number, so frame 17 of B carries 1017.
 */
#include "ViewerFixture.h"

#include "model/DrawingDictionary.h"
#include "session/Session.h"
#include "tools/DrawingTools.h"
#include "viewer/CompareMode.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/Transport.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>

// Compare mode in the open viewer on movies whose frames carry their index,
// each movie its own range (A from 0, B from 1000, C from 2000): after every
// seek, step and reverse play both sides show exactly the frame they should.
class CompareModeTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        // B's timecode starts one second, 24 frames, after A's, which the timecode rows below rely
        // on. The third movie runs at 25 fps, so its frames do not line up with A's.
        const QString a = GeneratedMedia::indexedMovie("compare-a", 24, 60, 0, "01:00:00:00");
        const QString b = GeneratedMedia::indexedMovie("compare-b", 24, 40, 1000, "01:00:01:00");
        const QString c = GeneratedMedia::indexedMovie("compare-c", 25, 60, 2000);
        ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty());
        m_items = addPlaylist({a, b, c})->movieList();
        open();
        ASSERT_NE(viewer().window(), nullptr);
    }
    CompareMode& compare() { return viewer().compareMode(); }
    TRPlayerView& picture() { return *viewer().window()->playerView(); }

    // Until both sides show their frames for A's frame now (B's from the compare's own reckoning).
    bool settled()
    {
        // Gives up after ten seconds, so a frame that does not come fails the test instead of
        // hanging it.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Read anew on each pass, since the events just run may have moved A.
            const qint64 a = frame();
            const VideoFramePtr& b = picture().compareFrame();
            if (picture().frame() && picture().frame()->frameNumber() == a && b
                && b->frameNumber() == compare().frameOfOther(a).frame)
                return true;
        }
        return false;
    }

    // A mouse event of the left button at `at` in the picture area.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, picture().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture(), &event);
    }

    // The index burned into a picture laid over `rect` of the rendered area.
    static int indexIn(const QImage& image, const QRectF& rect)
    {
        // The 16 bits are blocks in two rows of eight, the lowest bit at the top left and a light
        // block for 1. In a 128 x 72 rect bit 9 is column 1 of row 1, so its centre is (1.5 x 16,
        // 1.5 x 36) = (24, 54).
        int index = 0;
        for (int bit = 0; bit < 16; ++bit) {
            const QPointF centre(rect.x() + (bit % 8 + 0.5) * rect.width() / 8,
                                 rect.y() + (bit / 8 + 0.5) * rect.height() / 2);
            if (qGray(image.pixel(centre.toPoint())) > 128)
                index |= 1 << bit;
        }
        return index;
    }
    // Side by side, A's and B's indexes as shown.
    std::pair<int, int> shownIndexes()
    {
        const QImage image = picture().render().convertToFormat(QImage::Format_RGB32);
        const CompareGeometry geometry = picture().compareGeometry();
        const auto sideRect = [&](CompareSide side) {
            // Each side is placed like a picture area of its own: the 128 x 72 picture is fitted
            // to the side's size, then moved to the side's corner in the whole image.
            const QRect area = geometry.sideArea(side);
            return PicturePlacement(area.size(), PicturePlacement::fittedViewFrame(area.size()), QSize(128, 72))
                .frame()
                .translated(area.topLeft());
        };
        return {indexIn(image, sideRect(CompareSide::A)), indexIn(image, sideRect(CompareSide::B))};
    }

    QList<MoviePtr> m_items;
};

TEST_F(CompareModeTest, EachSideShowsItsFrameAfterSeeksStepsAndReversePlay)
{
    enum Op { Seek, Next, Previous, Reverse };
    struct Case {
        const char* what;
        int other;
        bool align;
        Op op;
        qint64 to;
        int indexA;
        int indexB;
    };
    // The rows run in order and a step goes on from the row before, so frame 17 is followed by 18
    // and 17 again. At 25 fps, A's frame 25 starts at 24 / 24 = 1 s, which lies in the other
    // movie's frame 1 x 25 + 1 = 26. By timecode, A's frame 30 meets B's 30 - 24 = 6, while frame
    // 10 falls before B's start, so B shows its first.
    const Case cases[] = {
        {"a seek", 1, false, Seek, 17, 17, 1017},
        {"a step on", 1, false, Next, 0, 18, 1018},
        {"a step back", 1, false, Previous, 0, 17, 1017},
        {"past B's end B holds its last", 1, false, Seek, 52, 52, 1040},
        {"25 fps: the frame containing A's time", 2, false, Seek, 25, 25, 2026},
        {"25 fps, a step on", 2, false, Next, 0, 26, 2027},
        {"by timecode, B a second later", 1, true, Seek, 30, 30, 1006},
        {"by timecode, before B starts", 1, true, Seek, 10, 10, 1001},
        {"reverse play, then paused", 1, false, Reverse, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The compare is started anew only when the other item changes, so that a step row carries
        // on in the running one.
        if (compare().otherItem() != m_items.at(c.other))
            compare().compareWith(m_items.at(c.other));
        compare().setLayout(CompareLayout::SideBySide);
        compare().setAlignByTimecode(c.align);
        switch (c.op) {
        case Seek: seek(c.to); break;
        case Next: viewer().transport().jumpToNextFrame(Sender::none()); break;
        case Previous: viewer().transport().jumpToPreviousFrame(Sender::none()); break;
        case Reverse:
            seek(40);
            viewer().transport().playMovieBackwards(Sender::none());
            // Waits until playback has gone below frame 40, for ten seconds at most; how far it
            // gets depends on timing.
            for (const QDeadlineTimer played(10000); frame() >= 40 && !played.hasExpired();)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            viewer().transport().pauseMovie(Sender::none());
            break;
        }
        ASSERT_TRUE(settled());
        const auto [a, b] = shownIndexes();
        const qint64 shownA = frame();
        // An index of -1 stands for wherever the reverse play stopped: A must then show its own
        // frame number, and B 1000 plus the frame the compare works out for it.
        EXPECT_EQ(a, c.indexA < 0 ? shownA : c.indexA);
        EXPECT_EQ(b, c.indexB < 0 ? 1000 + compare().frameOfOther(shownA).frame : c.indexB);
        if (c.op == Reverse)
            EXPECT_LT(shownA, 40) << "it played backwards";
    }
    EXPECT_TRUE(compare().infoText().contains("B frame")) << compare().infoText().toStdString();
    compare().compareWith(m_items.at(2));
    seek(5);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(compare().infoText().contains("shows the frame containing A's time")) << compare().infoText().toStdString();
}

TEST_F(CompareModeTest, AStrokeOverBsPartOfAWipeGoesToBsBookmarkInBsPixels)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::Wipe);
    // The divider is a share of the width, so 0.5 puts it at point 400 and the stroke from 500 to
    // 700 is wholly on B.
    compare().setDivider(0.5);
    seek(12);
    ASSERT_TRUE(settled());
    viewer().drawingTools().setInteractiveMode(InteractiveMode::Draw);
    ASSERT_EQ(picture().size(), QSize(800, 450));
    // Across B's half, 100 points right of the divider and on.
    mouse(QEvent::MouseButtonPress, {500, 300}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {600, 300}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {700, 300}, Qt::NoButton);

    EXPECT_TRUE(m_items.at(0)->bookmarkStore().isEmpty()) << "nothing on A";
    ASSERT_EQ(m_items.at(1)->bookmarkStore().size(), 1);
    const BookmarkPtr onB = m_items.at(1)->bookmarkStore().first();
    EXPECT_EQ(onB->firstFrame(), 12);
    const QList<Stroke> strokes = DrawingDictionary::strokes(onB->drawings());
    ASSERT_EQ(strokes.size(), 1);
    // 128 pixels over 800 points; y up from the picture's foot: 450 - 300 = 150 points, 24 pixels.
    ASSERT_EQ(strokes.first().points.size(), 3);
    // The press, the move and the release gave one point each; in movie pixels the ends are 500 x
    // 0.16 = 80 and 700 x 0.16 = 112.
    EXPECT_NEAR(strokes.first().points.first().x(), 80, 1e-3);
    EXPECT_NEAR(strokes.first().points.first().y(), 24, 1e-3);
    EXPECT_NEAR(strokes.first().points.last().x(), 112, 1e-3);

    // Drawn in B's part only: moving the divider past it hides it behind A.
    const QImage shown = picture().render().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(650, 300), qRgb(255, 255, 0));
    // The divider goes to 800 x 0.95 = 760, past the stroke's end at 700.
    compare().setDivider(0.95);
    EXPECT_NE(picture().render().convertToFormat(QImage::Format_RGB32).pixel(650, 300), qRgb(255, 255, 0));
}

TEST_F(CompareModeTest, TheDividerFollowsTheMouseAndEscapeLeavesWithNothingStored)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::Wipe);
    compare().setDivider(0.5);
    seek(3);
    ASSERT_TRUE(settled());
    mouse(QEvent::MouseButtonPress, {401, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {200, 200}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);
    // The divider, taken hold of one point beside its line at 400, goes to the pointer itself, 200
    // / 800; keeping that point of distance would give 199 / 800.
    EXPECT_DOUBLE_EQ(compare().divider(), 0.25);
    EXPECT_TRUE(m_items.at(1)->bookmarkStore().isEmpty()) << "a divider drag draws nothing";
    const std::optional<CompareChoice> kept = controller->session().compareChoice();
    ASSERT_TRUE(kept) << "the session keeps the compare to save it";
    EXPECT_EQ(kept->other, m_items.at(1));
    EXPECT_EQ(kept->layout, "wipe");
    EXPECT_DOUBLE_EQ(kept->divider, 0.25);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(compare().keyDown(&escape));
    EXPECT_FALSE(compare().isComparing());
    EXPECT_FALSE(picture().isComparing());
    EXPECT_FALSE(controller->session().compareChoice());
    EXPECT_EQ(picture().placement().area(), QSize(800, 450));
    EXPECT_EQ(picture().placement().frame(), QRectF(0, 0, 800, 450)) << "A fills the area again";
}

TEST_F(CompareModeTest, TwoItemsChosenInTheMainWindowAreComparedAndOneIsRefused)
{
    auto& items = controller->session().movieArrayController();
    items.setSelectionIndexes({0});
    viewer().compareSelectedItems(Sender::none());
    EXPECT_FALSE(compare().isComparing());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Select two items to compare.");

    // The viewer opened on item 0, so it has to change to item 1 as A before item 2 can be shown
    // beside it.
    items.setSelectionIndexes({1, 2});
    viewer().compareSelectedItems(Sender::none());
    ASSERT_TRUE(compare().isComparing());
    EXPECT_EQ(viewer().state().mCurrentMovie(), m_items.at(1)) << "the first chosen is A";
    EXPECT_EQ(compare().otherItem(), m_items.at(2));
    ASSERT_TRUE(settled());
}

TEST_F(CompareModeTest, APanOverBMovesBothSidesAndStoresNothing)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::SideBySide);
    seek(4);
    ASSERT_TRUE(settled());
    viewer().drawingTools().setInteractiveMode(InteractiveMode::Scroll);
    const QRectF before = picture().movieViewFrame();
    // Point 600 lies in the right half, which is B's, yet the pan has to move A's view as well.
    mouse(QEvent::MouseButtonPress, {600, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {640, 220}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {640, 220}, Qt::NoButton);
    EXPECT_EQ(picture().movieViewFrame().topLeft(), before.topLeft() + QPointF(40, 20));
    const CompareScene shown = picture().compareScene(false);
    EXPECT_NEAR(shown.a.placement.viewFrame().x(), shown.b.placement.viewFrame().x(), 1e-9) << "linked";
    EXPECT_TRUE(m_items.at(1)->bookmarkStore().isEmpty());
}

TEST_F(CompareModeTest, SideBySideEachHalfHasTheMaskBarsOfItsOwnPicture)
{
    compare().compareWith(m_items.at(1));
    compare().setLayout(CompareLayout::SideBySide);
    seek(4);
    ASSERT_TRUE(settled());
    // A colour no frame holds, so that the bars show against the pictures' black and white.
    const QColor bars(255, 0, 0);
    const float aspect = 128.0f / 72.0f;
    // The mask is laid out here for the whole 800 x 450 area, but each half has to get bars worked
    // out from its own narrower shape.
    picture().setMask(MaskLayout::of(picture().size(), 2.35, aspect, true), bars);
    const QImage image = picture().render().convertToFormat(QImage::Format_RGB32);
    const CompareGeometry geometry = picture().compareGeometry();
    for (const CompareSide side : {CompareSide::A, CompareSide::B}) {
        SCOPED_TRACE(side == CompareSide::A ? "A" : "B");
        const QRect area = geometry.sideArea(side);
        const MaskLayout own = MaskLayout::of(area.size(), 2.35, aspect, true);
        ASSERT_TRUE(own.shown);
        ASSERT_GT(own.barHeight, 1);
        const int x = area.x() + area.width() / 2;
        // Rows count from 0, so barHeight - 1 is the last row of the top bar and height -
        // barHeight the first row of the bottom one.
        EXPECT_EQ(image.pixel(x, own.barHeight - 1), bars.rgb()) << "the top bar";
        EXPECT_EQ(image.pixel(x, area.height() - own.barHeight), bars.rgb()) << "the bottom bar";
        EXPECT_NE(image.pixel(x, own.barHeight + 1), bars.rgb()) << "the band between";
        // Read one point in from the half's left edge, to show that the bar is not just in the
        // middle.
        EXPECT_EQ(image.pixel(area.x() + 1, own.barHeight - 1), bars.rgb()) << "across the half";
    }
    // QRect::right() is the last column inside A's half, so one more is the first column of the
    // gutter.
    EXPECT_NE(image.pixel(geometry.sideArea(CompareSide::A).right() + 1, 0), bars.rgb()) << "not over the gutter";
}
