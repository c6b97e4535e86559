/*
 * Stores scalar values in m_bits and everything else in a Node that the factories fill before
 * handing it over as a pointer to const. Each accessor checks the kind before it touches the node,
 * because scalars have none. Equality walks two trees side by side and carries a set of node pairs
 * already found equal through the recursion.
 */
#include "platform/archive/PlistValue.h"

#include "platform/archive/StringHash.h"

#include <QHash>

#include <bit>
#include <limits>

// Each kind fills only its own members. A Dict keeps its values in items, parallel to keys, so one
// position serves both lists.
struct PlistValue::Node {
    QByteArray bytes;
    QString text;
    std::vector<PlistValue> items;
    QStringList keys;
    QHash<StringKey, qsizetype> index;  // only for larger dictionaries; views into keys
};

namespace {
// The accessors return references, so a value of another kind needs something that outlives the
// call to refer to.
const QByteArray emptyBytes;
const QString emptyText;
const std::vector<PlistValue> emptyItems;
const QStringList emptyKeys;
// Dictionaries of up to 8 keys are searched in order; with a ninth, dict() builds the index.
constexpr qsizetype indexedDictSize = 8;
}

PlistValue::PlistValue() = default;

PlistValue::PlistValue(Kind kind, bool flag, quint64 bits) : m_kind(kind), m_flag(flag), m_bits(bits) {}

PlistValue::PlistValue(Kind kind, std::shared_ptr<const Node> node) : m_kind(kind), d(std::move(node)) {}

PlistValue PlistValue::boolean(bool value) { return PlistValue(Kind::Bool, false, value ? 1 : 0); }

PlistValue PlistValue::integer(qint64 value) { return PlistValue(Kind::Integer, false, quint64(value)); }

PlistValue PlistValue::unsignedInteger(quint64 value)
{
    // The flag is what tells large values from negative ones: 18446744073709551615 and -1 have the
    // same 64 bits.
    return PlistValue(Kind::Integer, value > quint64(std::numeric_limits<qint64>::max()), value);
}

PlistValue PlistValue::real(double value) { return PlistValue(Kind::Real, false, std::bit_cast<quint64>(value)); }

// Widening to double is exact, so toReal() reads both widths the same way and the flag only
// remembers that the value was 32 bits wide.
PlistValue PlistValue::real32(float value) { return PlistValue(Kind::Real, true, std::bit_cast<quint64>(double(value))); }

PlistValue PlistValue::date(double secondsSince2001) { return PlistValue(Kind::Date, false, std::bit_cast<quint64>(secondsSince2001)); }

PlistValue PlistValue::data(const QByteArray& bytes)
{
    auto n = std::make_shared<Node>();
    n->bytes = bytes;
    return PlistValue(Kind::Data, std::move(n));
}

PlistValue PlistValue::string(const QString& text)
{
    auto n = std::make_shared<Node>();
    n->text = text;
    return PlistValue(Kind::String, std::move(n));
}

PlistValue PlistValue::uid(quint32 index) { return PlistValue(Kind::Uid, false, index); }

PlistValue PlistValue::array(std::vector<PlistValue> items)
{
    auto n = std::make_shared<Node>();
    n->items = std::move(items);
    return PlistValue(Kind::Array, std::move(n));
}

PlistValue PlistValue::set(std::vector<PlistValue> items)
{
    auto n = std::make_shared<Node>();
    n->items = std::move(items);
    return PlistValue(Kind::Set, std::move(n));
}

PlistValue PlistValue::dict(QStringList keys, std::vector<PlistValue> values)
{
    Q_ASSERT(qsizetype(values.size()) == keys.size());
    auto n = std::make_shared<Node>();
    n->keys = std::move(keys);
    n->items = std::move(values);
    // The index is built only after the keys have moved into the node, since its entries view the
    // strings there. The keys must not change afterwards.
    if (n->keys.size() > indexedDictSize) {
        n->index.reserve(n->keys.size());
        // Backwards, so that the first of equal keys wins.
        for (qsizetype i = n->keys.size() - 1; i >= 0; --i)
            n->index[StringKey{n->keys.at(i)}] = i;
    }
    return PlistValue(Kind::Dict, std::move(n));
}

PlistValue PlistValue::unindexedDict(QStringList keys, std::vector<PlistValue> values)
{
    Q_ASSERT(qsizetype(values.size()) == keys.size());
    auto n = std::make_shared<Node>();
    n->keys = std::move(keys);
    n->items = std::move(values);
    return PlistValue(Kind::Dict, std::move(n));
}

bool PlistValue::toBool() const { return m_kind == Kind::Bool && m_bits != 0; }

qint64 PlistValue::toInteger() const { return m_kind == Kind::Integer ? qint64(m_bits) : 0; }

bool PlistValue::isUnsignedBig() const { return m_kind == Kind::Integer && m_flag; }

