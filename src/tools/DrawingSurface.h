#pragma once

#include "platform/picture/Stroke.h"
#include "tools/InteractiveMode.h"

#include <QList>

// The drawing layer of the viewer's picture area, as the drawing features see
// it: the display set to replay, the stroke being drawn over it, whether the
// drawings show, what the reviewer draws on, and the cursor over the picture.
// While no window is open every call does nothing. Main thread only.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // The strokes shown, in painting order; the same strokes again cost nothing.
    virtual void showStrokes(const QList<Stroke>& strokes) = 0;
    // The stroke being drawn, painted over the display set as it grows.
    virtual void beginLiveStroke(const Stroke& stroke) = 0;
    virtual void extendLiveStroke(QPointF point) = 0;
    // The live stroke stays on screen as the last of the display set.
    virtual void endLiveStroke() = 0;
    virtual void setDrawingsVisible(bool visible) = 0;
    // The picture area's background, and whether the picture shows over it.
    virtual void setDrawingBackground(const QColor& background, bool pictureShown) = 0;
    virtual void setPictureCursor(InteractiveMode mode) = 0;
};
