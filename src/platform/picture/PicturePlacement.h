#pragma once

#include <QRectF>
#include <QSize>
#include <QTransform>

// Where the picture lies in the viewer's picture area: the area's size, the
// movie view's frame inside it (area points, origin at the top-left, before
// mirroring; the whole area when fitted, larger when zoomed, moved by panning),
// the picture's size in movie pixels, the pixel aspect it is shown with and
// the two mirrors. The picture fills the movie view's frame as far as its
// displayed proportions (width x pixel aspect : height) allow, centred. Every
// layer of the compositor is placed by this one value and a pointer position
// is turned into movie pixels by its inverse, so the picture and its strokes
// never drift apart. A value; any thread.
//
// The mirrors act on the whole area: mirrorY mirrors left to right about the
// area's vertical centre line, mirrorX top to bottom about its horizontal one.
// Movie pixels have their origin at the picture's lower-left corner, y upwards,
// and are those of the unmirrored picture whatever the pixel aspect.
class PicturePlacement {
public:
    PicturePlacement() = default;
    PicturePlacement(QSize area, QRectF viewFrame, QSize movie, bool mirrorX = false, bool mirrorY = false,
                     double pixelAspect = 1.0);
    // The whole picture at the largest size that keeps its proportions, centred,
    // on whole points; the whole area while the picture's size is unknown.
    static QRectF fittedFrame(QSize area, QSize movie);
    // The same inside a movie view's frame, with the picture's pixels `pixelAspect` times as wide as high.
    static QRectF pictureFrame(const QRectF& viewFrame, QSize movie, double pixelAspect);

    // The movie view's frame after the viewer's zoom commands: the whole area
    // (fit); the picture's displayed size about the old centre, the offsets in
    // single precision and truncated (1:1); 1.2 times larger or smaller about
    // the centre, the offsets narrowed to single precision (zoom in and out).
    static QRectF fittedViewFrame(QSize area);
    static QRectF actualSizeViewFrame(const QRectF& old, QSizeF pictureSize);
    static QRectF zoomedInViewFrame(const QRectF& old);
    static QRectF zoomedOutViewFrame(const QRectF& old);

    QSize area() const { return m_area; }
    QRectF viewFrame() const { return m_viewFrame; }
    // The picture's rectangle inside the view frame (area points, before mirroring).
    QRectF frame() const { return m_frame; }
    QSize movieSize() const { return m_movie; }
    bool mirrorX() const { return m_mirrorX; }
    bool mirrorY() const { return m_mirrorY; }
    double pixelAspect() const { return m_pixelAspect; }

    // A non-empty frame over a picture of known size: strokes can be captured and drawn.
    bool isValid() const;
    // Movie pixels per point of the frame, in single precision (zero while not valid).
    float scaleX() const;
    float scaleY() const;
    // The movie pixel under a point of the area.
    QPointF movieFromArea(QPointF areaPoint) const;
    // Frame points (origin at the frame's top-left, unmirrored) onto the area, through the mirrors.
    QTransform frameToArea() const;
    // Movie pixels onto frame points; line widths in movie pixels scale with it.
    QTransform movieToFrame() const;
    // The part of the frame inside the area, in frame points: what the layers cover.
    QRectF visibleFrame() const;
    // A layer over the visible part of the frame at a device pixel ratio: its
    // size in pixels and the mapping of movie pixels onto them.
    QSize layerSize(qreal devicePixelRatio) const;
    QTransform movieToLayer(qreal devicePixelRatio) const;

    bool operator==(const PicturePlacement&) const = default;

private:
    QSize m_area;
    QRectF m_viewFrame;
    QRectF m_frame;
    QSize m_movie;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    double m_pixelAspect = 1.0;
};
