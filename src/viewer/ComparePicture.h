#pragma once

#include "platform/media/VideoFrame.h"
#include "platform/picture/CompareScene.h"
#include "platform/picture/StrokeLayer.h"

// B's side of the picture area while two versions are compared, kept by the
// view beside A's own state: B's frame (shown together with the A frame it
// goes with), its size, grade and strokes, the layout, and the pointer's
// business with the divider or B's strokes. Main thread only.
struct ComparePicture {
    CompareLayout layout = CompareLayout::Wipe;
    double divider = 0.5;
    CompareSide shown = CompareSide::A;
    float gain = 1.0f;
    // A's latest frame, waiting for B's frame that goes with it.
    VideoFramePtr pendingA;
    VideoFramePtr frame;
    QImage picture;
    QSize movieSize;
    PictureGrade grade;
    PicturePlacement placement;
    StrokeLayer strokes;
    bool draggingDivider = false;
    bool pressedOnB = false;
};
