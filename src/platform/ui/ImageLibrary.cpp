/*
 * Draws small named pictures with QPainter instead of loading image files. A table maps a name to
 * a recipe, which is a logical size plus a function that paints into a rectangle; flag, dot, loop
 * and volume make such functions for pictures that differ only in colour or number of waves. A
 * lookup tries a cache of finished pictures first, then runs the recipe once at double resolution
 * and keeps the result. The cache is an unguarded static, so lookups belong on one thread.
 */
#include "ImageLibrary.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ImageLibrary {

namespace {
using Painter = std::function<void(QPainter&, const QRectF&)>;

// The size is in logical pixels, and the painter gets a rectangle of that size starting at (0, 0).
// Coordinates in a recipe are therefore independent of the real pixel count.
struct Recipe {
    QSize size;
    Painter paint;
};

// The colour is captured by value because the returned function runs long after this call has
// ended. The same holds for dot, loop and the wave count in volume.
Painter flag(QColor colour)
{
    return [colour](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(r.left() + 3, r.top() + 1), QPointF(r.left() + 3, r.bottom() - 1));
        // In a 16 by 16 picture the cloth is a triangle with corners (3.5, 2), (14, 5) and (3.5,
        // 9), starting half a pixel right of the pole's centre line at x = 3.
        QPainterPath cloth;
        cloth.moveTo(r.left() + 3.5, r.top() + 2);
        cloth.lineTo(r.right() - 2, r.top() + 5);
        cloth.lineTo(r.left() + 3.5, r.top() + 9);
        cloth.closeSubpath();
        p.fillPath(cloth, colour);
    };
}

Painter dot(QColor colour)
{
    return [colour](QPainter& p, const QRectF& r) {
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour);
        // Insetting by 3 on each side leaves a circle 10 across in a 16 by 16 picture, with room
        // for the outline.
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
    };
}

Painter loop(QColor colour)
{
    return [colour](QPainter& p, const QRectF& r) {
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 30 and sweeping 300 degrees ends at 330, which leaves a 60 degree gap on the
        // right; the arrow head sits at its upper end.
        p.drawArc(r.adjusted(3, 4, -3, -4), 30 * 16, 300 * 16);
        QPainterPath head;
        head.moveTo(r.right() - 2, r.center().y() - 4);
        head.lineTo(r.right() - 6, r.center().y() - 6);
        head.lineTo(r.right() - 5, r.center().y() - 1);
        head.closeSubpath();
        p.fillPath(head, colour);
    };
}

