#pragma once

#include "platform/picture/PicturePlacement.h"

#include <QRect>
#include <QString>

#include <optional>

// How two versions share the picture area: one at a time (flipped by a key),
// a wipe (A left of a vertical divider, B right of it), side by side (each in
// its own half, a gutter between) or their difference.
enum class CompareLayout { Flip, Wipe, SideBySide, Difference };
enum class CompareSide { A, B };

// "flip", "wipe", "side-by-side", "difference": the names sessions and trtool use.
QString compareLayoutName(CompareLayout layout);
std::optional<CompareLayout> compareLayoutNamed(const QString& name);

// Where each side of a compare lies in the picture area (points), and how each
// is placed: zoom and pan are linked (the one view frame of the viewer, mapped
// into each side's area), mirrors apply to both, and in every layout but side
// by side B is fitted to A's picture so that the two cover the same place.
// Side placements are in their side's own area, whose top-left is sideOrigin().
// A value; any thread.
class CompareGeometry {
public:
    static constexpr int gutter = 2;
    static constexpr int dividerWidth = 2;

    CompareGeometry() = default;
    // `divider` is the wipe's position as a fraction of the area's width, clamped to 0..1.
    CompareGeometry(QSize area, CompareLayout layout, double divider = 0.5, CompareSide shown = CompareSide::A);

    QSize area() const { return m_area; }
    CompareLayout layout() const { return m_layout; }
    double divider() const { return m_divider; }
    CompareSide shown() const { return m_shown; }

    // The area a side's placement covers: the whole area but side by side.
    QRect sideArea(CompareSide side) const;
    QPoint sideOrigin(CompareSide side) const { return sideArea(side).topLeft(); }
    // Where a side is seen (area points): empty for the hidden side of a flip;
    // both sides cover the whole area of a difference.
    QRect sideClip(CompareSide side) const;
    // The wipe's divider: the column where B starts, and the line drawn about it.
    int dividerX() const;
    QRect dividerRect() const;
    // The side under a point: the one drawn there (A over the gutter's left half,
    // and in a difference, where strokes go to A).
    CompareSide sideAt(QPointF areaPoint) const;

    // A side's placement from the viewer's view frame over the whole area.
    PicturePlacement placement(CompareSide side, const QRectF& viewFrame, QSize movieA, double aspectA, QSize movieB,
                               double aspectB, bool mirrorX = false, bool mirrorY = false) const;

    bool operator==(const CompareGeometry&) const = default;

private:
    QSize m_area;
    CompareLayout m_layout = CompareLayout::Wipe;
    double m_divider = 0.5;
    CompareSide m_shown = CompareSide::A;
};
