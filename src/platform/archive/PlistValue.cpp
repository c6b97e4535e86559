#include "platform/archive/PlistValue.h"

#include <QHash>

#include <cstring>
#include <limits>

struct PlistValue::Node {
    Kind kind = Kind::Null;
    bool flag = false;  // unsigned big integer, or 32-bit real
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
    QString text;
    std::vector<PlistValue> items;
    QStringList keys;
    QHash<QString, qsizetype> index;  // only for larger dictionaries
};

namespace {
const QByteArray emptyBytes;
const QString emptyText;
const std::vector<PlistValue> emptyItems;
const QStringList emptyKeys;
constexpr qsizetype indexedDictSize = 8;
}

PlistValue::PlistValue() = default;

PlistValue::PlistValue(std::shared_ptr<const Node> node) : d(std::move(node)) {}

PlistValue PlistValue::boolean(bool value)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Bool;
    n->integer = value ? 1 : 0;
    return PlistValue(n);
}

PlistValue PlistValue::integer(qint64 value)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Integer;
    n->integer = value;
    return PlistValue(n);
}

PlistValue PlistValue::unsignedInteger(quint64 value)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Integer;
    n->integer = static_cast<qint64>(value);
    n->flag = value > quint64(std::numeric_limits<qint64>::max());
    return PlistValue(n);
}

PlistValue PlistValue::real(double value)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Real;
    n->real = value;
    return PlistValue(n);
}

PlistValue PlistValue::real32(float value)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Real;
    n->real = value;
    n->flag = true;
    return PlistValue(n);
}

PlistValue PlistValue::date(double secondsSince2001)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Date;
    n->real = secondsSince2001;
    return PlistValue(n);
}

PlistValue PlistValue::data(const QByteArray& bytes)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Data;
    n->bytes = bytes;
    return PlistValue(n);
}

PlistValue PlistValue::string(const QString& text)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::String;
    n->text = text;
    return PlistValue(n);
}

PlistValue PlistValue::uid(quint32 index)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Uid;
    n->integer = index;
    return PlistValue(n);
}

PlistValue PlistValue::array(std::vector<PlistValue> items)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Array;
    n->items = std::move(items);
    return PlistValue(n);
}

PlistValue PlistValue::set(std::vector<PlistValue> items)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Set;
    n->items = std::move(items);
    return PlistValue(n);
}

PlistValue PlistValue::dict(QStringList keys, std::vector<PlistValue> values)
{
    Q_ASSERT(qsizetype(values.size()) == keys.size());
    auto n = std::make_shared<Node>();
    n->kind = Kind::Dict;
    n->keys = std::move(keys);
    n->items = std::move(values);
    if (n->keys.size() > indexedDictSize) {
        n->index.reserve(n->keys.size());
        // Backwards, so that the first of equal keys wins.
        for (qsizetype i = n->keys.size() - 1; i >= 0; --i)
            n->index[n->keys.at(i)] = i;
    }
    return PlistValue(n);
}

PlistValue::Kind PlistValue::kind() const { return d ? d->kind : Kind::Null; }

bool PlistValue::isContainer() const
{
    const Kind k = kind();
    return k == Kind::Array || k == Kind::Set || k == Kind::Dict;
}

bool PlistValue::toBool() const { return kind() == Kind::Bool && d->integer != 0; }

qint64 PlistValue::toInteger() const { return kind() == Kind::Integer ? d->integer : 0; }

bool PlistValue::isUnsignedBig() const { return kind() == Kind::Integer && d->flag; }

quint64 PlistValue::toUnsigned() const { return kind() == Kind::Integer ? quint64(d->integer) : 0; }

double PlistValue::toReal() const { return kind() == Kind::Real || kind() == Kind::Date ? d->real : 0.0; }

bool PlistValue::isReal32() const { return kind() == Kind::Real && d->flag; }

const QByteArray& PlistValue::toData() const { return kind() == Kind::Data ? d->bytes : emptyBytes; }

const QString& PlistValue::toString() const { return kind() == Kind::String ? d->text : emptyText; }

quint32 PlistValue::toUid() const { return kind() == Kind::Uid ? quint32(d->integer) : 0; }

const std::vector<PlistValue>& PlistValue::items() const { return isContainer() ? d->items : emptyItems; }

const QStringList& PlistValue::keys() const { return kind() == Kind::Dict ? d->keys : emptyKeys; }

const PlistValue* PlistValue::value(const QString& key) const
{
    if (kind() != Kind::Dict)
        return nullptr;
    if (!d->index.isEmpty()) {
        const auto it = d->index.constFind(key);
        return it == d->index.cend() ? nullptr : &d->items[size_t(*it)];
    }
    const qsizetype i = d->keys.indexOf(key);
    return i < 0 ? nullptr : &d->items[size_t(i)];
}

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
    if (d == other.d)
        return true;
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Null: return true;
    case Kind::Bool: case Kind::Uid: return d->integer == other.d->integer;
    case Kind::Integer: return d->integer == other.d->integer && d->flag == other.d->flag;
    case Kind::Real: case Kind::Date:
        return std::memcmp(&d->real, &other.d->real, sizeof(double)) == 0 || d->real == other.d->real;
    case Kind::Data: return d->bytes == other.d->bytes;
    case Kind::String: return d->text == other.d->text;
    case Kind::Dict:
        if (d->keys != other.d->keys)
            return false;
        [[fallthrough]];
    case Kind::Array: case Kind::Set:
        return d->items == other.d->items;
    }
    return false;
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
    return {};
}