// The waves count from 0 (speaker alone) upwards. Each wave adds 3 to the radius, so three waves
// reach x = 9 + 9 = 18, which is why these recipes are 20 wide and not 16.
Painter volume(int waves)
{
    return [waves](QPainter& p, const QRectF& r) {
        const QColor ink(230, 230, 230);
        QPainterPath speaker;
        speaker.moveTo(r.left() + 2, r.center().y() - 3);
        speaker.lineTo(r.left() + 5, r.center().y() - 3);
        speaker.lineTo(r.left() + 9, r.top() + 3);
        speaker.lineTo(r.left() + 9, r.bottom() - 3);
        speaker.lineTo(r.left() + 5, r.center().y() + 3);
        speaker.lineTo(r.left() + 2, r.center().y() + 3);
        speaker.closeSubpath();
        p.fillPath(speaker, ink);
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= waves; ++i) {
            const double radius = 3.0 * i;
            // The square is centred on the speaker's right edge at mid-height, and the sweep from
            // -45 to 45 degrees keeps just the part that faces right.
            p.drawArc(QRectF(r.left() + 9 - radius, r.center().y() - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
        }
    };
}

// A function-local static is built on the first call and stays constant afterwards, so iterators
// and references into it remain valid for the rest of the run.
const QHash<QString, Recipe>& recipes()
{
    static const QHash<QString, Recipe> table = {
        {"flag_Green.png", {{16, 16}, flag(QColor(40, 180, 60))}},
        {"flag_Yellow.png", {{16, 16}, flag(QColor(240, 210, 40))}},
        {"flag_Orange.png", {{16, 16}, flag(QColor(245, 140, 30))}},
        {"flag_Red.png", {{16, 16}, flag(QColor(220, 40, 40))}},
        {"flag_Purple.png", {{16, 16}, flag(QColor(150, 70, 200))}},
        {"flag_Blue.png", {{16, 16}, flag(QColor(50, 110, 230))}},
        {"flag_Grey.png", {{16, 16}, flag(QColor(140, 140, 140))}},
        {"NSStatusNone", {{16, 16}, dot(QColor(200, 200, 200))}},
        {"NSStatusUnavailable", {{16, 16}, dot(QColor(220, 40, 40))}},
        {"loop_OFF.png", {{16, 16}, loop(QColor(150, 150, 150))}},
        {"loop_ON.png", {{16, 16}, loop(QColor(60, 200, 80))}},
        {"greenBar_05.png", {{6, 16}, [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(60, 200, 80)); }}},
        {"tr-grabIcon-01.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             // The three stripes start at y = 4, 7.5 and 11, each 1.5 high.
             for (int row = 0; row < 3; ++row)
                 p.fillRect(QRectF(r.left() + 3, r.top() + 4 + row * 3.5, r.width() - 6, 1.5), QColor(150, 150, 150));
         }}},
        {"copy 03 white.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             p.setPen(QPen(Qt::white, 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(r.adjusted(2, 2, -6, -6));
             // The front sheet is translucent, so the back sheet's outline still shows where the
             // two overlap between 6 and 10.
             p.setBrush(QColor(255, 255, 255, 90));
             p.drawRect(r.adjusted(6, 6, -2, -2));
         }}},
        {"tr-notesActive-03.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             p.setPen(QPen(QColor(90, 90, 90), 1));
             p.setBrush(QColor(250, 230, 120));
             p.drawRect(r.adjusted(2.5, 1.5, -2.5, -1.5));
             for (int line = 0; line < 3; ++line)
                 p.drawLine(QPointF(r.left() + 5, r.top() + 5 + line * 3), QPointF(r.right() - 5, r.top() + 5 + line * 3));
         }}},
        {"bookmark_on.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             QPainterPath ribbon;
             ribbon.moveTo(r.left() + 4, r.top() + 1);
             ribbon.lineTo(r.right() - 4, r.top() + 1);
             ribbon.lineTo(r.right() - 4, r.bottom() - 1);
             // The middle point lies 4 above the two lower corners, which cuts the notch into the
             // ribbon's end.
             ribbon.lineTo(r.center().x(), r.bottom() - 5);
             ribbon.lineTo(r.left() + 4, r.bottom() - 1);
             ribbon.closeSubpath();
             p.fillPath(ribbon, QColor(60, 200, 80));
         }}},
        {"tr-brushActive-01.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             p.setPen(QPen(QColor(90, 60, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(r.right() - 2, r.top() + 2), QPointF(r.left() + 7, r.bottom() - 7));
             // The tip is drawn after the handle to cover its lower end, and without a pen so that
             // the handle's brown stroke doesn't outline it.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(240, 200, 40));
             p.drawEllipse(QRectF(r.left() + 2, r.bottom() - 8, 6, 6));
         }}},
        {"tr-levelsActive-01.png", {{16, 16}, [](QPainter& p, const QRectF& r) {
             const QColor bars[] = {QColor(220, 60, 60), QColor(60, 200, 80), QColor(60, 110, 230)};
             // Top and height change by the same amount in opposite directions: tops 4, 6, 8 with
             // heights 10, 8, 6. All three bars thus stand on y = 14.
             for (int i = 0; i < 3; ++i)
                 p.fillRect(QRectF(r.left() + 2 + i * 4.5, r.top() + 4 + i * 2, 3, r.height() - 6 - i * 2), bars[i]);
         }}},
        {"tr-volume-01.png", {{20, 16}, volume(0)}},
        {"tr-volume-02.png", {{20, 16}, volume(1)}},
        {"tr-volume-03.png", {{20, 16}, volume(2)}},
        {"tr-volume-04.png", {{20, 16}, volume(3)}},
        {"TRM_filmstrip.png", {{64, 64}, [](QPainter& p, const QRectF& r) {
             p.fillRect(r.adjusted(8, 2, -8, -2), QColor(40, 40, 40));
             // Six holes at a pitch of 9.5 run from y = 6 to 58.5, inside the strip's 2 to 62.
             // Both columns keep 3 from the strip's edges.
             for (int hole = 0; hole < 6; ++hole) {
                 p.fillRect(QRectF(r.left() + 11, r.top() + 6 + hole * 9.5, 5, 5), Qt::white);
                 p.fillRect(QRectF(r.right() - 16, r.top() + 6 + hole * 9.5, 5, 5), Qt::white);
             }
             p.fillRect(r.adjusted(20, 8, -20, -8), QColor(230, 190, 60));
         }}},
        {"TR_cursor_addingItems_04.png", {{24, 24}, [](QPainter& p, const QRectF& r) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(Qt::white);
             p.drawEllipse(r.adjusted(3, 3, -3, -3));
             p.setPen(QPen(QColor(40, 140, 60), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(r.center().x(), r.top() + 7), QPointF(r.center().x(), r.bottom() - 7));
             p.drawLine(QPointF(r.left() + 7, r.center().y()), QPointF(r.right() - 7, r.center().y()));
         }}},
        {"loading_icon_05.icns", {{100, 56}, [](QPainter& p, const QRectF& r) {
             p.fillRect(r, QColor(50, 50, 50));
             p.setPen(QPen(QColor(200, 200, 200), 3, Qt::SolidLine, Qt::RoundCap));
             // A three-quarter circle of diameter 24, centred at (50, 28), starting at three
             // o'clock.
             p.drawArc(QRectF(r.center().x() - 12, r.center().y() - 12, 24, 24), 0, 270 * 16);
         }}},
    };
    return table;
}
}

QImage image(const QString& name)
{
    // Holds finished pictures for the life of the program. Its size is bounded by the table,
    // because unknown names return before anything is inserted.
    static QHash<QString, QImage> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    const auto recipe = recipes().constFind(name);
    if (recipe == recipes().constEnd())
        return {};
    constexpr qreal scale = 2.0; // drawn at twice the size for high-density screens
    // A 16 by 16 recipe gets 32 by 32 real pixels.
    QImage pixels(recipe->size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised memory, so it must be cleared before painting; the recipes
    // leave parts of it untouched.
    pixels.fill(Qt::transparent);
    // Must be set before the painter is opened: the painter then scales logical coordinates by 2,
    // and the recipe's 16 fills the 32 pixels.
    pixels.setDevicePixelRatio(scale);
    {
        // The inner block ends the painter before the image is shared with the cache and the
        // caller.
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        recipe->paint(painter, QRectF(QPointF(0, 0), QSizeF(recipe->size)));
    }
    cache.insert(name, pixels);
    return pixels;
}

bool contains(const QString& name)
{
    return recipes().contains(name);
}

QStringList names()
{
    // The order is that of the hash, so a caller that needs a stable order must sort.
    return recipes().keys();
}

}
