/*
 * Checks drawings kept as a map of five parallel arrays, where index i in each array describes
 * stroke i. The tests build one-stroke drawings, join them with append, and then read them back
 * through DrawingDictionary, Bookmark and Movie. Because a stroke is spread over the arrays,
 * adding and removing have to touch all five together, and reading has to cope with arrays of
 * unequal length. The later tests cover undo across several bookmarks and the drawing icon of a
 * movie.
 */
#include "model/Bookmark.h"
#include "model/DrawingDictionary.h"
#include "model/Movie.h"

#include <QColor>
#include <QPointF>
#include <QVariantList>

#include <gtest/gtest.h>

#include <limits>

namespace {
// A drawing of one pen stroke whose polyline starts at (x, 0).
QVariantMap strokeAt(double x, float width = 10.0f)
{
    // The x of the first point serves as the stroke's identity in these tests, so startsOf can
    // tell which strokes are left and in what order.
    return DrawingDictionary::ofStroke({{QPointF(x, 0), QPointF(x, 5)}, Stroke::Brush::Pen, Qt::yellow, width, 1.0f});
}

// Needs a non-empty polyline for each stroke, since first() may not be called on an empty list.
QList<double> startsOf(const QVariantMap& drawing)
{
    QList<double> starts;
    for (const QVariant& polyline : drawing.value(DrawingDictionary::strokesKey).toList())
        starts << polyline.toList().first().toPointF().x();
    return starts;
}

// Sizes come in the order of DrawingDictionary::keys, which has strokesArray first. Equal numbers
// mean the arrays are still in step.
QList<int> sizesOf(const QVariantMap& drawing)
{
    QList<int> sizes;
    for (const QString& key : DrawingDictionary::keys)
        sizes << int(drawing.value(key).toList().size());
    return sizes;
}
}

TEST(DrawingDictionaryTest, AStrokeKeepsItsTypes)
{
    const QVariantMap drawing = DrawingDictionary::ofStroke(
        {{QPointF(1.25, 1079.5)}, Stroke::Brush::Eraser, QColor(255, 128, 0), 12.5f, 0.3f});
    EXPECT_EQ(drawing.keys().size(), 5);
    // Points, colours and floats must stay typed values inside the variants. Keeping float as
    // float is also what lets 0.3f compare exactly after the round trip, while the eraser is
    // stored as the plain number 0.
    EXPECT_EQ(drawing.value("strokesArray").toList().first().toList().first().typeId(), QMetaType::QPointF);
    EXPECT_EQ(drawing.value("brushTypeArray").toList().first(), QVariant(0));
    EXPECT_EQ(drawing.value("colourArray").toList().first().value<QColor>(), QColor(255, 128, 0));
    EXPECT_EQ(drawing.value("widthArray").toList().first().typeId(), QMetaType::Float);
    EXPECT_EQ(drawing.value("opacityArray").toList().first().toFloat(), 0.3f);

    const QList<Stroke> back = DrawingDictionary::strokes(drawing);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first(), (Stroke {{QPointF(1.25, 1079.5)}, Stroke::Brush::Eraser, QColor(255, 128, 0), 12.5f, 0.3f}));
}

TEST(DrawingDictionaryTest, DamagedDrawingsReadWithoutTheirBrokenStrokes)
{
    // Four entries end up in strokesArray and each of the last three lacks something. Index 1 has
    // NaN as its width, index 2 has lost its opacity, and index 3 is a string with no partner in
    // the other arrays. Only index 0 can be read.
    QVariantMap drawing = strokeAt(1);
    DrawingDictionary::append(drawing, strokeAt(2));
    DrawingDictionary::append(drawing, strokeAt(3));
    QVariantList widths = drawing.value("widthArray").toList();
    widths[1] = std::numeric_limits<double>::quiet_NaN();
    drawing.insert("widthArray", widths);
    QVariantList opacities = drawing.value("opacityArray").toList();
    opacities.removeLast();
    drawing.insert("opacityArray", opacities);
    QVariantList strokes = drawing.value("strokesArray").toList();
    strokes.append(QString("not a polyline"));
    // Bad points are dropped singly rather than costing the whole stroke: of these three entries
    // the infinite point and the string go, and (1, 0) remains.
    strokes[0] = QVariantList {QPointF(1, 0), QPointF(std::numeric_limits<double>::infinity(), 1), QString("x")};
    drawing.insert("strokesArray", strokes);

    const QList<Stroke> read = DrawingDictionary::strokes(drawing);
    ASSERT_EQ(read.size(), 1) << "a width that is no number, a missing opacity and a polyline of another kind";
    EXPECT_EQ(read.first().points, QList<QPointF> {QPointF(1, 0)});

    EXPECT_TRUE(DrawingDictionary::strokes({}).isEmpty());
    // Numbers that are finite but out of range are clamped instead of rejected, so width -4 reads
    // as 0 and opacity 7.5 as 1.
    QVariantMap outOfRange = strokeAt(1, -4.0f);
    outOfRange.insert("opacityArray", QVariantList {7.5});
    EXPECT_EQ(DrawingDictionary::strokes(outOfRange).first().width, 0.0f);
    EXPECT_EQ(DrawingDictionary::strokes(outOfRange).first().opacity, 1.0f);
}

