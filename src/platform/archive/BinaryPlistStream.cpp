/*
 * Writes property list values to a device as one binary list, front to back. Scalars, strings and
 * data go into the buffer as they are added, and repeats, except of large data, return the number
 * already given. Containers get a number from reserve() and references from fill(), but their
 * bytes wait for finish(), when the object count settles the reference width. finish() then adds
 * the offset table and trailer, so it comes last, and it also reports device errors from earlier
 * writes.
 */
#include "platform/archive/BinaryPlistStream.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Markers that, with the bits, tell the scalars apart exactly as their bytes do.
constexpr quint8 nullMarker = 0x00;
constexpr quint8 falseMarker = 0x08;
constexpr quint8 trueMarker = 0x09;
constexpr quint8 integerMarker = 0x10;
constexpr quint8 bigIntegerMarker = 0x14;
constexpr quint8 real32Marker = 0x22;
constexpr quint8 real64Marker = 0x23;
constexpr quint8 dateMarker = 0x33;
constexpr quint8 uidMarker = 0x80;

constexpr quint8 arrayType = 0xA;
constexpr quint8 setType = 0xC;
constexpr quint8 dictType = 0xD;

// Larger UIDs, as a damaged file read back may hold, go to the hash so that the table
// stays small.
constexpr quint32 tabledUids = 1u << 22;

// Pieces of this size are as fast to write as the bytes in one go, and a small buffer
// stays in the cache.
constexpr size_t bufferSize = size_t(1) << 20;
constexpr quint64 unknownOffset = ~quint64(0);

// Each put writes at p, into room the caller made, and returns the end of what it wrote.

char* putBigEndian(char* p, quint64 v, int width)
{
    for (int i = width - 1; i >= 0; --i)
        *p++ = char(v >> (8 * i));
    return p;
}

int widthFor(quint64 v)
{
    if (v <= 0xFF) return 1;
    if (v <= 0xFFFF) return 2;
    if (v <= 0xFFFFFFFFull) return 4;
    return 8;
}

// At most 9 bytes.
char* putInteger(char* p, qint64 v)
{
    // Shorter integers are read as unsigned, so a negative one needs all eight bytes: -1 becomes
    // 0x13 and eight bytes of 0xFF.
    if (v < 0) {
        *p++ = char(0x13);
        return putBigEndian(p, quint64(v), 8);
    }
    const int width = widthFor(quint64(v));
    const int sizeLog = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
    *p++ = char(integerMarker | sizeLog);
    return putBigEndian(p, quint64(v), width);
}

// At most 10 bytes.
constexpr qsizetype markerRoom = 10;
char* putMarker(char* p, quint8 type, quint64 count)
{
    // A low half of 15 says that the count follows as an integer. An ASCII string of 14 characters
    // starts with 5E, one of 15 with 5F 10 0F.
    if (count < 15) {
        *p++ = char((type << 4) | int(count));
        return p;
    }
    *p++ = char((type << 4) | 0x0F);
    return putInteger(p, qint64(count));
}

// At most 17 bytes.
constexpr qsizetype numberRoom = 17;
char* putNumber(char* p, quint8 marker, quint64 bits)
{
    switch (marker) {
    case integerMarker: return putInteger(p, qint64(bits));
    // Sixteen bytes with the upper eight zero, which keeps values from 2^63 up from being read as
    // negative.
    case bigIntegerMarker:
        *p++ = char(marker);
        return putBigEndian(putBigEndian(p, 0, 8), bits, 8);
    case real32Marker:
        *p++ = char(marker);
        return putBigEndian(p, bits, 4);
    case real64Marker: case dateMarker:
        *p++ = char(marker);
        return putBigEndian(p, bits, 8);
    case uidMarker: {
        const int width = widthFor(bits);
        *p++ = char(uidMarker | (width - 1));
        return putBigEndian(p, bits, width);
    }
    default:
        *p++ = char(marker);
        return p;
    }
}

// Written without early exits, so that the compiler can take many characters at a time.
bool isAscii(QStringView s)
{
    const char16_t* units = s.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        any |= units[i];
    return any < 0x80;
}

