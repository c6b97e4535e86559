#pragma once

#include "platform/picture/PictureCompositor.h"
#include "platform/picture/StrokeLayer.h"
#include "tools/DrawingSurface.h"

// The picture's drawing layer for feature tests: a real stroke layer over a
// 960 x 540 view of a 1920 x 1080 picture, so that what the features show
// can be checked on rendered pixels.
class FakeDrawingSurface : public DrawingSurface {
public:
    FakeDrawingSurface() { place(PicturePlacement(QSize(960, 540), QRectF(0, 0, 960, 540), QSize(1920, 1080))); }

    void place(const PicturePlacement& p)
    {
        placement = p;
        layer.setGeometry(p.layerSize(1.0), p.movieToLayer(1.0));
    }

    void showStrokes(const QList<Stroke>& strokes) override { layer.setStrokes(strokes); }
    void beginLiveStroke(const Stroke& stroke) override { layer.beginStroke(stroke); }
    void extendLiveStroke(QPointF point) override { layer.extendStroke(point); }
    void endLiveStroke() override { layer.finishStroke(); }
    void setDrawingsVisible(bool v) override { visible = v; }
    void setDrawingBackground(const QColor& b, bool shown) override
    {
        background = b;
        pictureShown = shown;
    }
    void setPictureCursor(InteractiveMode mode) override { cursor = mode; }

    // The area as the compositor draws it over a grey picture.
    QImage render()
    {
        PictureScene scene;
        scene.placement = placement;
        scene.background = background;
        scene.picture = QImage(16, 9, QImage::Format_RGB32);
        scene.picture.fill(Qt::gray);
        scene.pictureShown = pictureShown;
        if (visible)
            scene.drawings = &layer.image();
        return PictureCompositor::render(scene);
    }
    // The rendered colour over a movie pixel.
    QRgb shownAt(QPointF moviePixel)
    {
        const QPoint p = placement.frameToArea().map(placement.movieToFrame().map(moviePixel)).toPoint();
        return render().pixel(p);
    }

    PicturePlacement placement;
    StrokeLayer layer;
    bool visible = true;
    QColor background = Qt::black;
    bool pictureShown = true;
    InteractiveMode cursor = InteractiveMode::Off;
};
