/*
 * Builds a session of three generated movies, runs trtool's still command on pairs of them and
 * reads the frame indexes back out of the written picture. Since each movie has its own range of
 * indexes, a decoded number tells both which movie and which frame was drawn. The tests use this
 * to check frame matching by number, time and timecode, then the wipe, flip and difference
 * layouts, and finally the refusal of bad arguments. The fixture is skipped when the trtool
 * program is not there.
 */
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"

#include "model/DrawingDictionary.h"
#include "session/SessionFile.h"

#include <QFileInfo>

// trtool still --compare-item on movies whose frames carry their index (each
// movie its own range of indexes): each side shows the frame asked of it.
class CompareStillCommandTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";
        // Frame n carries the start index plus n: frame 10 reads 10 in A, 1010 in B and 2010 in C.
        // B has only 40 frames and starts one second later by timecode; C runs at 25 fps and has
        // no timecode.
        const QString a = GeneratedMedia::indexedMovie("compare-a", 24, 60, 0, "01:00:00:00");
        const QString b = GeneratedMedia::indexedMovie("compare-b", 24, 40, 1000, "01:00:01:00");
        const QString c = GeneratedMedia::indexedMovie("compare-c", 25, 60, 2000);
        ASSERT_FALSE(a.isEmpty() || b.isEmpty() || c.isEmpty());
        auto playlist = Playlist::create();
        playlist->setName("Versions");
        for (const QString& file : {a, b, c})
            playlist->mutableMovieList() << Movie::initWithString(file);
        // Items are addressed by position on the command line, so the sort order is made to match
        // the order of the list: A is item 1, B item 2, C item 3.
        for (qsizetype i = 0; i < playlist->movieList().size(); ++i)
            playlist->movieList().at(i)->setSortOrder(int(i));
        // A stroke across B's picture between the two rows of index cells.
        const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(1, 40, 24.0f);
        Stroke stroke;
        // The cells are sampled at y 18 and 54, so a stroke of width 3 along y 36 stays clear of
        // them and the index remains readable.
        stroke.points = {{4, 36}, {124, 36}};
        stroke.colour = Qt::yellow;
        stroke.width = 3;
        bookmark->setDrawings(DrawingDictionary::ofStroke(stroke));
        playlist->movieList().at(1)->mutableBookmarkStore() << bookmark;
        QString error;
        ASSERT_TRUE(SessionFile::writeSession(path("versions.trs"), {playlist}, &error)) << error.toStdString();
    }

    // Returns the exit code and leaves the picture in out.png, which a later successful run
    // overwrites; a test must load it before comparing again. The extra options go at the end of
    // the command line.
    int compare(int item, int frame, int compareItem, const QStringList& more)
    {
        const TrtoolRun::Result result =
            TrtoolRun::run(QStringList {"still", path("versions.trs"), "--playlist", "Versions", "--item",
                                        QString::number(item), "--frame", QString::number(frame), "--compare-item",
                                        QString::number(compareItem), "-o", path("out.png")}
                               + more,
                           TrtoolRun::environmentWithSettingsIn(path("config")));
        // Kept in the fixture so that a failed check can print what trtool said.
        errors = result.errors;
        return result.exitCode;
    }

    // The index burned into a 128 x 72 picture whose left edge lies at `left`.
    static int indexAt(const QImage& image, int left)
    {
        int index = 0;
        // Sixteen cells, 16 wide and 36 high, stand in two rows of eight with the lowest bit
        // first, each sampled at its centre. Bit 9 is in column 1 of row 1, so it is read at x 24,
        // y 54. Index 1010 has bits 1 and 4 to 9 set: 2 + 16 + 32 + 64 + 128 + 256 + 512.
        for (int bit = 0; bit < 16; ++bit)
            if (qGray(image.pixel(left + (bit % 8) * 16 + 8, (bit / 8) * 36 + 18)) > 128)
                index |= 1 << bit;
        return index;
    }

    QString errors;
};

