#include "PicturePlacement.h"

PicturePlacement::PicturePlacement(QSize area, QRectF frame, QSize movie, bool mirrorX, bool mirrorY)
    : m_area(area)
    , m_frame(frame)
    , m_movie(movie)
    , m_mirrorX(mirrorX)
    , m_mirrorY(mirrorY)
{
}

QRectF PicturePlacement::fittedFrame(QSize area, QSize movie)
{
    if (movie.isEmpty() || area.isEmpty())
        return QRectF(QPointF(0, 0), area);
    const QSize fitted = movie.scaled(area, Qt::KeepAspectRatio);
    return QRectF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2, fitted.width(),
                  fitted.height());
}

bool PicturePlacement::isValid() const
{
    return !m_movie.isEmpty() && !m_frame.isEmpty();
}

float PicturePlacement::scaleX() const
{
    return isValid() ? float(m_movie.width()) / float(m_frame.width()) : 0.0f;
}

float PicturePlacement::scaleY() const
{
    return isValid() ? float(m_movie.height()) / float(m_frame.height()) : 0.0f;
}

QTransform PicturePlacement::frameToArea() const
{
    const QTransform mirror(m_mirrorY ? -1 : 1, 0, 0, m_mirrorX ? -1 : 1, m_mirrorY ? m_area.width() : 0,
                            m_mirrorX ? m_area.height() : 0);
    return QTransform::fromTranslate(m_frame.x(), m_frame.y()) * mirror;
}

QPointF PicturePlacement::movieFromArea(QPointF areaPoint) const
{
    // In the view's own points with the origin at its lower-left corner, as the
    // stored coordinates count, then scaled to movie pixels.
    const QPointF local = frameToArea().inverted().map(areaPoint);
    const double x = local.x();
    const double y = m_frame.height() - local.y();
    return {x * double(scaleX()), y * double(scaleY())};
}

QTransform PicturePlacement::movieToFrame() const
{
    if (!isValid())
        return QTransform(0, 0, 0, 0, 0, 0);
    return QTransform(1.0 / double(scaleX()), 0, 0, -1.0 / double(scaleY()), 0, m_frame.height());
}

QRectF PicturePlacement::visibleFrame() const
{
    const QRectF area(QPointF(0, 0), QSizeF(m_area));
    return area.intersected(m_frame).translated(-m_frame.topLeft());
}

QSize PicturePlacement::layerSize(qreal devicePixelRatio) const
{
    return (visibleFrame().size() * devicePixelRatio).toSize();
}

QTransform PicturePlacement::movieToLayer(qreal devicePixelRatio) const
{
    const QPointF origin = visibleFrame().topLeft();
    return movieToFrame() * QTransform::fromTranslate(-origin.x(), -origin.y())
        * QTransform::fromScale(devicePixelRatio, devicePixelRatio);
}
