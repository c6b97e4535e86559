#pragma once

#include "platform/picture/ColourTransform.h"
#include "platform/picture/MaskLayout.h"
#include "platform/picture/PictureGrade.h"
#include "platform/picture/PicturePlacement.h"

#include <QColor>
#include <QImage>

// What the picture area shows, layer by layer in the order they are drawn:
// the background, the picture with its grade through its placement (hidden
// when the reviewer draws on the background instead), the drawings over the
// visible part of the frame (never graded), and the two mask bars over the
// whole area (laid out for the area, not moved by zoom or mirrors), and the
// snapshot's white flash over everything. Both the
// OpenGL and the software path draw this one description. A value; the
// stroke layer is pointed to, not copied, so that it can go on changing in
// place once the scene has been drawn.
struct PictureScene {
    PicturePlacement placement;
    QColor background = Qt::black;
    // The current frame in RGB at any size; it is stretched onto the frame.
    QImage picture;
    bool pictureShown = true;
    // The identity while the picture is shown ungraded.
    PictureGrade grade;
    // The colour-managed chain the grade sits in, or none (the grade on sRGB values).
    std::shared_ptr<const ColourTransform> colour;
    // A stroke layer over the placement's visible frame (StrokeLayer), or none.
    const QImage* drawings = nullptr;
    MaskLayout mask;
    QColor maskColour = QColor(0, 0, 0, 191);
    // The opacity of the white flash over the whole area; 0 shows none.
    float flash = 0.0f;
};