TEST_F(CompareStillCommandTest, EachSideShowsItsOwnFrameSideBySide)
{
    struct Case {
        const char* what;
        int compareItem;
        int frameA;
        bool alignByTimecode;
        int indexB;
    };
    // Frames count from 1. At 24 fps A's frame 25 starts at 24/24 = 1 s, which at 25 fps is the
    // start of frame 26, so 2026. Frame 23 starts at 22/24 s, times 25 is 22.9, still inside frame
    // 23. By timecode B lags 24 frames: A's 30 meets B's 6, while A's 10 would give -14 and is
    // held at 1.
    const Case cases[] = {
        {"the same frame number", 2, 10, false, 1010},
        {"B's last frame exact", 2, 40, false, 1040},
        {"B shorter holds its last frame", 2, 45, false, 1040},
        {"25 fps: the frame containing A's 1 s", 3, 25, false, 2026},
        {"25 fps: A's frame 23 lies in B's 23rd", 3, 23, false, 2023},
        {"B starts a second later by timecode", 2, 30, true, 1006},
        {"before B's start it holds its first frame", 2, 10, true, 1001},
        {"no timecode on B: counted from the first frames", 3, 10, true, 2010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList more {"--layout", "side-by-side"};
        if (c.alignByTimecode)
            more << "--align-timecode";
        ASSERT_EQ(compare(1, c.frameA, c.compareItem, more), 0) << errors.toStdString();
        const QImage image(path("out.png"));
        // Two pictures of 128 with a gap of 2 make 258, which puts B's left edge at 130.
        ASSERT_EQ(image.size(), QSize(258, 72));
        EXPECT_EQ(indexAt(image, 0), c.frameA);
        EXPECT_EQ(indexAt(image, 130), c.indexB);
    }
}

TEST_F(CompareStillCommandTest, AWipeHoldsBothPicturesAndOnlyBsStrokesOnBsSide)
{
    // A divider of 0.5 falls at x 64 of 128, exactly between the fourth and fifth column of cells,
    // so no sampled centre lies on the edge.
    ASSERT_EQ(compare(1, 12, 2, {"--layout", "wipe", "--divider", "0.5"}), 0) << errors.toStdString();
    const QImage wipe(path("out.png"));
    ASSERT_EQ(wipe.size(), QSize(128, 72));
    // Cells left of the divider carry A's bits (12), right of it B's (1012).
    for (int bit = 0; bit < 16; ++bit) {
        const int x = (bit % 8) * 16 + 8;
        // Columns 0 to 3 (x 8 to 56) take their bit from A's 12, columns 4 to 7 (x 72 to 120) from
        // B's 1012, in both rows.
        const int expected = ((x < 64 ? 12 : 1012) >> bit) & 1;
        EXPECT_EQ(qGray(wipe.pixel(x, (bit / 8) * 36 + 18)) > 128, expected == 1) << "bit " << bit;
    }
    EXPECT_EQ(wipe.pixel(100, 36), qRgb(255, 255, 0)) << "B's stroke in B's part";
    // The stroke runs from x 4 to 124 in B, so it would cross x 20 as well if it were not cut at
    // the divider.
    EXPECT_NE(wipe.pixel(20, 36), qRgb(255, 255, 0)) << "but not over A";

    ASSERT_EQ(compare(1, 12, 2, {"--layout", "flip", "--show-b"}), 0) << errors.toStdString();
    EXPECT_EQ(indexAt(QImage(path("out.png")), 0), 1012);
}

TEST_F(CompareStillCommandTest, TheDifferenceOfAMovieWithItselfIsBlack)
{
    // The gain of 20 enlarges even a tiny deviation, which makes an exact zero a strict test.
    ASSERT_EQ(compare(1, 7, 1, {"--layout", "difference", "--gain", "20"}), 0) << errors.toStdString();
    const QImage same(path("out.png"));
    int brightest = 0;
    for (int y = 0; y < same.height(); ++y)
        for (int x = 0; x < same.width(); ++x)
            brightest = std::max(brightest, qGray(same.pixel(x, y)));
    EXPECT_EQ(brightest, 0);
    // 7 against 1007: bit 0 is set in both, bit 3 only in B.
    ASSERT_EQ(compare(1, 7, 2, {"--layout", "difference"}), 0) << errors.toStdString();
    const QImage changed(path("out.png"));
    // The centre of bit 0 is x 8 and that of bit 3 is 3 * 16 + 8 = 56.
    EXPECT_LT(qGray(changed.pixel(8, 18)), 20);
    EXPECT_GT(qGray(changed.pixel(56, 18)), 100);
}

TEST_F(CompareStillCommandTest, BadCompareArgumentsAreRefused)
{
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    // These arguments are wrong in themselves and end with status 2. "nan" has its own row because
    // it compares false with both bounds, so a test for values below 0 or above 1 would let it
    // pass.
    const Case cases[] = {
        {{"--layout", "split"}, 2, "--layout takes wipe, side-by-side, difference or flip, not \"split\""},
        {{"--layout", "wipe", "--divider", "1.5"}, 2, "--divider takes a number from 0 to 1"},
        {{"--layout", "wipe", "--divider", "nan"}, 2, "--divider takes a number"},
        {{"--layout", "difference", "--gain", "-1"}, 2, "--gain takes a number from 0 to 1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare(1, 1, 2, c.arguments), c.status);
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
    }
    // The number 4 is well formed and fails only against the session's three items, hence status 1
    // and not 2.
    EXPECT_EQ(compare(1, 1, 4, {"--layout", "wipe"}), 1);
    EXPECT_TRUE(errors.contains("has 3 items, not 4")) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.png")));
}