quint64 PlistValue::toUnsigned() const { return m_kind == Kind::Integer ? m_bits : 0; }

double PlistValue::toReal() const { return m_kind == Kind::Real || m_kind == Kind::Date ? std::bit_cast<double>(m_bits) : 0.0; }

bool PlistValue::isReal32() const { return m_kind == Kind::Real && m_flag; }

const QByteArray& PlistValue::toData() const { return kind() == Kind::Data ? d->bytes : emptyBytes; }

const QString& PlistValue::toString() const { return kind() == Kind::String ? d->text : emptyText; }

quint32 PlistValue::toUid() const { return m_kind == Kind::Uid ? quint32(m_bits) : 0; }

const std::vector<PlistValue>& PlistValue::items() const { return isContainer() ? d->items : emptyItems; }

const QStringList& PlistValue::keys() const { return kind() == Kind::Dict ? d->keys : emptyKeys; }

const PlistValue* PlistValue::value(const QString& key) const
{
    if (kind() != Kind::Dict)
        return nullptr;
    // An empty index means a small dictionary or one from unindexedDict(), not that the key is
    // absent.
    if (!d->index.isEmpty()) {
        const auto it = d->index.constFind(StringKey{key});
        return it == d->index.cend() ? nullptr : &d->items[size_t(*it)];
    }
    // indexOf() stops at the first equal key, the same one that the index holds.
    const qsizetype i = d->keys.indexOf(key);
    return i < 0 ? nullptr : &d->items[size_t(i)];
}

// Entries for a Dict, bytes for Data and UTF-16 units for a String. Scalars count 0.
qsizetype PlistValue::count() const
{
    switch (kind()) {
    case Kind::Array: case Kind::Set: case Kind::Dict: return qsizetype(d->items.size());
    case Kind::Data: return d->bytes.size();
    case Kind::String: return d->text.size();
    default: return 0;
    }
}

bool PlistValue::operator==(const PlistValue& other) const
{
    // The set lives for one comparison only: it holds bare addresses, which mean nothing once the
    // trees are gone.
    NodePairs equalShared;
    return equals(other, equalShared);
}

// Settles what it can from the kind, the node address and the scalar bits, and only then descends
// into containers. The first difference ends the whole comparison.
bool PlistValue::equals(const PlistValue& other, NodePairs& equalShared) const
{
    if (m_kind != other.m_kind)
        return false;
    // One node equals itself without a walk. The null test matters because two scalars both have a
    // null node: without it the integers 1 and 2 would count as equal.
    if (d && d == other.d)
        return true;
    switch (m_kind) {
    case Kind::Null: return true;
    case Kind::Bool: case Kind::Uid: return m_bits == other.m_bits;
    // The bits alone would make -1 equal to the largest unsigned value.
    case Kind::Integer: return m_bits == other.m_bits && m_flag == other.m_flag;
    // Equal bits make a NaN equal to itself, and the numeric comparison makes 0.0 equal to -0.0.
    // The width flag is not compared, so real(0.5) equals real32(0.5f).
    case Kind::Real: case Kind::Date: return m_bits == other.m_bits || toReal() == other.toReal();
    case Kind::Data: return d->bytes == other.d->bytes;
    case Kind::String: return d->text == other.d->text;
    case Kind::Dict: case Kind::Array: case Kind::Set: break;
    }
    // Arrays and sets have no keys, so for them only the sizes decide here. With the sizes equal,
    // the loop below can index both lists.
    if (d->keys != other.d->keys || d->items.size() != other.d->items.size())
        return false;
    // A pair can come up again only when its nodes have more than one owner, so pairs of unshared
    // nodes are not recorded.
    const bool shared = isSharedNode() || other.isSharedNode();
    const std::pair<const void*, const void*> pair{d.get(), other.d.get()};
    // Without this, 30 nested arrays that each hold the next one twice would take about 2^30
    // visits.
    if (shared && equalShared.contains(pair))
        return true;
    // Items are compared by position, in sets and dictionaries too.
    for (size_t i = 0; i < d->items.size(); ++i)
        if (!d->items[i].equals(other.d->items[i], equalShared))
            return false;
    // Recorded only after every item matched, so finding a pair in the set means equal. Waiting
    // this long is possible because trees have no cycles.
    if (shared)
        equalShared.insert(pair);
    return true;
}

QString PlistValue::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Null: return QStringLiteral("null");
    case Kind::Bool: return QStringLiteral("boolean");
    case Kind::Integer: return QStringLiteral("integer");
    case Kind::Real: return QStringLiteral("real");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Data: return QStringLiteral("data");
    case Kind::String: return QStringLiteral("string");
    case Kind::Uid: return QStringLiteral("UID");
    case Kind::Array: return QStringLiteral("array");
    case Kind::Set: return QStringLiteral("set");
    case Kind::Dict: return QStringLiteral("dictionary");
    }
    // Reached only for a number that is no enumerator.
    return {};
}
