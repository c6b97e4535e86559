/*
 * Turns the area, the view frame and the picture's size into the rectangles and transforms that
 * place the layers, and leads pointer positions back to movie pixels. The constructor derives the
 * picture's frame once, and the mappings build on it: movie pixels go to frame points, then
 * through the mirrors to the area or onto a layer's pixels. The zoom functions are static and
 * return a new view frame, from which the caller makes a new placement.
 */
#include "PicturePlacement.h"

#include <cmath>

namespace {
constexpr double zoomStep = 1.2;

// Growing a width of 1000 at x = 0 to 1200 moves x to -100, so the centre stays at 500.
QRectF resizedAboutCentre(const QRectF& old, QSizeF size)
{
    return QRectF(old.x() + double(float((old.width() - size.width()) * 0.5)),
                  old.y() + double(float((old.height() - size.height()) * 0.5)), size.width(), size.height());
}
}

PicturePlacement::PicturePlacement(QSize area, QRectF viewFrame, QSize movie, bool mirrorX, bool mirrorY,
                                   double pixelAspect)
    : m_area(area)
    , m_viewFrame(viewFrame)
    , m_frame(pictureFrame(viewFrame, movie, pixelAspect))
    , m_movie(movie)
    , m_mirrorX(mirrorX)
    , m_mirrorY(mirrorY)
    , m_pixelAspect(pixelAspect)
{
}

QRectF PicturePlacement::fittedFrame(QSize area, QSize movie)
{
    return pictureFrame(fittedViewFrame(area), movie, 1.0);
}

QRectF PicturePlacement::pictureFrame(const QRectF& viewFrame, QSize movie, double pixelAspect)
{
    if (movie.isEmpty() || viewFrame.isEmpty() || pixelAspect <= 0)
        return viewFrame;
    // In a 1000 x 600 view frame, a 400 x 400 movie of pixel aspect 1.5 counts as 600 x 400. As
    // 1000 * 400 exceeds 600 * 600, the height limits it: the picture is 900 x 600 and starts 50
    // points in.
    const double shownWidth = movie.width() * pixelAspect;
    const double shownHeight = movie.height();
    const double width = viewFrame.width();
    const double height = viewFrame.height();
    // Cross-multiplied, so that a frame of the picture's own proportions is filled exactly.
    const QSizeF fitted = width * shownHeight > height * shownWidth
        ? QSizeF(std::trunc(height * shownWidth / shownHeight), height)
        : QSizeF(width, std::trunc(width * shownHeight / shownWidth));
    return QRectF(viewFrame.x() + std::trunc((width - fitted.width()) / 2),
                  viewFrame.y() + std::trunc((height - fitted.height()) / 2), fitted.width(), fitted.height());
}

QRectF PicturePlacement::fittedViewFrame(QSize area)
{
    return QRectF(QPointF(0, 0), QSizeF(area));
}

QRectF PicturePlacement::actualSizeViewFrame(const QRectF& old, QSizeF pictureSize)
{
    // Truncation goes towards zero: shrinking a width of 1001 to 500 gives dx = -250.5, and x
    // moves right by 250.
    const float dx = (float(pictureSize.width()) - float(old.width())) * 0.5f;
    const float dy = (float(pictureSize.height()) - float(old.height())) * 0.5f;
    return QRectF(old.x() - std::trunc(dx), old.y() - std::trunc(dy), pictureSize.width(), pictureSize.height());
}

QRectF PicturePlacement::zoomedInViewFrame(const QRectF& old)
{
    return resizedAboutCentre(old, old.size() * zoomStep);
}

QRectF PicturePlacement::zoomedOutViewFrame(const QRectF& old)
{
    return resizedAboutCentre(old, old.size() / zoomStep);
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

// Qt applies the left factor first, so the frame is moved into place and then mirrored about the
// area. With an area 800 wide and a frame at x = 100, mirrorY takes the frame's left edge to 700.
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
    // Points outside the frame are not clamped and give coordinates beyond the picture; an invalid
    // placement gives zeros, because its scales are zero.
    const double x = local.x();
    const double y = m_frame.height() - local.y();
    return {x * double(scaleX()), y * double(scaleY())};
}

QTransform PicturePlacement::movieToFrame() const
{
    // The scales are zero here and cannot be inverted; this matrix sends each point to the origin
    // instead.
    if (!isValid())
        return QTransform(0, 0, 0, 0, 0, 0);
    // The negative factor turns the y axis over, so movie y = 0 lands on the frame's bottom edge.
    return QTransform(1.0 / double(scaleX()), 0, 0, -1.0 / double(scaleY()), 0, m_frame.height());
}

QRectF PicturePlacement::visibleFrame() const
{
    // The mirrors can be left out because they map the area onto itself. A frame 1200 wide at x =
    // -200 in an area 800 wide is visible from 200 to 1000 in its own points.
    const QRectF area(QPointF(0, 0), QSizeF(m_area));
    return area.intersected(m_frame).translated(-m_frame.topLeft());
}

QSize PicturePlacement::layerSize(qreal devicePixelRatio) const
{
    return (visibleFrame().size() * devicePixelRatio).toSize();
}

QTransform PicturePlacement::movieToLayer(qreal devicePixelRatio) const
{
    // The visible corner is subtracted in points, so it has to come before the scaling to device
    // pixels.
    const QPointF origin = visibleFrame().topLeft();
    return movieToFrame() * QTransform::fromTranslate(-origin.x(), -origin.y())
        * QTransform::fromScale(devicePixelRatio, devicePixelRatio);
}
