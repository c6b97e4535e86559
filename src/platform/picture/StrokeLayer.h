#pragma once

#include "platform/picture/Stroke.h"

#include <QImage>
#include <QRect>
#include <QTransform>

// The drawings over the picture as one transparent layer of premultiplied
// ARGB pixels: the strokes of the display set replayed in order, with the
// stroke being drawn painted on top. The replay is cached and done again only
// when the strokes, the layer's size or its mapping change; a new point of the
// live stroke repaints only the pixels its segment can reach, from the cache,
// so a stroke stays smooth over thousands stored. The result equals a replay
// of every stroke with the live one last. One thread.
class StrokeLayer {
public:
    // The layer's size in pixels and the mapping of movie pixels onto them.
    void setGeometry(QSize pixels, const QTransform& movieToLayer);

    // The display set; false when it is the same as before, which keeps the
    // cache. During a live stroke the new set lies below it.
    bool setStrokes(const QList<Stroke>& strokes);
    const QList<Stroke>& strokes() const { return m_strokes; }

    // The stroke being drawn, from its first point(s); each call returns the
    // layer pixels that changed.
    QRect beginStroke(const Stroke& stroke);
    QRect extendStroke(QPointF point);
    // The live stroke joins the display set as drawn; the cache stays.
    void finishStroke();
    bool isDrawing() const { return m_drawing; }

    // The layer now, replayed first if needed (empty without a size).
    const QImage& image();
    // The pixels changed since the last call, the whole layer after a replay; forgets them.
    QRect takeChangedRect();

private:
    void replay();
    QRect segmentRect(QPointF from, QPointF to) const;
    void repaintLive(const QRect& rect);

    QSize m_size;
    QTransform m_transform;
    QList<Stroke> m_strokes;
    Stroke m_live;
    bool m_drawing = false;
    bool m_stale = true;
    QImage m_stored;
    QImage m_shown;
    QRect m_liveBounds;
    QRect m_changed;
};
