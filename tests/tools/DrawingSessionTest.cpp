/*
 * Checks that drawings survive being written to a session file and read back, by value, by type
 * and by pixel. The test builds one dictionary from three strokes, hangs it on a bookmark of a
 * movie in a playlist, writes the session and reads it again. The dictionary that comes back is
 * compared with the one that went in, first as data and then as a picture. Both pictures go
 * through render(), so a difference can come only from the dictionaries.
 */
#include "model/DrawingDictionary.h"
#include "platform/picture/PictureCompositor.h"
#include "platform/picture/StrokeLayer.h"
#include "session/SessionFile.h"
#include "support/SessionFixture.h"

#include <QColor>
#include <QPointF>

// Drawings through a saved and reopened session: the same values at the same
// types, and the same pixels from the compositor.
class DrawingSessionTest : public SessionFixture {
protected:
    static QImage render(const QVariantMap& drawing)
    {
        // The 1920 x 1080 picture is composed at one third of its size, 640 x 360.
        const PicturePlacement placement(QSize(640, 360), QRectF(0, 0, 640, 360), QSize(1920, 1080));
        StrokeLayer layer;
        layer.setGeometry(placement.layerSize(1.0), placement.movieToLayer(1.0));
        layer.setStrokes(DrawingDictionary::strokes(drawing));
        PictureScene scene;
        scene.placement = placement;
        // The scene keeps a pointer to the layer's image, so the layer must stay alive until
        // render() has returned.
        scene.drawings = &layer.image();
        return PictureCompositor::render(scene);
    }
};

TEST_F(DrawingSessionTest, StrokesComeBackExactlyAndRenderTheSame)
{
    QVariantMap drawing = DrawingDictionary::empty();
    // These values expose rounding: fractional points, a point above the picture at y = -40, and
    // colour, width and opacity floats that have no exact binary form.
    DrawingDictionary::append(drawing, DrawingDictionary::ofStroke({{{100.25, 200.125}, {1900.5, 1000}, {960, -40}},
                                                                    Stroke::Brush::Pen,
                                                                    QColor::fromRgbF(0.1f, 0.7f, 0.33f), 12.3f, 0.37f}));
    DrawingDictionary::append(drawing, DrawingDictionary::ofStroke({{{900, 100}, {1000, 900}}, Stroke::Brush::Eraser,
                                                                    Qt::yellow, 55.5f, 0.5f}));
    // As sessions of earlier versions hold them: a width as a double, a type as a 64-bit integer.
    QVariantMap earlier = DrawingDictionary::ofStroke({{{10, 10}, {1500, 80}}, Stroke::Brush::Pen, Qt::red, 0, 1});
    // Replaces the float that ofStroke() wrote, so that after the append the width array mixes
    // floats at indexes 0 and 1 with a double at index 2.
    earlier.insert("widthArray", QVariantList {20.7});
    earlier.insert("brushTypeArray", QVariantList {qlonglong(1)});
    // Appending extends the parallel arrays together, so index 2 in each of them belongs to this
    // third stroke.
    DrawingDictionary::append(drawing, earlier);

    const MoviePtr movie = Movie::initWithString(makeFile("shot.mov", 1));
    const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(10, 24, 24.0f);
    bookmark->setDrawings(drawing);
    movie->mutableBookmarkStore() << bookmark;
    const PlaylistPtr playlist = addPlaylist("Reel", QList<MoviePtr> {movie});

    QString error;
    ASSERT_TRUE(SessionFile::writeSession(path("review.trs"), {playlist}, &error)) << error.toStdString();
    const std::optional<SessionFile::Contents> read = SessionFile::read(path("review.trs"), &error);
    // Stops the test before the optional is dereferenced if the file could not be read.
    ASSERT_TRUE(read) << error.toStdString();
    const QVariantMap back = read->playlists.first()->movieList().first()->bookmarkStore().first()->drawings();

    // QVariant can compare numbers of different types as equal, so this line alone would not
    // notice a float that came back as a double. The loop below checks the type ids for that
    // reason.
    EXPECT_EQ(back, drawing);
    // Points, colours, floats and doubles keep their types; brush types stay integer numbers.
    for (const QString& key : {DrawingDictionary::colourKey, DrawingDictionary::widthKey, DrawingDictionary::opacityKey}) {
        const QVariantList written = drawing.value(key).toList();
        const QVariantList reread = back.value(key).toList();
        ASSERT_EQ(reread.size(), written.size()) << key.toStdString();
        for (qsizetype i = 0; i < written.size(); ++i) {
            EXPECT_EQ(reread.at(i).typeId(), written.at(i).typeId()) << key.toStdString() << " " << i;
        }
    }
    // Brush types are left out of the loop above because they return as 64-bit integers whichever
    // integer type was written.
    for (const QVariant& type : back.value(DrawingDictionary::brushTypeKey).toList())
        EXPECT_EQ(type.typeId(), QMetaType::LongLong);
    EXPECT_EQ(back.value("widthArray").toList().at(0).toFloat(), 12.3f);
    EXPECT_EQ(back.value("widthArray").toList().at(2).toDouble(), 20.7);
    EXPECT_EQ(back.value("strokesArray").toList().at(0).toList().at(0).toPointF(), QPointF(100.25, 200.125));
    EXPECT_EQ(DrawingDictionary::strokes(back), DrawingDictionary::strokes(drawing));

    const QImage before = render(drawing);
    EXPECT_EQ(render(back), before);
    // Two blank images would also be equal, so this makes sure that the strokes left a mark at
    // all.
    EXPECT_NE(before, render(DrawingDictionary::empty())) << "the render shows something";
}
