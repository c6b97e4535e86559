/*
 * Checks stroke drawings by their rendered pixels. The helpers build strokes in movie pixels, lay
 * them on a layer at half scale and read back the layer pixel that a movie position maps to. Movie
 * y grows upwards and image y downwards, so positions go through the placement's transform instead
 * of being halved by hand. The tests go from single strokes and their blending, through live
 * drawing compared with a replay and the reuse of the cached image, to the final compositing with
 * a picture.
 */
#include "platform/picture/PictureCompositor.h"
#include "platform/picture/StrokeLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A 1920 x 1080 picture shown in a 960 x 540 view.
const PicturePlacement half(QSize(960, 540), QRectF(0, 0, 960, 540), QSize(1920, 1080));

Stroke stroke(Stroke::Brush brush, QList<QPointF> points, float width, float opacity = 1.0f,
              QColor colour = Qt::yellow)
{
    return Stroke {std::move(points), brush, colour, width, opacity};
}
Stroke pen(QList<QPointF> points, float width, float opacity = 1.0f, QColor colour = Qt::yellow)
{
    return stroke(Stroke::Brush::Pen, std::move(points), width, opacity, colour);
}
Stroke eraser(QList<QPointF> points, float width, float opacity = 1.0f)
{
    return stroke(Stroke::Brush::Eraser, std::move(points), width, opacity);
}

StrokeLayer layerOf(const QList<Stroke>& strokes, const PicturePlacement& placement = half)
{
    StrokeLayer layer;
    // Size and transform come from the same placement with the same argument, so they agree, and
    // they are in place before the strokes arrive.
    layer.setGeometry(placement.layerSize(1.0), placement.movieToLayer(1.0));
    layer.setStrokes(strokes);
    return layer;
}

// The layer pixel over a movie pixel.
QRgb at(StrokeLayer& layer, QPointF moviePixel)
{
    const QPoint p = half.movieToLayer(1.0).map(moviePixel).toPoint();
    return layer.image().pixel(p);
}

int alphaAt(StrokeLayer& layer, QPointF moviePixel)
{
    return qAlpha(at(layer, moviePixel));
}
}

TEST(StrokeLayerTest, WidthsAreMoviePixels)
{
    // A width of 10 movie pixels shows 5 points wide at half size.
    StrokeLayer layer = layerOf({pen({{200, 500}, {1600, 500}}, 10)});
    const QImage& image = layer.image();
    // The stroke spans layer x 100 to 800, so column 450 is far from both ends. The alpha summed
    // down it, divided by 255, is the thickness in pixels, with soft edge pixels counted by the
    // part they cover.
    const int x = 450;
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        covered += qAlpha(image.pixel(x, y));
    EXPECT_NEAR(covered / 255.0, 5.0, 0.05);
    // Movie y grows upwards: y 500 is 250 points above the view's foot.
    EXPECT_EQ(qAlpha(image.pixel(x, 540 - 250)), 255);
}

TEST(StrokeLayerTest, AnEraserRemovesOnlyEarlierStrokes)
{
    // The two lines cross at (960, 540). Of the other probes, (400, 540) lies only on the first
    // line and (960, 900) only on the second.
    const QList<QPointF> across = {{100, 540}, {1800, 540}};
    const QList<QPointF> down = {{960, 100}, {960, 1000}};
    StrokeLayer wiped = layerOf({pen(across, 20), eraser(down, 60)});
    EXPECT_EQ(alphaAt(wiped, {960, 540}), 0) << "wiped where they overlap";
    EXPECT_EQ(alphaAt(wiped, {400, 540}), 255) << "kept elsewhere";
    EXPECT_EQ(alphaAt(wiped, {960, 900}), 0) << "an eraser paints nothing of its own";

    StrokeLayer redrawn = layerOf({pen(across, 20), eraser(down, 60), pen(across, 20, 1.0f, Qt::red)});
    EXPECT_EQ(at(redrawn, {960, 540}), qRgba(255, 0, 0, 255)) << "a later pen stroke shows in full";

    StrokeLayer halved = layerOf({pen(across, 20), eraser(down, 60, 0.5f)});
    // An eraser of opacity 0.5 leaves 255 x (1 - 0.5) = 127.5, so the tolerance accepts either
    // rounding.
    EXPECT_NEAR(alphaAt(halved, {960, 540}), 128, 1);
    EXPECT_EQ(alphaAt(halved, {400, 540}), 255);
}

TEST(StrokeLayerTest, PensBlendTheirOpacityOverWhatLiesBelow)
{
    StrokeLayer layer = layerOf({pen({{100, 540}, {1800, 540}}, 20, 1.0f, Qt::blue),
                                 pen({{960, 100}, {960, 1000}}, 20, 0.5f, Qt::red)});
    const QRgb mixed = at(layer, {960, 540});
    EXPECT_EQ(qAlpha(mixed), 255);
    // Half red over solid blue is 127.5 of each, while alpha stays full. Further up the red line
    // nothing lies below, so alpha itself is about 128.
    EXPECT_NEAR(qRed(mixed), 128, 1);
    EXPECT_NEAR(qBlue(mixed), 127, 1);
    EXPECT_NEAR(alphaAt(layer, {960, 900}), 128, 1);
}

