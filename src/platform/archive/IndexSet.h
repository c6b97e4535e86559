#pragma once

#include <QList>
#include <QMetaType>

// A set of unsigned indexes held as sorted, disjoint, non-adjacent ranges (NSIndexSet).
// A plain value; copy freely.
class IndexSet {
public:
    struct Range {
        quint64 location = 0;
        quint64 length = 0;
        bool operator==(const Range&) const = default;
    };

    IndexSet() = default;
    static IndexSet fromIndexes(const QList<quint64>& indexes);

    void add(quint64 index) { addRange(index, 1); }
    // Ranges that would pass the largest index are cut there.
    void addRange(quint64 location, quint64 length);
    void remove(quint64 index);

    bool contains(quint64 index) const;
    bool isEmpty() const { return m_ranges.isEmpty(); }
    quint64 count() const;
    const QList<Range>& ranges() const { return m_ranges; }
    // Every index in order; only for sets of a size one would hold in a list.
    QList<quint64> indexes() const;

    bool operator==(const IndexSet&) const = default;

private:
    QList<Range> m_ranges;
};

Q_DECLARE_METATYPE(IndexSet)
