/*
 * Gathers what a movie record adds to a picture, then paints picture, grade, strokes and mask bars
 * into one image. compositionOf reads the record into a plain value, and render works from that
 * value and the picture alone. render sets up the placement and leaves the rest of the scene to
 * composeScene, which other callers can use with a scene they placed themselves.
 */
#include "StillFrame.h"

#include "model/DrawingDictionary.h"
#include "platform/picture/PictureCompositor.h"
#include "platform/picture/StrokeLayer.h"

#include <algorithm>
#include <cmath>

namespace StillFrame {

QList<Stroke> strokesOnFrame(const Movie& movie, qint64 frame)
{
    // As the viewer sorts its bookmarks before it shows them.
    QList<BookmarkPtr> bookmarks = movie.bookmarkStore();
    // Stable, so bookmarks with the same range keep their stored order, which decides whose
    // strokes are painted on top.
    std::stable_sort(bookmarks.begin(), bookmarks.end(), [](const BookmarkPtr& a, const BookmarkPtr& b) {
        if (a->firstFrame() != b->firstFrame())
            return a->firstFrame() < b->firstFrame();
        return a->lastFrame() < b->lastFrame();
    });
    QVariantMap drawings = DrawingDictionary::empty();
    // Both ends count: a bookmark from 10 to 20 shows on frames 10 and 20.
    for (const BookmarkPtr& bookmark : std::as_const(bookmarks))
        if (!bookmark->mute() && bookmark->firstFrame() <= frame && frame <= bookmark->lastFrame()
            && bookmark->hasDrawings())
            DrawingDictionary::append(drawings, bookmark->drawings());
    return DrawingDictionary::strokes(drawings);
}

std::shared_ptr<const ColourTransform> colourTransformFor(const Movie& movie, const ColourManagement& management)
{
    if (!management.isActive())
        return nullptr;
    return management.transformFor(management.inputSpaceFor(movie.colourSpace(), movie.filepathString()));
}

Composition compositionOf(const Movie& movie, qint64 frame, const ColourManagement* management)
{
    Composition composition;
    // With either side at 0 the size stays empty, and render falls back to the picture's own.
    if (movie.mMovieWidth() > 0 && movie.mMovieHeight() > 0)
        composition.movieSize = QSize(movie.mMovieWidth(), movie.mMovieHeight());
    composition.aspectRatio = movie.mMovieAspectRatio();
    composition.grade = movie.pictureGrade();
    composition.strokes = strokesOnFrame(movie, frame);
    if (management)
        composition.colour = colourTransformFor(movie, *management);
    return composition;
}

QImage render(const Composition& composition, const QImage& picture, const Options& options)
{
    const QSize movieSize = composition.movieSize.isEmpty() ? picture.size() : composition.movieSize;
    // Returns a null image when neither size is known; it also keeps zero out of the division
    // below.
    if (movieSize.isEmpty())
        return {};
    const int width = options.width > 0 ? options.width : movieSize.width();
    // A 1920x1080 movie at width 640 gives 360. The minimum of 1 matters for extreme strips:
    // 4000x1 at width 100 would round to 0.
    const int height = std::max(1, int(std::lround(double(width) * movieSize.height() / movieSize.width())));
    const QSize area(width, height);

    PictureScene scene;
    scene.placement = PicturePlacement(area, PicturePlacement::fittedViewFrame(area), movieSize);
    // The scene keeps a pointer to this layer's image, so the layer has to live until the
    // compositor has run.
    StrokeLayer strokes;
    composeScene(scene, composition, picture, movieSize, area, options, strokes);
    return PictureCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
}

void composeScene(PictureScene& scene, const Composition& composition, const QImage& picture, QSize movieSize,
                  QSize maskArea, const Options& options, StrokeLayer& strokes)
{
    scene.picture = picture;
    // When ungraded, the scene keeps the grade it came with.
    if (options.graded)
        scene.grade = composition.grade;
    scene.colour = composition.colour;
    // Size and mapping come from the scene's placement, which must therefore be set before this
    // call.
    strokes.setGeometry(scene.placement.layerSize(1.0), scene.placement.movieToLayer(1.0));
    strokes.setStrokes(composition.strokes);
    scene.drawings = &strokes.image();
    // Without a stored ratio the movie size decides, so its height must not be 0.
    const float aspect = composition.aspectRatio > 0 ? composition.aspectRatio
                                                     : float(movieSize.width()) / float(movieSize.height());
    scene.mask = MaskLayout::of(maskArea, options.maskRatio, aspect, options.mask);
    scene.maskColour = QColor(0, 0, 0);
    scene.maskColour.setAlphaF(std::clamp(options.maskOpacity, 0.0f, 1.0f));
}

}