TEST(StrokeLayerTest, AClickIsADotAndASinglePointNothing)
{
    // Two equal points form a segment of no length, which still paints a dot; one point alone
    // forms no segment.
    StrokeLayer click = layerOf({pen({{960, 540}, {960, 540}}, 20)});
    EXPECT_EQ(alphaAt(click, {960, 540}), 255);
    StrokeLayer point = layerOf({pen({{960, 540}}, 20)});
    EXPECT_EQ(alphaAt(point, {960, 540}), 0);
}

TEST(StrokeLayerTest, ALiveStrokeEqualsItsReplay)
{
    // Crossing itself, half transparent, over stored strokes, then an eraser: drawn point by
    // point it must leave exactly the pixels a replay of the finished strokes gives.
    const QList<Stroke> stored = {pen({{100, 100}, {1800, 1000}}, 40, 1.0f, Qt::green),
                                  pen({{100, 1000}, {1800, 100}}, 25, 0.7f, Qt::blue)};
    QList<QPointF> rosette;
    // t runs from 0 to 20 in 401 points. The factors 700 and 450 keep x within 260 to 1660 and y
    // within 90 to 990, inside the picture.
    for (int i = 0; i <= 400; ++i) {
        const double t = i * 0.05;
        rosette.append({960 + std::cos(t) * 700 * std::cos(3.3 * t), 540 + std::sin(t) * 450 * std::cos(3.3 * t)});
    }
    const QList<Stroke> live = {
        pen({{300, 300}, {1500, 800}, {1500, 300}, {300, 800}, {900, 200}}, 30, 0.5f, Qt::red),
        eraser({{200, 540}, {1700, 560}, {1000, 900}}, 50, 0.6f),
        pen(rosette, 16, 0.45f, Qt::magenta),
    };
    StrokeLayer drawn = layerOf(stored);
    // Asking for the image here renders the stored strokes first, so the live strokes are added to
    // an existing image.
    drawn.image();
    for (const Stroke& s : live) {
        Stroke first = s;
        // The stroke begins with its first point only; the loop feeds the others, and each must
        // report a changed area.
        first.points = {s.points.first()};
        drawn.beginStroke(first);
        for (qsizetype i = 1; i < s.points.size(); ++i)
            EXPECT_FALSE(drawn.extendStroke(s.points.at(i)).isEmpty());
        drawn.finishStroke();
    }
    StrokeLayer replayed = layerOf(stored + live);
    EXPECT_EQ(drawn.strokes(), stored + live);
    EXPECT_EQ(drawn.image(), replayed.image());
}

TEST(StrokeLayerTest, TheSameStrokesKeepTheCache)
{
    const QList<Stroke> strokes = {pen({{100, 100}, {1800, 1000}}, 40)};
    StrokeLayer layer = layerOf(strokes);
    layer.image();
    // Taking the rectangle also resets it, which is why the second take below can show that equal
    // strokes caused no redraw.
    EXPECT_EQ(layer.takeChangedRect(), QRect(0, 0, 960, 540)) << "replayed once";
    EXPECT_FALSE(layer.setStrokes(strokes));
    layer.image();
    EXPECT_TRUE(layer.takeChangedRect().isEmpty());

    // A new point changes only the pixels its segment reaches.
    layer.beginStroke(pen({{100, 1000}}, 10));
    // The segment maps to layer x 50 to 100 at y 540 - 500 = 40 and is 5 pixels thick. The upper
    // bounds leave room for caps and soft edges but fail if the whole layer is reported.
    const QRect changed = layer.extendStroke({200, 1000});
    EXPECT_TRUE(changed.contains(QRect(50, 40, 50, 1)));
    EXPECT_LT(changed.width(), 80);
    EXPECT_LT(changed.height(), 20);
}

TEST(StrokeLayerTest, TheCompositorDrawsTheLayersInOrder)
{
    QImage picture(192, 108, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    StrokeLayer layer = layerOf({pen({{100, 540}, {1800, 540}}, 40, 1.0f, Qt::red)});
    PictureScene scene;
    // The frame has the same 960 x 540 size as the layer's view but starts at (20, 30), so the
    // stroke at layer y 270 appears at area y 300.
    scene.placement = PicturePlacement({1000, 600}, QRectF(20, 30, 960, 540), {1920, 1080});
    scene.picture = picture;
    // The scene holds a pointer to the layer's image, so the layer must outlive the rendering.
    scene.drawings = &layer.image();

    const QImage shown = PictureCompositor::render(scene);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 0)) << "background outside the frame";
    EXPECT_EQ(shown.pixel(500, 100), QColor(Qt::darkGreen).rgb()) << "the picture in its frame";
    EXPECT_EQ(shown.pixel(500, 30 + 270), qRgb(255, 0, 0)) << "the stroke over it";

    scene.pictureShown = false;
    scene.background = Qt::white;
    const QImage onWhite = PictureCompositor::render(scene);
    EXPECT_EQ(onWhite.pixel(500, 100), qRgb(255, 255, 255)) << "drawing on white, no picture";
    EXPECT_EQ(onWhite.pixel(500, 30 + 270), qRgb(255, 0, 0));
}
