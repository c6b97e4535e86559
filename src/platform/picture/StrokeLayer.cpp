/*
 * Keeps two images: m_stored holds the finished strokes, m_shown the same with the live stroke on
 * top. New geometry or strokes only set m_stale, and the work waits until image() calls replay().
 * While the cache is fresh, a new segment restores its rectangle of m_shown from m_stored and
 * paints the live stroke again inside it; finishStroke() then copies the live pixels back into
 * m_stored.
 */
#include "StrokeLayer.h"

#include "platform/picture/StrokePainter.h"

#include <QPainter>

#include <utility>


namespace {
QRect wholeLayer(QSize size)
{
    return QRect(QPoint(0, 0), size);
}
}

void StrokeLayer::setGeometry(QSize pixels, const QTransform& movieToLayer)
{
    if (pixels == m_size && movieToLayer == m_transform)
        return;
    m_size = pixels;
    m_transform = movieToLayer;
    m_stale = true;
}

bool StrokeLayer::setStrokes(const QList<Stroke>& strokes)
{
    if (strokes == m_strokes)
        return false;
    m_strokes = strokes;
    m_stale = true;
    return true;
}

QRect StrokeLayer::beginStroke(const Stroke& stroke)
{
    m_live = stroke;
    m_drawing = true;
    m_liveBounds = QRect();
    QRect changed;
    for (qsizetype i = 1; i < m_live.points.size(); ++i)
        changed |= segmentRect(m_live.points.at(i - 1), m_live.points.at(i));
    repaintLive(changed);
    // With a stale cache repaintLive() has painted nothing, so the whole layer is reported and the
    // next image() draws it.
    return m_stale ? wholeLayer(m_size) : changed;
}

QRect StrokeLayer::extendStroke(QPointF point)
{
    if (!m_drawing)
        return {};
    m_live.points.append(point);
    if (m_live.points.size() < 2)
        return {};
    const QRect changed = segmentRect(m_live.points.at(m_live.points.size() - 2), point);
    repaintLive(changed);
    return m_stale ? wholeLayer(m_size) : changed;
}

void StrokeLayer::finishStroke()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    m_strokes.append(m_live);
    // A stale cache needs no copy, because the next replay() paints the stroke from m_strokes.
    if (!m_stale && !m_liveBounds.isEmpty()) {
        QPainter painter(&m_stored);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(m_liveBounds, m_shown, m_liveBounds);
    }
    m_live = Stroke();
}

const QImage& StrokeLayer::image()
{
    if (m_stale)
        replay();
    return m_shown;
}

// m_changed covers the whole layer only once replay() has run, so after a geometry or stroke
// change call image() first.
QRect StrokeLayer::takeChangedRect()
{
    return std::exchange(m_changed, QRect());
}

QRect StrokeLayer::segmentRect(QPointF from, QPointF to) const
{
    const double reach = StrokePainter::reach(m_transform, m_live.width);
    // Normalised because a segment drawn leftwards or upwards gives a negative width or height.
    const QRectF ends = QRectF(m_transform.map(from), m_transform.map(to)).normalized();
    const QRectF padded = ends.adjusted(-reach, -reach, reach, reach);
    if (!padded.isValid())
        return {};
    return padded.toAlignedRect() & wholeLayer(m_size);
}

void StrokeLayer::repaintLive(const QRect& rect)
{
    if (m_stale || rect.isEmpty())
        return;
    m_liveBounds |= rect;
    m_changed |= rect;
    QPainter painter(&m_shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The old pixels go first: painting a stroke of opacity 0.5 over itself would give 0.75.
    painter.drawImage(rect, m_stored, rect);
    // Set before the transform, so the clip is in layer pixels; outside it the stroke must not
    // blend twice.
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_transform);
    StrokePainter::paint(painter, m_live, rect);
}

void StrokeLayer::replay()
{
    m_stale = false;
    m_changed = wholeLayer(m_size);
    if (m_size.isEmpty()) {
        m_stored = QImage();
        m_shown = QImage();
        return;
    }
    if (m_stored.size() != m_size)
        m_stored = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    m_stored.fill(Qt::transparent);
    {
        QPainter painter(&m_stored);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(m_transform);
        for (const Stroke& stroke : std::as_const(m_strokes))
            StrokePainter::paint(painter, stroke);
    }
    m_shown = m_stored.copy();
    if (m_drawing) {
        // The whole live stroke was just painted, so finishStroke() must copy the full layer.
        m_liveBounds = wholeLayer(m_size);
        QPainter painter(&m_shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(m_transform);
        StrokePainter::paint(painter, m_live);
    }
}
