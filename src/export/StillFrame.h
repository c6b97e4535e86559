#pragma once

#include "model/Movie.h"
#include "platform/picture/ColourManagement.h"
#include "platform/picture/PictureGrade.h"
#include "platform/picture/PictureScene.h"
#include "platform/picture/Stroke.h"

#include <QImage>

class StrokeLayer;

// One frame of an item composed as the viewer shows it, rendered offscreen by
// the picture compositor: the picture fitted into an image of the asked width
// (the height following the picture's proportions), with the item's grade
// unless asked otherwise, the strokes of the unmuted bookmarks covering the
// frame (in the viewer's painting order, never graded) and the mask bars when
// asked, colour-managed when given a chain. No mirror, zoom or pixel aspect.
// Any thread.
namespace StillFrame {

struct Options {
    // 0: the picture's own width.
    int width = 0;
    bool graded = true;
    bool mask = false;
    double maskRatio = 2.35;
    float maskOpacity = 0.75f;
};

// The chain an item is shown through while colour management is active: its
// own input space, else the one the file rules give; none otherwise.
std::shared_ptr<const ColourTransform> colourTransformFor(const Movie& movie, const ColourManagement& management);

// What a still is composed of besides the picture, taken from the records on
// the main thread so that the render can run anywhere.
struct Composition {
    // Empty: the picture's own size.
    QSize movieSize;
    // 0: the movie size's proportions.
    float aspectRatio = 0.0f;
    PictureGrade grade;
    QList<Stroke> strokes;
    // The item's colour chain (colourTransformFor), or none for the picture as encoded.
    std::shared_ptr<const ColourTransform> colour;
};

// The item's size, aspect and grade with the strokes shown on the frame, and
// its colour chain when a colour management is given.
Composition compositionOf(const Movie& movie, qint64 frame, const ColourManagement* management = nullptr);

// `picture` is the composition's frame, at any size.
QImage render(const Composition& composition, const QImage& picture, const Options& options);

// Fills `scene` (already placed) with the picture, grade, colour chain,
// strokes (drawn into `strokes`, which must outlive the scene) and the mask
// bars of `maskArea`; the compare composes each of its sides so.
void composeScene(PictureScene& scene, const Composition& composition, const QImage& picture, QSize movieSize,
                  QSize maskArea, const Options& options, StrokeLayer& strokes);

// The strokes shown on the frame, in painting order.
QList<Stroke> strokesOnFrame(const Movie& movie, qint64 frame);

}
