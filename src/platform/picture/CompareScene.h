#pragma once

#include "platform/picture/CompareLayout.h"
#include "platform/picture/PictureScene.h"

// What the picture area shows while two versions are compared: each side a
// scene of its own (its frame, grade, strokes and mask, placed by the
// geometry in its side's area), shown where the geometry says, the wipe's
// divider over both, and for a difference the absolute per-channel
// difference of the two graded pictures times a gain. A value.
struct CompareScene {
    CompareGeometry geometry;
    QColor background = Qt::black;
    PictureScene a;
    PictureScene b;
    float gain = 1.0f;
    QColor dividerColour = QColor(230, 230, 230);
};