template <class Word, class Value>
char* putBigEndian(char* p, const Value* values, size_t count)
{
    for (size_t i = 0; i < count; ++i, p += sizeof(Word))
        qToBigEndian(Word(values[i]), p);
    return p;
}

// References and offsets in bulk, a word of the width at a time.
template <class Value>
char* putBigEndian(char* p, const Value* values, size_t count, int width)
{
    switch (width) {
    case 1: return putBigEndian<quint8>(p, values, count);
    case 2: return putBigEndian<quint16>(p, values, count);
    case 4: return putBigEndian<quint32>(p, values, count);
    default: return putBigEndian<quint64>(p, values, count);
    }
}

}

BinaryPlistStream::BinaryPlistStream(QIODevice& out) : m_device(out), m_buffer(size_t(bufferSize))
{
    std::memcpy(m_buffer.data(), "bplist00", 8);
    m_used = 8;
}

// The sum m_flushed + m_used is the same before and after, so offsets taken from it stay right.
// After a failed write nothing more is sent, but the counting goes on until finish() reports the
// failure.
void BinaryPlistStream::flush()
{
    if (!m_deviceFailed && m_device.write(m_buffer.data(), qint64(m_used)) != qint64(m_used))
        m_deviceFailed = true;
    m_flushed += m_used;
    m_used = 0;
}

