/*
 * Paints a compare with QPainter. In flip, wipe and side by side, the repaint area is cut to a
 * side's clip, the painter moves to that side's origin and the side's own compositor paints its
 * scene; the divider goes on last. A difference instead renders both sides to images, subtracts
 * them and gives the result to the compositor of A as an ordinary scene. The two render functions
 * run the same paint on a temporary compositor, over the whole area.
 */
#include "CompareCompositor.h"

#include "AreaRender.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A side's picture alone (no strokes, bars or flash) over the whole area.
QImage comparePictureOnly(const PictureScene& side, qreal pixelRatio)
{
    // Works on a copy, so the caller's scene keeps its overlays. Left in, strokes and bars would
    // be subtracted as if they were picture.
    PictureScene picture = side;
    picture.drawings = nullptr;
    picture.mask.shown = false;
    picture.flash = 0;
    return PictureCompositor::render(picture, pixelRatio);
}
}

QImage CompareCompositor::difference(const QImage& a, const QImage& b, float gain)
{
    // Two null images have equal sizes, so the null test is needed as well; either case gives a
    // null image.
    if (a.size() != b.size() || a.isNull())
        return {};
    // Format_RGB32 holds one QRgb per pixel, which is what lets the loop read whole lines as QRgb
    // arrays.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    QImage out(a.size(), QImage::Format_RGB32);
    // A NaN or infinite gain counts as 1, a negative one as 0.
    const float g = std::isfinite(gain) ? std::max(gain, 0.0f) : 1.0f;
    // With a gain of 4, 100 against 90 gives 40, while 200 against 50 gives 600 and is cut to 255.
    const auto channel = [g](int x, int y) { return std::min(255, int(std::lround(std::abs(x - y) * g))); };
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const QRgb* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            o[x] = qRgb(channel(qRed(l[x]), qRed(r[x])), channel(qGreen(l[x]), qGreen(r[x])),
                        channel(qBlue(l[x]), qBlue(r[x])));
    }
    return out;
}

PictureScene CompareCompositor::differenceScene(const CompareScene& scene, qreal pixelRatio)
{
    const QSize area = scene.geometry.area();
    PictureScene shown = scene.a;
    shown.picture =
        difference(comparePictureOnly(scene.a, pixelRatio), comparePictureOnly(scene.b, pixelRatio), scene.gain);
    // Zoom and pan are already in the rendered pixels, so the image is fitted to the area as a
    // whole instead of reusing A's placement.
    shown.placement = PicturePlacement(area, PicturePlacement::fittedViewFrame(area), area);
    // Each side went through its own grade and colour chain already.
    shown.grade = PictureGrade();
    shown.colour = nullptr;
    shown.drawings = nullptr;
    shown.background = scene.background;
    return shown;
}

void CompareCompositor::paint(QPainter& painter, const CompareScene& scene, const QRect& clip, qreal pixelRatio)
{
    // A ratio of 0 or less means the one of the device being painted on.
    const qreal ratio = pixelRatio > 0 ? pixelRatio : painter.device()->devicePixelRatioF();
    const CompareGeometry& geometry = scene.geometry;
    // Filled before the sides, so the gutter and an area no side covers show the background.
    PictureCompositor::fillArea(painter, clip, scene.background);
    if (geometry.layout() == CompareLayout::Difference) {
        m_a.paint(painter, differenceScene(scene, ratio), clip, ratio);
        return;
    }
    for (const CompareSide side : {CompareSide::A, CompareSide::B}) {
        const QRect part = clip & geometry.sideClip(side);
        if (part.isEmpty())
            continue;
        // Side scenes are placed from their own top-left, so the painter moves forward and the
        // clip back. In an area 1002 wide, B starts at 502 and a clip at 600 reaches its
        // compositor as 98.
        const QPoint origin = geometry.sideOrigin(side);
        painter.save();
        painter.translate(origin);
        (side == CompareSide::A ? m_a : m_b)
            .paint(painter, side == CompareSide::A ? scene.a : scene.b, part.translated(-origin), ratio);
        painter.restore();
    }
    const QRect divider = clip & geometry.dividerRect();
    if (!divider.isEmpty())
        painter.fillRect(divider, scene.dividerColour);
}

QImage CompareCompositor::render(const CompareScene& scene, qreal devicePixelRatio)
{
    const QRect area(QPoint(0, 0), scene.geometry.area());
    return AreaRender::atRatio(area.size(), devicePixelRatio, [&](QPainter& painter, qreal ratio) {
        CompareCompositor().paint(painter, scene, area, ratio);
    });
}

QImage CompareCompositor::render(const CompareScene& scene, QSize pixels)
{
    const QRect area(QPoint(0, 0), scene.geometry.area());
    return AreaRender::atPixels(area.size(), pixels, scene.background, [&](QPainter& painter, qreal ratio) {
        CompareCompositor().paint(painter, scene, area, ratio);
    });
}
