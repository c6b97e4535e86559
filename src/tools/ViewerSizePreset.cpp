/*
 * Turns a preset title into an enum value and that value into a window frame, computed from the
 * arguments alone. Each scaled preset has a width limit below which smallestFrame is used instead,
 * and a title that is not known ends as None, for which no frame is returned.
 */
#include "ViewerSizePreset.h"

#include <algorithm>

namespace ViewerSizePreset {

namespace {
QSize smallestFrame(float aspectRatio)
{
    // At 16:9 this is 440 / 1.778 + 56 = 303.5, so 440 x 303. A ratio of zero or less would break
    // the division and leaves just the strip's height.
    const float height = aspectRatio > 0 ? float(smallestWidth) / aspectRatio + float(stripHeight) : float(stripHeight);
    return {smallestWidth, int(height)};
}
}

Preset presetOf(const QString& title)
{
    if (title == QLatin1String("1:1 (Actual Size)"))
        return Preset::ActualSize;
    if (title == QLatin1String("1:2 (Half Size)"))
        return Preset::HalfSize;
    if (title == QLatin1String("1:3 (Third Size)"))
        return Preset::ThirdSize;
    if (title == QLatin1String("Favourite Viewer Size"))
        return Preset::Favourite;
    return Preset::None;
}

std::optional<QRect> frame(Preset preset, const Item& item, const QRect& window, const QRect& favourite,
                           const QRect& screen)
{
    const int w = item.width;
    const int h = item.height;
    switch (preset) {
    case Preset::ActualSize: {
        if (w < smallestWidth)
            return QRect(window.topLeft(), smallestFrame(item.aspectRatio));
        const QSize size(w, h + stripHeight);
        if (w < 1920)
            return QRect(window.topLeft(), size);
        int x = screen.left() + 100;
        // left() + width() is the edge just past the screen, while QRect::right() is one less. On
        // a 1920 wide screen at 0, a 1920 wide picture moves from 100 to 0; a 2560 wide one would
        // get -640, which max holds at the left edge.
        if (x + size.width() > screen.left() + screen.width())
            x = std::max(screen.left(), screen.left() + screen.width() - size.width());
        return QRect(QPoint(x, screen.top()), size);
    }
    case Preset::HalfSize:
        if (w < 2 * smallestWidth)
            return QRect(window.topLeft(), smallestFrame(item.aspectRatio));
        return QRect(window.topLeft(), QSize(w / 2, h / 2 + stripHeight));
    case Preset::ThirdSize:
        // The limit is 1440 and not 3 * 440 = 1320, so a picture 1380 wide gets the smallest frame
        // although a third of it is 460.
        if (w < 1440)
            return QRect(window.topLeft(), smallestFrame(item.aspectRatio));
        return QRect(window.topLeft(), QSize(w / 3, h / 3 + stripHeight));
    case Preset::Favourite:
        if (favourite.width() < smallestWidth)
            return std::nullopt;
        return favourite;
    case Preset::None:
        break;
    }
    return std::nullopt;
}

}