// Returns where the next bytes go; used() must follow with the end actually reached. The pointer
// is good until the next call, which may empty or enlarge the buffer.
char* BinaryPlistStream::room(size_t bytes)
{
    if (m_buffer.size() - m_used < bytes) {
        flush();
        if (m_buffer.size() < bytes)
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

void BinaryPlistStream::used(const char* end)
{
    m_used = size_t(end - m_buffer.data());
}

BinaryPlistStream::Object BinaryPlistStream::begin()
{
    m_offsets.push_back(m_flushed + m_used);
    return Object(m_offsets.size() - 1);
}

BinaryPlistStream::Object BinaryPlistStream::number(NumberKey key)
{
    // The top eight bits of the product pick the entry, 0 to 255. A different number there is
    // simply replaced, since m_numbers still knows it.
    RecentNumber& recent = m_recentNumbers[size_t(((key.bits ^ key.marker) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (recent.key == key)
        return recent.object;
    Object& slot = m_numbers[key];
    // Slots hold the object number plus one, so that the zero of a new entry means not written yet
    // and object 0 can still be told apart.
    if (slot == 0) {
        slot = begin() + 1;
        used(putNumber(room(numberRoom), key.marker, key.bits));
    }
    recent = {key, slot - 1};
    return slot - 1;
}

BinaryPlistStream::Object BinaryPlistStream::null() { return number({nullMarker, 0}); }
BinaryPlistStream::Object BinaryPlistStream::boolean(bool value) { return number({value ? trueMarker : falseMarker, 0}); }
BinaryPlistStream::Object BinaryPlistStream::integer(qint64 value) { return number({integerMarker, quint64(value)}); }
BinaryPlistStream::Object BinaryPlistStream::real(double value) { return number({real64Marker, std::bit_cast<quint64>(value)}); }
BinaryPlistStream::Object BinaryPlistStream::real32(float value) { return number({real32Marker, std::bit_cast<quint32>(value)}); }
BinaryPlistStream::Object BinaryPlistStream::date(double secondsSince2001) { return number({dateMarker, std::bit_cast<quint64>(secondsSince2001)}); }

BinaryPlistStream::Object BinaryPlistStream::unsignedInteger(quint64 value)
{
    // Values up to 2^63-1 take the same key as in integer(), so 5 added through either function is
    // one object.
    return number({value > quint64(std::numeric_limits<qint64>::max()) ? bigIntegerMarker : integerMarker, value});
}

BinaryPlistStream::Object BinaryPlistStream::uid(quint32 value)
{
    if (value >= tabledUids)
        return number({uidMarker, value});
    m_uids.growTo(size_t(value) + 1);
    Object& slot = m_uids[value];
    if (slot == 0) {
        slot = begin() + 1;
        used(putNumber(room(numberRoom), uidMarker, value));
    }
    return slot - 1;
}

BinaryPlistStream::Object BinaryPlistStream::string(const QString& text)
{
    const size_t hash = StringTable::hashOf(text);
    if (const std::optional<Object> found = m_strings.find(text, hash))
        return *found;
    const Object object = begin();
    putString(text);
    m_strings.insert(text, hash, object);
    return object;
}

void BinaryPlistStream::putString(QStringView s)
{
    const size_t length = size_t(s.size());
    const char16_t* units = s.utf16();
    // The count is in UTF-16 units, not bytes: U+00E9 alone is written as 61 00 E9, while the
    // letter e is 51 65.
    if (isAscii(s)) {
        char* p = putMarker(room(markerRoom + length), 0x5, length);
        for (size_t i = 0; i < length; ++i)
            p[i] = char(units[i]);
        used(p + length);
        return;
    }
    char* p = putMarker(room(markerRoom + 2 * length), 0x6, length);
    qToBigEndian<quint16>(units, qsizetype(length), p);
    used(p + 2 * length);
}

BinaryPlistStream::Object BinaryPlistStream::data(const QByteArray& bytes)
{
    if (bytes.size() >= uniqueDataSize)
        return putData(bytes);
    Object& slot = m_data[HeldData{bytes, qHash(bytes)}];
    if (slot == 0)
        slot = putData(bytes) + 1;
    return slot - 1;
}

BinaryPlistStream::Object BinaryPlistStream::putData(const QByteArray& bytes)
{
    const Object object = begin();
    char* p = putMarker(room(markerRoom + size_t(bytes.size())), 0x4, quint64(bytes.size()));
    std::memcpy(p, bytes.constData(), size_t(bytes.size()));
    used(p + bytes.size());
    return object;
}

// Gives a container its number before its children are known. It must be filled before finish(),
// which replaces the placeholder with the real offset.
BinaryPlistStream::Object BinaryPlistStream::reserve()
{
    m_offsets.push_back(unknownOffset);
    return Object(m_offsets.size() - 1);
}

void BinaryPlistStream::fill(Object container, quint8 type, std::span<const Object> first, std::span<const Object> second)
{
    Q_ASSERT(m_offsets[size_t(container)] == unknownOffset);
    for (const Object o : first)
        m_refs.push_back(quint32(o));
    for (const Object o : second)
        m_refs.push_back(quint32(o));
    // Only the end is stored, as each container's references start where the previous one's end:
    // an array of two items and then a dictionary of three pairs end at 2 and 8.
    m_filled.push_back({container, type, m_refs.size()});
}

void BinaryPlistStream::array(Object container, std::span<const Object> items) { fill(container, arrayType, items, {}); }
void BinaryPlistStream::set(Object container, std::span<const Object> items) { fill(container, setType, items, {}); }

void BinaryPlistStream::dict(Object container, std::span<const Object> keys, std::span<const Object> values)
{
    Q_ASSERT(keys.size() == values.size());
    fill(container, dictType, keys, values);
}

std::optional<BinaryPlistStream::Object> BinaryPlistStream::value(const PlistValue& value, QString* error)
{
    const std::optional<Object> object = add(value, 0, error);
    // A failed add() returns without taking its children off the stack, so they are dropped here.
    m_pending.clear();
    return object;
}

std::optional<BinaryPlistStream::Object> BinaryPlistStream::add(const PlistValue& v, int depth, QString* error)
{
    switch (v.kind()) {
    case PlistValue::Kind::Null: return null();
    case PlistValue::Kind::Bool: return boolean(v.toBool());
    case PlistValue::Kind::Integer: return v.isUnsignedBig() ? unsignedInteger(v.toUnsigned()) : integer(v.toInteger());
    case PlistValue::Kind::Real: return v.isReal32() ? real32(float(v.toReal())) : real(v.toReal());
    case PlistValue::Kind::Date: return date(v.toReal());
    case PlistValue::Kind::Data: return data(v.toData());
    case PlistValue::Kind::String: return string(v.toString());
    case PlistValue::Kind::Uid: return uid(v.toUid());
    case PlistValue::Kind::Array: case PlistValue::Kind::Set: case PlistValue::Kind::Dict: break;
    }
    // A node with no other copy is met once: only shared ones need remembering.
    const bool shared = v.isSharedNode();
    if (shared) {
        if (const auto found = m_shared.constFind(v.identity()); found != m_shared.cend())
            return *found;
    }
    // The top container has depth 0, so one at maxDepth is still written and the next level is
    // refused. Scalars and shared containers met before have already returned.
    if (depth > maxDepth) {
        if (error)
            *error = QStringLiteral("nesting deeper than %1 levels").arg(maxDepth);
        return std::nullopt;
    }
    const Object container = reserve();
    if (shared) {
        // m_shared lasts beyond this call, so a copy of the value is kept with it: the node then
        // stays alive and its identity cannot pass to another.
        m_shared.insert(v.identity(), container);
        m_heldShared.push_back(v);
    }
    // m_pending is one stack for all levels, and a nested call shrinks it back to its own start.
    // For [a, [b, c], d] the inner array pushes b and c and removes them, then the outer one
    // pushes its number between a and d.
    const size_t start = m_pending.size();
    for (const QString& key : v.keys())
        m_pending.push_back(string(key));
    for (const PlistValue& item : v.items()) {
        const std::optional<Object> child = add(item, depth + 1, error);
        if (!child)
            return std::nullopt;
        m_pending.push_back(*child);
    }
    // Taken only now, because pushes may move the storage. Nothing is pushed until the span has
    // been copied into m_refs.
    const std::span<const Object> children(m_pending.data() + start, m_pending.size() - start);
    const size_t keyCount = size_t(v.keys().size());
    if (v.is(PlistValue::Kind::Dict))
        dict(container, children.first(keyCount), children.subspan(keyCount));
    else
        fill(container, v.is(PlistValue::Kind::Set) ? setType : arrayType, children, {});
    m_pending.resize(start);
    return container;
}

bool BinaryPlistStream::finish(Object top, QString* error)
{
    const quint64 count = quint64(m_offsets.size());
    if (count > maxObjects) {
        if (error)
            *error = QStringLiteral("a binary property list of more than %1 objects").arg(maxObjects);
        return false;
    }
    // Sized by the count rather than the highest number, so 255 objects take one-byte references
    // and 256 take two-byte ones.
    const int refWidth = widthFor(count);
    size_t refsStart = 0;
    for (size_t i = 0; i < m_filled.size(); ++i) {
        const Filled& c = m_filled[i];
        m_offsets[size_t(c.object)] = m_flushed + m_used;
        const size_t refs = c.refsEnd - refsStart;
        // A dictionary counts pairs: six references make a count of 3. Room is taken for all
        // references at once, so p stays good across the pieces.
        char* p = putMarker(room(markerRoom + refs * size_t(refWidth)), c.type, c.type == dictType ? refs / 2 : refs);
        m_refs.forEachPiece(refsStart, refs, [&](const quint32* values, size_t n) { p = putBigEndian(p, values, n, refWidth); });
        used(p);
        refsStart = c.refsEnd;
    }
    const quint64 tableOffset = m_flushed + m_used;
    // Every object starts before the table, so a width that holds tableOffset holds each offset: a
    // table at 70000 needs four bytes.
    const int offsetWidth = widthFor(tableOffset);
    m_offsets.forEachPiece(0, size_t(count), [&](const quint64* values, size_t n) {
        Q_ASSERT(std::find(values, values + n, unknownOffset) == values + n);
        used(putBigEndian(room(n * size_t(offsetWidth)), values, n, offsetWidth));
    });
    // The trailer is 32 bytes: six zeros, the two widths, then the object count, the top object
    // and the table offset in eight bytes each.
    char* p = room(32);
    std::memset(p, 0, 6);
    p[6] = char(offsetWidth);
    p[7] = char(refWidth);
    used(putBigEndian(putBigEndian(putBigEndian(p + 8, count, 8), top, 8), tableOffset, 8));
    flush();
    if (m_deviceFailed && error)
        *error = m_device.errorString();
    return !m_deviceFailed;
}
