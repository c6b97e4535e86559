/*
 * Keeps a set of indexes as a sorted list of ranges, merging those that touch or overlap, so that
 * equal sets have equal lists and can be compared directly. Additions all go through addRange(),
 * which upholds that form; remove() shrinks or splits the one range holding the index.
 */
#include "platform/archive/IndexSet.h"

#include <algorithm>
#include <limits>

IndexSet IndexSet::fromIndexes(const QList<quint64>& indexes)
{
    IndexSet set;
    for (const quint64 i : indexes)
        set.add(i);
    return set;
}

void IndexSet::addRange(quint64 location, quint64 length)
{
    if (length == 0)
        return;
    // Cutting the length to the room left keeps the exclusive end from wrapping round to a small
    // number.
    const quint64 room = std::numeric_limits<quint64>::max() - location;
    quint64 end = location + std::min(length, room);  // exclusive
    quint64 start = location;
    // Strictly less, because a range that starts at the last one's end must be merged: adding 3 to
    // {0, 3} gives {0, 4}.
    if (m_ranges.isEmpty() || m_ranges.last().location + m_ranges.last().length < start) {
        m_ranges.append({start, end - start});  // the usual case: ranges added in order
        return;
    }
    QList<Range> merged;
    merged.reserve(m_ranges.size() + 1);
    bool placed = false;
    for (const Range& r : std::as_const(m_ranges)) {
        const quint64 rEnd = r.location + r.length;
        if (rEnd < start) {
            merged.append(r);
        } else if (r.location > end) {
            // The ranges are sorted, so none from here on can touch the new one, and its start and
            // end are final.
            if (!placed) {
                merged.append({start, end - start});
                placed = true;
            }
            merged.append(r);
        } else {
            start = std::min(start, r.location);
            end = std::max(end, rEnd);
        }
    }
    if (!placed)
        merged.append({start, end - start});
    m_ranges = std::move(merged);
}

void IndexSet::remove(quint64 index)
{
    for (qsizetype i = 0; i < m_ranges.size(); ++i) {
        const Range r = m_ranges.at(i);
        if (index < r.location || index >= r.location + r.length)
            continue;
        // The tail goes in first, so that the head, inserted at the same position, lands before
        // it: taking 5 from {3, 5} leaves {3, 2} and {6, 2}.
        m_ranges.removeAt(i);
        if (index + 1 < r.location + r.length)
            m_ranges.insert(i, {index + 1, r.location + r.length - index - 1});
        if (index > r.location)
            m_ranges.insert(i, {r.location, index - r.location});
        return;
    }
}

bool IndexSet::contains(quint64 index) const
{
    for (const Range& r : m_ranges)
        if (index >= r.location && index - r.location < r.length)
            return true;
    return false;
}

quint64 IndexSet::count() const
{
    quint64 n = 0;
    for (const Range& r : m_ranges)
        n += r.length;
    return n;
}

QList<quint64> IndexSet::indexes() const
{
    QList<quint64> out;
    for (const Range& r : m_ranges)
        for (quint64 i = 0; i < r.length; ++i)
            out.append(r.location + i);
    return out;
}
