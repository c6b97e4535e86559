/*
 * Sizes an area from A's movie, places both sides in it through one CompareGeometry, composes each
 * side into a shared scene and renders that. Since the area comes from A alone, B is fitted to A's
 * proportions and never changes the size of the output.
 */
#include "CompareStill.h"

#include "platform/picture/CompareCompositor.h"
#include "platform/picture/StrokeLayer.h"

#include <algorithm>
#include <cmath>

namespace CompareStill {

namespace {
// A composition without a movie size falls back on the decoded picture's own.
QSize compareMovieSize(const StillFrame::Composition& composition, const QImage& picture)
{
    return composition.movieSize.isEmpty() ? picture.size() : composition.movieSize;
}
}

QSize areaFor(QSize movieA, const Options& options)
{
    if (movieA.isEmpty())
        return {};
    const int width = options.still.width > 0 ? options.still.width : movieA.width();
    // A 1920x1080 movie at width 960 gives 540. The floor of 1 keeps a very flat movie from
    // rounding to no height: 4000x10 at width 100 would give 0.
    const int height = std::max(1, int(std::lround(double(width) * movieA.height() / movieA.width())));
    // The width applies to each half, so 960 becomes 1920 plus the gutter.
    if (options.layout == CompareLayout::SideBySide)
        return QSize(2 * width + CompareGeometry::gutter, height);
    return QSize(width, height);
}

QImage render(const StillFrame::Composition& a, const QImage& pictureA, const StillFrame::Composition& b,
              const QImage& pictureB, const Options& options)
{
    const QSize movieA = compareMovieSize(a, pictureA);
    const QSize movieB = compareMovieSize(b, pictureB);
    const QSize area = areaFor(movieA, options);
    if (area.isEmpty() || movieB.isEmpty())
        return {};
    CompareScene scene;
    scene.geometry = CompareGeometry(area, options.layout, options.divider, options.shown);
    scene.gain = options.gain;
    const QRectF fit = PicturePlacement::fittedViewFrame(area);
    // Each side's placement takes both movie sizes, so the two calls must receive them in the same
    // order, A before B.
    scene.a.placement = scene.geometry.placement(CompareSide::A, fit, movieA, 1.0, movieB, 1.0);
    scene.b.placement = scene.geometry.placement(CompareSide::B, fit, movieA, 1.0, movieB, 1.0);
    StrokeLayer strokesA;
    StrokeLayer strokesB;
    StillFrame::composeScene(scene.a, a, pictureA, movieA, scene.geometry.sideArea(CompareSide::A).size(),
                             options.still, strokesA);
    StillFrame::composeScene(scene.b, b, pictureB, movieB, scene.geometry.sideArea(CompareSide::B).size(),
                             options.still, strokesB);
    // RGB32 has no alpha, so the saved picture is opaque.
    return CompareCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
}

}