TEST(DrawingDictionaryTest, BookmarkDrawingsGrowAndShrinkByWholeStrokes)
{
    Bookmark b(1, 10, 24.0f);
    b.addDrawingToBookmark(strokeAt(1));
    QVariantMap two = strokeAt(2);
    DrawingDictionary::append(two, strokeAt(3));
    // A drawing may bring several strokes at once; 1 + 2 makes three entries in each array.
    b.addDrawingToBookmark(two);
    EXPECT_EQ(startsOf(b.drawings()), (QList<double> {1, 2, 3}));
    EXPECT_EQ(sizesOf(b.drawings()), (QList<int> {3, 3, 3, 3, 3}));
    EXPECT_TRUE(b.hasDrawings());

    b.removeLastStrokeFromDrawing();
    EXPECT_EQ(startsOf(b.drawings()), (QList<double> {1, 2}));
    b.removeLastStrokeFromDrawing();
    b.removeLastStrokeFromDrawing();
    EXPECT_EQ(b.drawings(), DrawingDictionary::empty()) << "the last stroke leaves five empty arrays";
    // Removing from an already empty drawing must change nothing, and the five keys must survive
    // it.
    b.removeLastStrokeFromDrawing();
    EXPECT_EQ(b.drawings(), DrawingDictionary::empty());

    // A damaged drawing without some of its arrays.
    b.setDrawings({{"strokesArray", QVariantList {QVariantList {QPointF(1, 1)}}}});
    b.addDrawingToBookmark(strokeAt(4));
    // Adding does not pad the missing arrays: strokesArray grows from 1 to 2 while the others go
    // from nothing to 1.
    EXPECT_EQ(sizesOf(b.drawings()), (QList<int> {2, 1, 1, 1, 1}));
    b.removeDrawingFromBookmark();
    EXPECT_EQ(b.drawings(), DrawingDictionary::empty());
    EXPECT_FALSE(b.hasDrawings());
}

TEST(DrawingDictionaryTest, UndoTakesTheLastStrokeOfTheLastBookmarkThatHasOne)
{
    Movie movie;
    const BookmarkPtr a = Bookmark::initWithFirstFrame(1, 10, 24.0f);
    const BookmarkPtr b = Bookmark::initWithFirstFrame(1, 10, 24.0f);
    const BookmarkPtr empty = Bookmark::initWithFirstFrame(1, 10, 24.0f);
    a->addDrawingToBookmark(strokeAt(1));
    a->addDrawingToBookmark(strokeAt(2));
    b->addDrawingToBookmark(strokeAt(3));
    movie.mutableBookmarkStore() << a << b << empty;

    const QList<BookmarkPtr> active = {a, b, empty};
    // The search runs from the end of the list and skips bookmarks without strokes. The first call
    // passes over the empty one and takes stroke 3 from b, the second takes 2 from a, the third
    // takes 1, and the fourth finds nothing to remove.
    movie.removeLastStrokesFromBookmarks(active);
    EXPECT_FALSE(b->hasDrawings());
    EXPECT_EQ(b->drawings(), DrawingDictionary::empty()) << "the bookmark stays, with its empty drawing";
    movie.removeLastStrokesFromBookmarks(active);
    EXPECT_EQ(startsOf(a->drawings()), QList<double> {1});
    movie.removeLastStrokesFromBookmarks(active);
    movie.removeLastStrokesFromBookmarks(active);
    EXPECT_FALSE(a->hasDrawings());
    EXPECT_EQ(movie.bookmarkStore().size(), 3);
}

TEST(DrawingDictionaryTest, ItemDrawingsByFrameDoNotShowTheIcon)
{
    Movie movie;
    // Drawings of the movie itself are keyed by the frame number as text, and a second drawing for
    // the same key is appended to the first.
    movie.addDrawingToMovie(strokeAt(1), "12");
    movie.addDrawingToMovie(strokeAt(2), "12");
    movie.addDrawingToMovie(strokeAt(3), "40");
    EXPECT_EQ(startsOf(movie.mMovieDrawings().value("12").toMap()), (QList<double> {1, 2}));
    EXPECT_EQ(startsOf(movie.mMovieDrawings().value("40").toMap()), QList<double> {3});
    EXPECT_TRUE(movie.drawingIcon().isEmpty());

    movie.removeDrawingFromMovieForFrame("12");
    // Removal drops the key itself, unlike a bookmark, which keeps five empty arrays.
    EXPECT_EQ(movie.mMovieDrawings().keys(), QStringList {"40"});

    const BookmarkPtr b = Bookmark::initWithFirstFrame(1, 10, 24.0f);
    movie.mutableBookmarkStore() << b;
    b->addDrawingToBookmark(strokeAt(1));
    // Once frame 40 is gone the movie has no strokes of its own, so the icon can only stem from
    // the bookmark.
    movie.removeDrawingFromMovieForFrame("40");
    EXPECT_EQ(movie.drawingIcon(), Movie::drawingIconImage) << "a bookmark's stroke does count";
}
