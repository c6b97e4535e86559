#include "platform/archive/BinaryPlistWriter.h"

#include "platform/archive/StringHash.h"

#include <QHash>

#include <cstring>
#include <algorithm>

namespace {

void appendBigEndian(QByteArray& out, quint64 v, int width)
{
    char buffer[8];
    for (int i = 0; i < width; ++i)
        buffer[i] = char((v >> (8 * (width - 1 - i))) & 0xFF);
    out.append(buffer, width);
}

int widthFor(quint64 v)
{
    if (v <= 0xFF) return 1;
    if (v <= 0xFFFF) return 2;
    if (v <= 0xFFFFFFFFull) return 4;
    return 8;
}

void appendInteger(QByteArray& out, qint64 v)
{
    if (v < 0) {
        out.append(char(0x13));
        appendBigEndian(out, quint64(v), 8);
        return;
    }
    const int width = widthFor(quint64(v));
    const int sizeLog = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
    out.append(char(0x10 | sizeLog));
    appendBigEndian(out, quint64(v), width);
}

void appendMarker(QByteArray& out, int type, quint64 count)
{
    if (count < 15) {
        out.append(char((type << 4) | int(count)));
        return;
    }
    out.append(char((type << 4) | 0x0F));
    appendInteger(out, qint64(count));
}

bool isAscii(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

void appendString(QByteArray& out, QStringView s)
{
    if (isAscii(s)) {
        appendMarker(out, 0x5, quint64(s.size()));
        const qsizetype start = out.size();
        out.resize(start + s.size());
        char* p = out.data() + start;
        for (const QChar c : s)
            *p++ = char(c.unicode());
        return;
    }
    appendMarker(out, 0x6, quint64(s.size()));
    const qsizetype start = out.size();
    out.resize(start + 2 * s.size());
    char* p = out.data() + start;
    for (const QChar c : s) {
        *p++ = char(c.unicode() >> 8);
        *p++ = char(c.unicode() & 0xFF);
    }
}

quint64 bitsOf(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

quint32 bitsOf(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// Scalars other than strings and data, told apart exactly as their written bytes are:
// by marker and bits.
struct NumberKey {
    PlistValue::Kind kind;
    bool flag;
    quint64 bits;
    bool operator==(const NumberKey&) const = default;
};

size_t qHash(const NumberKey& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(k.kind), k.flag, k.bits);
}

NumberKey numberKey(const PlistValue& v)
{
    switch (v.kind()) {
    case PlistValue::Kind::Bool: return {v.kind(), false, quint64(v.toBool())};
    case PlistValue::Kind::Integer: return {v.kind(), v.isUnsignedBig(), v.toUnsigned()};
    case PlistValue::Kind::Real:
        return v.isReal32() ? NumberKey{v.kind(), true, bitsOf(float(v.toReal()))} : NumberKey{v.kind(), false, bitsOf(v.toReal())};
    case PlistValue::Kind::Date: return {v.kind(), false, bitsOf(v.toReal())};
    case PlistValue::Kind::Uid: return {v.kind(), false, v.toUid()};
    default: return {PlistValue::Kind::Null, false, 0};
    }
}

void appendNumber(QByteArray& out, const PlistValue& v)
{
    switch (v.kind()) {
    case PlistValue::Kind::Null: out.append(char(0x00)); break;
    case PlistValue::Kind::Bool: out.append(char(v.toBool() ? 0x09 : 0x08)); break;
    case PlistValue::Kind::Integer:
        if (v.isUnsignedBig()) {
            out.append(char(0x14));
            appendBigEndian(out, 0, 8);
            appendBigEndian(out, v.toUnsigned(), 8);
        } else {
            appendInteger(out, v.toInteger());
        }
        break;
    case PlistValue::Kind::Real:
        if (v.isReal32()) {
            out.append(char(0x22));
            appendBigEndian(out, bitsOf(float(v.toReal())), 4);
        } else {
            out.append(char(0x23));
            appendBigEndian(out, bitsOf(v.toReal()), 8);
        }
        break;
    case PlistValue::Kind::Date:
        out.append(char(0x33));
        appendBigEndian(out, bitsOf(v.toReal()), 8);
        break;
    case PlistValue::Kind::Uid: {
        const int width = widthFor(v.toUid());
        out.append(char(0x80 | (width - 1)));
        appendBigEndian(out, v.toUid(), width);
        break;
    }
    default: break;
    }
}

// One object of the output, in writing order. It points into the tree being written,
// which outlives the write: dictionary keys are QStrings of their dictionary, not values.
struct Flat {
    const PlistValue* value = nullptr;  // containers, numbers, data, strings
    const QString* key = nullptr;       // dictionary keys
    size_t firstRef = 0;                // containers: their references in Flattener::refs
};

// Numbers the objects depth-first, keys before values, each on first sight; equal
// scalars and shared containers get the number they had first. Views into the tree
// serve as hash keys, so nothing is copied.
class Flattener {
public:
    bool add(const PlistValue& v, int depth, quint64* index)
    {
        switch (v.kind()) {
        case PlistValue::Kind::String:
            addUnique(m_strings, StringKey{v.toString()}, {&v, nullptr, 0}, stringBound(v.toString()), index);
            return true;
        case PlistValue::Kind::Data:
            addUnique(m_data, QByteArrayView(v.toData()), {&v, nullptr, 0}, size_t(v.toData().size()) + 9, index);
            return true;
        case PlistValue::Kind::Array: case PlistValue::Kind::Set: case PlistValue::Kind::Dict: break;
        case PlistValue::Kind::Uid: addUid(v, index); return true;
        default: addUnique(m_numbers, numberKey(v), {&v, nullptr, 0}, 17, index); return true;
        }
        // A node with no other copy is met once: only shared ones need remembering.
        const bool shared = v.isSharedNode();
        if (shared) {
            if (const auto found = m_shared.constFind(v.identity()); found != m_shared.cend()) {
                *index = *found;
                return true;
            }
        }
        if (depth > BinaryPlistWriter::maxDepth) {
            error = QStringLiteral("nesting deeper than %1 levels").arg(BinaryPlistWriter::maxDepth);
            return false;
        }
        *index = objects.size();
        if (shared)
            m_shared.insert(v.identity(), *index);
        const QStringList& keys = v.keys();
        const std::vector<PlistValue>& items = v.items();
        const size_t first = refs.size();
        objects.push_back({&v, nullptr, first});
        byteBound += 9;
        refs.resize(first + size_t(keys.size()) + items.size());
        size_t slot = first;
        quint64 child = 0;
        for (const QString& key : keys) {
            addUnique(m_strings, StringKey{key}, {nullptr, &key, 0}, stringBound(key), &child);
            refs[slot++] = child;
        }
        for (const PlistValue& item : items) {
            if (!add(item, depth + 1, &child))
                return false;
            refs[slot++] = child;
        }
        return true;
    }

    std::vector<Flat> objects;
    std::vector<quint64> refs;
    size_t byteBound = 0;  // at least the bytes the objects take, references apart
    QString error;

private:
    // Hash values are one more than the object's number; 0 is a key seen for the first time.
    template <class Key>
    void addUnique(QHash<Key, quint64>& map, const Key& key, const Flat& flat, size_t bytes, quint64* index)
    {
        quint64& slot = map[key];
        if (slot == 0) {
            objects.push_back(flat);
            byteBound += bytes;
            slot = objects.size();
        }
        *index = slot - 1;
    }

    // UIDs are the most common objects of keyed archives and number the archive's objects:
    // a table indexed by them is faster than a hash. Larger ones, as a damaged file read
    // back may hold, go to the hash so that the table stays small.
    void addUid(const PlistValue& v, quint64* index)
    {
        constexpr quint32 tabledUids = 1u << 22;
        const quint32 uid = v.toUid();
        if (uid >= tabledUids) {
            addUnique(m_numbers, numberKey(v), {&v, nullptr, 0}, 9, index);
            return;
        }
        if (uid >= m_uids.size())
            m_uids.resize(std::max<size_t>(size_t(uid) + 1, 2 * m_uids.size()), 0);
        quint64& slot = m_uids[uid];
        if (slot == 0) {
            objects.push_back({&v, nullptr, 0});
            byteBound += 9;
            slot = objects.size();
        }
        *index = slot - 1;
    }

    static size_t stringBound(const QString& s) { return 2 * size_t(s.size()) + 9; }

    QHash<StringKey, quint64> m_strings;
    QHash<QByteArrayView, quint64> m_data;
    QHash<NumberKey, quint64> m_numbers;
    std::vector<quint64> m_uids;
    QHash<const void*, quint64> m_shared;
};

}

std::optional<QByteArray> BinaryPlistWriter::write(const PlistValue& value, QString* error)
{
    Flattener flat;
    quint64 top = 0;
    if (!flat.add(value, 0, &top)) {
        if (error)
            *error = flat.error;
        return std::nullopt;
    }
    const int refWidth = widthFor(flat.objects.size());
    QByteArray out;
    out.reserve(qsizetype(8 + flat.byteBound + flat.refs.size() * size_t(refWidth) + flat.objects.size() * 8 + 32));
    out.append("bplist00");
    std::vector<quint64> offsets;
    offsets.reserve(flat.objects.size());
    for (const Flat& object : flat.objects) {
        offsets.push_back(quint64(out.size()));
        if (object.key) {
            appendString(out, *object.key);
            continue;
        }
        const PlistValue& v = *object.value;
        switch (v.kind()) {
        case PlistValue::Kind::String: appendString(out, v.toString()); break;
        case PlistValue::Kind::Data:
            appendMarker(out, 0x4, quint64(v.toData().size()));
            out.append(v.toData());
            break;
        case PlistValue::Kind::Array: case PlistValue::Kind::Set: case PlistValue::Kind::Dict: {
            const int type = v.is(PlistValue::Kind::Array) ? 0xA : v.is(PlistValue::Kind::Set) ? 0xC : 0xD;
            appendMarker(out, type, quint64(v.items().size()));
            const size_t count = size_t(v.keys().size()) + v.items().size();
            const qsizetype start = out.size();
            out.resize(start + qsizetype(count) * refWidth);
            uchar* p = reinterpret_cast<uchar*>(out.data()) + start;
            for (size_t r = object.firstRef; r < object.firstRef + count; ++r)
                for (int b = refWidth - 1; b >= 0; --b)
                    *p++ = uchar(flat.refs[r] >> (8 * b));
            break;
        }
        default: appendNumber(out, v); break;
        }
    }
    const quint64 tableOffset = quint64(out.size());
    const int offsetWidth = widthFor(tableOffset);
    for (const quint64 offset : offsets)
        appendBigEndian(out, offset, offsetWidth);
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetWidth));
    out.append(char(refWidth));
    appendBigEndian(out, flat.objects.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
}
