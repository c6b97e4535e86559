/*
 * Works out where the two sides of a compare lie, which part of each is seen and which side a
 * point belongs to. The painters take clips, origins and the divider from the same geometry as
 * sideAt(), so what is drawn and what is hit agree. Everything is computed on demand from the four
 * constructor values, in whole area points except for the placements. Layout names are translated
 * both ways through one table.
 */
#include "CompareLayout.h"

#include <algorithm>
#include <cmath>

namespace {
struct CompareLayoutNaming {
    CompareLayout layout;
    const char* name;
};
// Both lookups read this table; a layout without a row would have an empty name and could not be
// found by name.
constexpr CompareLayoutNaming compareLayoutNames[] = {
    {CompareLayout::Flip, "flip"},
    {CompareLayout::Wipe, "wipe"},
    {CompareLayout::SideBySide, "side-by-side"},
    {CompareLayout::Difference, "difference"},
};
}

QString compareLayoutName(CompareLayout layout)
{
    for (const CompareLayoutNaming& naming : compareLayoutNames)
        if (naming.layout == layout)
            return QString::fromLatin1(naming.name);
    return {};
}

std::optional<CompareLayout> compareLayoutNamed(const QString& name)
{
    for (const CompareLayoutNaming& naming : compareLayoutNames)
        if (name == QLatin1String(naming.name))
            return naming.layout;
    return std::nullopt;
}

// A divider that is not finite falls back to the middle, since clamping would let NaN through.
CompareGeometry::CompareGeometry(QSize area, CompareLayout layout, double divider, CompareSide shown)
    : m_area(area)
    , m_layout(layout)
    , m_divider(std::isfinite(divider) ? std::clamp(divider, 0.0, 1.0) : 0.5)
    , m_shown(shown)
{
}

QRect CompareGeometry::sideArea(CompareSide side) const
{
    if (m_layout != CompareLayout::SideBySide)
        return QRect(QPoint(0, 0), m_area);
    // The odd column goes to B: a width of 101 gives A 49 columns, the gutter 2 and B 50, starting
    // at 51. An area narrower than the gutter leaves both sides empty.
    const int left = std::max(0, (m_area.width() - gutter) / 2);
    if (side == CompareSide::A)
        return QRect(0, 0, left, m_area.height());
    return QRect(left + gutter, 0, std::max(0, m_area.width() - left - gutter), m_area.height());
}

QRect CompareGeometry::sideClip(CompareSide side) const
{
    switch (m_layout) {
    case CompareLayout::Flip:
        return side == m_shown ? QRect(QPoint(0, 0), m_area) : QRect();
    case CompareLayout::Wipe:
        // B's clip starts at the very column where A's ends, so no column is drawn twice or
        // missed. A divider at 0 or 1 leaves one clip empty.
        return side == CompareSide::A ? QRect(0, 0, dividerX(), m_area.height())
                                      : QRect(dividerX(), 0, m_area.width() - dividerX(), m_area.height());
    case CompareLayout::SideBySide:
        return sideArea(side);
    case CompareLayout::Difference:
        return QRect(QPoint(0, 0), m_area);
    }
    return {};
}

int CompareGeometry::dividerX() const
{
    return int(std::lround(m_divider * m_area.width()));
}

QRect CompareGeometry::dividerRect() const
{
    if (m_layout != CompareLayout::Wipe)
        return {};
    // The line is centred on the column but kept inside: at width 1000 and divider 1, column 1000
    // would put it at 999, and it is moved to 998. The intersection trims it in an area narrower
    // than the line.
    const int left = std::clamp(dividerX() - dividerWidth / 2, 0, std::max(0, m_area.width() - dividerWidth));
    return QRect(left, 0, dividerWidth, m_area.height()) & QRect(QPoint(0, 0), m_area);
}

CompareSide CompareGeometry::sideAt(QPointF areaPoint) const
{
    switch (m_layout) {
    case CompareLayout::Flip:
        return m_shown;
    case CompareLayout::Wipe:
        return areaPoint.x() < dividerX() ? CompareSide::A : CompareSide::B;
    case CompareLayout::SideBySide:
        // The border is the middle of the gutter. At width 101, B starts at 51, so gutter column
        // 49 counts as A and 50 as B.
        return areaPoint.x() < sideArea(CompareSide::B).x() - gutter / 2.0 ? CompareSide::A : CompareSide::B;
    case CompareLayout::Difference:
        return CompareSide::A;
    }
    return CompareSide::A;
}

PicturePlacement CompareGeometry::placement(CompareSide side, const QRectF& viewFrame, QSize movieA, double aspectA,
                                            QSize movieB, double aspectB, bool mirrorX, bool mirrorY) const
{
    const QSize movie = side == CompareSide::A ? movieA : movieB;
    const double aspect = side == CompareSide::A ? aspectA : aspectB;
    if (m_layout == CompareLayout::SideBySide) {
        const QRect own = sideArea(side);
        const double sx = m_area.width() > 0 ? double(own.width()) / m_area.width() : 0;
        const double sy = m_area.height() > 0 ? double(own.height()) / m_area.height() : 0;
        // Offset and size shrink by the same factors, so zoom and pan keep their proportion in
        // each half. Heights are equal, so in practice only the horizontal values change.
        const QRectF mapped(viewFrame.x() * sx, viewFrame.y() * sy, viewFrame.width() * sx, viewFrame.height() * sy);
        return PicturePlacement(own.size(), mapped, movie, mirrorX, mirrorY, aspect);
    }
    const PicturePlacement a(m_area, viewFrame, movieA, mirrorX, mirrorY, aspectA);
    if (side == CompareSide::A)
        return a;
    // B is placed within the frame A ended up with, not within the view frame, which makes movies
    // of different size or shape cover the same place.
    return PicturePlacement(m_area, a.frame(), movieB, mirrorX, mirrorY, aspectB);
}
