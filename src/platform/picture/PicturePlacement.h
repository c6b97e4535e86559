#pragma once

#include <QRectF>
#include <QSize>
#include <QTransform>

// Where the picture lies in the viewer's picture area: the area's size, the
// movie view's frame inside it (area points, origin at the top-left, before
// mirroring), the picture's size in movie pixels and the two mirrors. Every
// layer of the compositor is placed by this one value and a pointer position
// is turned into movie pixels by its inverse, so the picture and its strokes
// never drift apart. A value; any thread.
//
// The mirrors act on the whole area: mirrorY mirrors left to right about the
// area's vertical centre line, mirrorX top to bottom about its horizontal one.
// Movie pixels have their origin at the picture's lower-left corner, y upwards,
// and are those of the unmirrored picture.
class PicturePlacement {
public:
    PicturePlacement() = default;
    PicturePlacement(QSize area, QRectF frame, QSize movie, bool mirrorX = false, bool mirrorY = false);
    // The whole picture at the largest size that keeps its proportions, centred,
    // on whole points; the whole area while the picture's size is unknown.
    static QRectF fittedFrame(QSize area, QSize movie);

    QSize area() const { return m_area; }
    QRectF frame() const { return m_frame; }
    QSize movieSize() const { return m_movie; }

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
    QRectF m_frame;
    QSize m_movie;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
};
