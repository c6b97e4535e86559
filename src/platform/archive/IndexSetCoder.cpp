/*
 * Converts between an IndexSet and its archived fields, whose shape follows the number of ranges:
 * the count alone for none, a plain location and length for one, packed pairs for more. Decoding
 * branches on the same count and rebuilds the set through addRange(), so stored ranges that
 * overlap or touch come out merged.
 */
#include "platform/archive/IndexSetCoder.h"

#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/PackedVarints.h"

#include <algorithm>
#include <vector>

PlistValue IndexSetCoder::encode(const IndexSet& set, KeyedArchiver& coder, KeyedArchiver::ValueOptions options)
{
    const bool isMutable = options & KeyedArchiver::MutableContainers;
    const QStringList chain = isMutable
        ? QStringList{QStringLiteral("NSMutableIndexSet"), QStringLiteral("NSIndexSet"), QStringLiteral("NSObject")}
        : QStringList{QStringLiteral("NSIndexSet"), QStringLiteral("NSObject")};
    return coder.encodeClassObject(chain.first(), chain, [&] {
        const QList<IndexSet::Range>& ranges = set.ranges();
        coder.encodeInt64(ranges.size(), QStringLiteral("NSRangeCount"));
        if (ranges.size() == 1) {
            // Values above INT64_MAX are stored as negative numbers; decode() casts them back to
            // quint64, which restores the same bits.
            coder.encodeInt64(qint64(ranges.first().location), QStringLiteral("NSLocation"));
            coder.encodeInt64(qint64(ranges.first().length), QStringLiteral("NSLength"));
        } else if (ranges.size() > 1) {
            QList<quint64> pairs;
            // The pairs are laid out flat: ranges {2, 3} and {10, 1} become 2, 3, 10, 1.
            for (const IndexSet::Range& r : ranges)
                pairs << r.location << r.length;
            coder.encodeObject(PackedVarints::encode(pairs), QStringLiteral("NSRangeData"), KeyedArchiver::MutableContainers);
        }
    });
}

std::optional<QVariant> IndexSetCoder::decode(KeyedUnarchiver& coder)
{
    IndexSet set;
    const qint64 count = coder.decodeInt64(QStringLiteral("NSRangeCount"));
    if (count == 1) {
        set.addRange(quint64(coder.decodeInt64(QStringLiteral("NSLocation"))), quint64(coder.decodeInt64(QStringLiteral("NSLength"))));
    } else if (count > 1) {
        const auto values = PackedVarints::decode(coder.decodeBytes(QStringLiteral("NSRangeData")));
        // An odd number of values would leave the last location without a length.
        if (!values || values->size() % 2 != 0)
            return std::nullopt;
        // A wrong count only earns a warning; the pairs actually held decide the set.
        if (values->size() / 2 != count)
            coder.addWarning(QStringLiteral("index set announces %1 ranges but holds %2").arg(count).arg(values->size() / 2));
        std::vector<IndexSet::Range> ranges;
        for (qsizetype i = 0; i + 1 < values->size(); i += 2)
            ranges.push_back({values->at(i), values->at(i + 1)});
        // In ascending order, separate ranges take addRange()'s quick append; out of order, each
        // one would rebuild the whole list.
        std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.location < b.location; });
        for (const IndexSet::Range& r : ranges)
            set.addRange(r.location, r.length);
    } else if (count < 0) {
        return std::nullopt;
    }
    // A count of zero arrives here with an empty set, which is a valid result.
    return QVariant::fromValue(set);
}
