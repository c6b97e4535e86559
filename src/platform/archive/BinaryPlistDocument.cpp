/*
 * Reads a binary property list in place: open() has a Checker walk what the top object reaches,
 * and the accessors then decode objects straight from the bytes by index. The Checker tests
 * offsets, lengths, references and nesting, and on the way fills m_shared and m_uidReferences. The
 * accessors do not repeat these tests, so they must be given indices of objects that the walk
 * reached. value() uses them to build a whole PlistValue tree, in which shared parts are built
 * once.
 */
#include "platform/archive/BinaryPlistDocument.h"

#include "platform/archive/ReferenceDate.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr int trailerSize = 32;
constexpr int headerSize = 8;

// The width is known at compile time, so the reference loop in children() has no switch per item.
// children<0> compiles the last branch too but does not call it.
template <int Width>
quint64 fixedBigEndian(const uchar* p)
{
    if constexpr (Width == 1)
        return p[0];
    else if constexpr (Width == 2)
        return qFromBigEndian<quint16>(p);
    else if constexpr (Width == 4)
        return qFromBigEndian<quint32>(p);
    else
        return qFromBigEndian<quint64>(p);
}

// Widths of 1, 2, 4 and 8 bytes, the ones writers choose, are read a word at a time.
quint64 bigEndian(const uchar* p, int width)
{
    switch (width) {
    case 1: return p[0];
    case 2: return qFromBigEndian<quint16>(p);
    case 4: return qFromBigEndian<quint32>(p);
    case 8: return qFromBigEndian<quint64>(p);
    default: break;
    }
    // Other widths: the bytes 01 02 03 give 0x010203 = 66051. Past 8 bytes the leading ones would
    // be shifted out, so callers keep the width at 8 or less.
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | p[i];
    return v;
}

}

// Walks everything reachable from the top once, refusing the first fault found. Heights are
// kept per object, so that sharing cannot hide a chain longer than the depth limit from
// readers that walk the values.
class BinaryPlistDocument::Checker {
public:
    explicit Checker(BinaryPlistDocument& d) : doc(d) {}

    bool run()
    {
        // Must come first: the walk needs the widths, the table position and the state arrays set
        // up there.
        if (!readTrailer())
            return false;
        return object(doc.m_top, 0);
    }

    QString error;

private:
    // An object's state: 0 unread, beingRead, else the high nibble of its marker (its type)
    // in the top four bits and its height + 1 below.
    static constexpr quint16 beingRead = 0xFFFF;
    // A finished array of height 2 has the state 0xA003: type 0xA, and 3 - 1 = 2. The added 1
    // keeps a finished object apart from an unread 0. With twelve bits for it, maxDepth must stay
    // below 4095.
    static quint32 heightOf(quint16 state) { return (state & 0x0FFFu) - 1u; }
    static bool isString(quint16 state) { return (state >> 12) == 0x5 || (state >> 12) == 0x6; }

    bool fail(const QString& reason)
    {
        if (error.isEmpty())
            error = reason;
        return false;
    }

    bool readTrailer()
    {
        const quint64 size = quint64(doc.m_bytes.size());
        const uchar* data = doc.at(0);
        // The least possible is 8 + 1 + 1 + 32 = 42 bytes: header, a one-byte object, its one-byte
        // offset and the trailer. Nothing may be read before this test.
        if (size < quint64(headerSize + 1 + 1 + trailerSize))
            return fail(QStringLiteral("binary property list is too short (%1 bytes)").arg(size));
        if (std::memcmp(data, "bplist00", headerSize) != 0)
            return fail(QStringLiteral("not a binary property list of version 00"));
        // The trailer's last 26 bytes are used: two width bytes at 6 and 7, then three 8-byte
        // big-endian numbers at 8, 16 and 24.
        const uchar* t = data + size - trailerSize;
        doc.m_offsetWidth = t[6];
        doc.m_refWidth = t[7];
        doc.m_count = bigEndian(t + 8, 8);
        doc.m_top = bigEndian(t + 16, 8);
        doc.m_tableOffset = bigEndian(t + 24, 8);
        const int offsetWidth = doc.m_offsetWidth;
        const int refWidth = doc.m_refWidth;
        const quint64 count = doc.m_count;
        const quint64 tableOffset = doc.m_tableOffset;
        if (offsetWidth < 1 || offsetWidth > 8)
            return fail(QStringLiteral("offset width %1 is invalid (must be 1 to 8)").arg(offsetWidth));
        if (refWidth < 1 || refWidth > 8)
            return fail(QStringLiteral("reference width %1 is invalid (must be 1 to 8)").arg(refWidth));
        if (count < 1)
            return fail(QStringLiteral("the property list holds no objects"));
        if (doc.m_top >= count)
            return fail(QStringLiteral("top object %1 is out of range (%2 objects)").arg(doc.m_top).arg(count));
        const quint64 tableEnd = size - trailerSize;
        if (tableOffset < quint64(headerSize + 1) || tableOffset >= tableEnd)
            return fail(QStringLiteral("offset table position %1 lies outside the object area").arg(tableOffset));
        // The division comes first so that the product cannot overflow. The table must fill the
        // space exactly: 10 objects with 2-byte offsets need 20 bytes before the trailer.
        if (count > (tableEnd - tableOffset) / offsetWidth || count * offsetWidth != tableEnd - tableOffset)
            return fail(QStringLiteral("offset table of %1 objects does not fit between its start and the trailer")
                            .arg(count));
        // One-byte references reach 256 objects. Width 8 is left out because a shift by 64 bits is
        // undefined.
        if (refWidth < 8 && count > (quint64(1) << (8 * refWidth)))
            return fail(QStringLiteral("%1-byte references cannot address %2 objects").arg(refWidth).arg(count));
        if (offsetWidth < 8 && (quint64(1) << (8 * offsetWidth)) <= tableOffset)
            return fail(QStringLiteral("%1-byte offsets cannot reach the offset table").arg(offsetWidth));
        // Sized only now: the table test has tied count to the file's length, so a false count
        // cannot ask for a huge allocation.
        m_states.assign(size_t(count), 0);
        doc.m_shared.assign(size_t(count), false);
        doc.m_uidReferences.assign(size_t(count), 0);
        return true;
    }

    bool has(quint64 pos, quint64 length) const
    {
        // Subtracts instead of adding pos and length, whose sum could wrap around. The limit is
        // the offset table, not the end of the file.
        return pos <= doc.m_tableOffset && length <= doc.m_tableOffset - pos;
    }

    // Count in the low nibble, or an integer object after the marker when the nibble is 15.
    bool countAt(quint64* pos, uchar marker, quint64* count)
    {
        *count = marker & 0x0F;
        if (*count != 0x0F)
            return true;
        if (!has(*pos, 1))
            return fail(QStringLiteral("truncated count at offset %1").arg(*pos));
        const uchar intMarker = *doc.at(*pos);
        // After marker 0x5F, the bytes 11 01 00 mean a 2-byte integer of value 256, and pos moves
        // on by 3.
        const int width = 1 << (intMarker & 0x0F);
        if ((intMarker & 0xF0) != 0x10 || width > 8)
            return fail(QStringLiteral("invalid count at offset %1").arg(*pos));
        if (!has(*pos + 1, quint64(width)))
            return fail(QStringLiteral("truncated count at offset %1").arg(*pos));
        *count = bigEndian(doc.at(*pos + 1), width);
        // Narrower integers are unsigned; the 8-byte form alone is signed.
        if (width == 8 && qint64(*count) < 0)
            return fail(QStringLiteral("negative count at offset %1").arg(*pos));
        *pos += 1 + quint64(width);
        return true;
    }

    bool refsFit(quint64 pos, quint64 count, quint64 perItem)
    {
        // Divides so that a huge count cannot overflow; children() relies on this when it
        // multiplies and reads references unchecked. A dictionary of 10 entries with 2-byte
        // references needs 40 bytes.
        if (count > (doc.m_tableOffset - pos) / (perItem * doc.m_refWidth))
            return fail(QStringLiteral("container of %1 entries at offset %2 is longer than the file").arg(count).arg(pos));
        return true;
    }

    // An object not met before.
    bool object(quint64 index, int depth)
    {
        if (depth > maxDepth)
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(maxDepth));
        const quint64 offset = bigEndian(doc.at(doc.m_tableOffset + index * doc.m_offsetWidth), doc.m_offsetWidth);
        if (offset < headerSize || offset >= doc.m_tableOffset)
            return fail(QStringLiteral("object %1 has offset %2 outside the object area").arg(index).arg(offset));
        // Set before the contents are read, so that a reference back to this object is seen as a
        // loop.
        m_states[size_t(index)] = beingRead;
        quint32 height = 0;
        // The recursion depth misses subtrees that were read earlier, so the height is added: at
        // depth 5, an array that refers to a finished chain of height 10 has height 11, and 16 is
        // compared with the limit.
        if (!parse(index, offset, depth, &height) || !checkHeight(depth + height))
            return false;
        m_states[size_t(index)] = quint16((*doc.at(offset) >> 4) << 12 | (height + 1));
        return true;
    }

    bool checkHeight(quint64 depth)
    {
        if (depth > quint64(maxDepth))
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(maxDepth));
        return true;
    }

    // Checks one object by the type in the marker's high nibble. height stays 0 unless the object
    // is a container with entries.
    bool parse(quint64 index, quint64 offset, int depth, quint32* height)
    {
        const uchar marker = *doc.at(offset);
        const int low = marker & 0x0F;
        const quint64 pos = offset + 1;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x00 || marker == 0x08 || marker == 0x09)
                return true;
            break;
        case 0x1: return integer(pos, low);
        case 0x2: return real(pos, low);
        case 0x3:
            if (low == 3)
                return date(pos);
            break;
        case 0x4: case 0x5: case 0x6: return bytesObject(marker, pos);
        // The low nibble holds the width less one: 0x80 has one byte, 0x83 four.
        case 0x8: return uid(pos, low + 1);
        case 0xA: case 0xC: return container(marker, pos, 1, depth, height);
        case 0xD: return container(marker, pos, 2, depth, height);
        default: break;
        }
        return fail(QStringLiteral("object %1 has unknown marker 0x%2").arg(index).arg(marker, 2, 16, QLatin1Char('0')));
    }

    bool integer(quint64 pos, int sizeLog)
    {
        // The low nibble is a power of two: 0x10 has 1 byte, 0x14 has 16, the most accepted.
        if (sizeLog > 4)
            return fail(QStringLiteral("integer of 2^%1 bytes at offset %2").arg(sizeLog).arg(pos - 1));
        if (!has(pos, quint64(1) << sizeLog))
            return fail(QStringLiteral("truncated integer at offset %1").arg(pos - 1));
        return true;
    }

    bool real(quint64 pos, int sizeLog)
    {
        if (sizeLog != 2 && sizeLog != 3)
            return fail(QStringLiteral("real of %1 bytes at offset %2").arg(1 << sizeLog).arg(pos - 1));
        if (!has(pos, quint64(1) << sizeLog))
            return fail(QStringLiteral("truncated real at offset %1").arg(pos - 1));
        return true;
    }

    bool date(quint64 pos)
    {
        if (!has(pos, 8))
            return fail(QStringLiteral("truncated date at offset %1").arg(pos - 1));
        if (!ReferenceDate::inRange(std::bit_cast<double>(bigEndian(doc.at(pos), 8))))
            return fail(QStringLiteral("date at offset %1 is outside the years 1 to 9999").arg(pos - 1));
        return true;
    }

    bool bytesObject(uchar marker, quint64 pos)
    {
        quint64 count = 0;
        if (!countAt(&pos, marker, &count))
            return false;
        const int kind = marker >> 4;
        const quint64 unit = kind == 0x6 ? 2 : 1;
        // min() keeps the subtraction from wrapping, and the division keeps count * unit from
        // overflowing on its way into has().
        if (count > (doc.m_tableOffset - std::min(pos, doc.m_tableOffset)) / unit || !has(pos, count * unit))
            return fail(QStringLiteral("%1 of %2 units at offset %3 is longer than the file")
                            .arg(kind == 0x4 ? QStringLiteral("data") : QStringLiteral("string")).arg(count).arg(pos));
        const uchar* p = doc.at(pos);
        if (kind == 0x5) {
            for (quint64 i = 0; i < count; ++i)
                if (p[i] >= 0x80)
                    return fail(QStringLiteral("non-ASCII byte in an ASCII string at offset %1").arg(pos + i));
        } else if (kind == 0x6) {
            for (quint64 i = 0; i < count; ++i) {
                const char16_t u = char16_t(bigEndian(p + 2 * i, 2));
                // A valid pair is skipped as a whole: D83D DE00 passes, while either half alone is
                // refused. The test of i + 1 keeps the look ahead inside the string.
                if (QChar::isHighSurrogate(u) && i + 1 < count && QChar::isLowSurrogate(char16_t(bigEndian(p + 2 * i + 2, 2))))
                    ++i;
                else if (QChar::isSurrogate(u))
                    return fail(QStringLiteral("lone UTF-16 surrogate in a string at offset %1").arg(pos + 2 * i));
            }
        }
        return true;
    }

    bool uid(quint64 pos, int width)
    {
        if (width > 8 || !has(pos, quint64(width)))
            return fail(QStringLiteral("invalid UID at offset %1").arg(pos - 1));
        const quint64 v = bigEndian(doc.at(pos), width);
        // scalar() narrows the UID to 32 bits, so larger ones are refused here.
        if (v > std::numeric_limits<quint32>::max())
            return fail(QStringLiteral("UID %1 at offset %2 is too large").arg(v).arg(pos - 1));
        // Counts for the reference that led here; children() counts the later ones.
        countUid(v);
        return true;
    }

    // UIDs beyond the object count cannot name an archived object: they are not counted.
    void countUid(quint64 v)
    {
        // Stops at 2, which is enough to tell one reference from several and cannot overflow.
        if (v < doc.m_uidReferences.size() && doc.m_uidReferences[size_t(v)] < 2)
            ++doc.m_uidReferences[size_t(v)];
    }

    // Arrays and sets have one reference per entry, dictionaries two: keys, then values.
    bool container(uchar marker, quint64 pos, quint64 perEntry, int depth, quint32* height)
    {
        quint64 count = 0;
        if (!countAt(&pos, marker, &count) || !refsFit(pos, count, perEntry))
            return false;
        // Chosen once per container, so that the loop over its references has a fixed width;
        // widths 3, 5, 6 and 7 share the general version.
        switch (doc.m_refWidth) {
        case 1: return children<1>(pos, count, perEntry, depth, height);
        case 2: return children<2>(pos, count, perEntry, depth, height);
        case 4: return children<4>(pos, count, perEntry, depth, height);
        case 8: return children<8>(pos, count, perEntry, depth, height);
        default: return children<0>(pos, count, perEntry, depth, height);
        }
    }

    // Width 0: the document's own, read byte by byte.
    template <int Width>
    bool children(quint64 pos, quint64 count, quint64 perEntry, int depth, quint32* height)
    {
        const int width = Width ? Width : doc.m_refWidth;
        const uchar* refs = doc.at(pos);
        const quint64 objectCount = doc.m_count;
        quint32 tallest = 0;
        for (quint64 i = 0; i < count * perEntry; ++i) {
            const uchar* ref = refs + i * quint64(width);
            const quint64 child = Width ? fixedBigEndian<Width>(ref) : bigEndian(ref, width);
            if (child >= objectCount)
                return outOfRange(child, pos + i * quint64(width));
            // Most references lead to an object already checked (keys, classes, UIDs, equal
            // numbers): its state tells its height and type.
            quint16 state = m_states[size_t(child)];
            if (state == 0) {
                if (!object(child, depth + 1))
                    return false;
                // object() has just stored the type and height; the copy taken above still says
                // unread.
                state = m_states[size_t(child)];
            } else if (state == beingRead) {
                return fail(QStringLiteral("object %1 contains itself (reference loop)").arg(child));
            } else {
                // A second reference marks the object as shared, which decides what build()
                // remembers.
                doc.m_shared[size_t(child)] = true;
                // A UID object is read once, so each further reference to it has to be counted
                // here.
                if ((state >> 12) == 0x8)
                    countUid(doc.scalar(child).toUid());
            }
            tallest = std::max(tallest, heightOf(state) + 1);
            // The first count references of a dictionary are its keys; the test waits until the
            // child has been read and its type is known.
            if (perEntry == 2 && i < count && !isString(state))
                return keyNotString(pos, child);
        }
        *height = std::max(*height, tallest);
        return true;
    }

    bool outOfRange(quint64 child, quint64 at)
    {
        return fail(QStringLiteral("reference %1 at offset %2 is out of range (%3 objects)").arg(child).arg(at).arg(doc.m_count));
    }

    bool keyNotString(quint64 pos, quint64 child)
    {
        return fail(QStringLiteral("dictionary at offset %1 has a %2 as a key").arg(pos).arg(PlistValue::kindName(doc.kind(child))));
    }

    BinaryPlistDocument& doc;
    std::vector<quint16> m_states;
};

std::optional<BinaryPlistDocument> BinaryPlistDocument::open(const QByteArray& bytes, QString* error)
{
    BinaryPlistDocument doc;
    doc.m_bytes = bytes;
    Checker checker(doc);
    if (!checker.run()) {
        if (error)
            *error = checker.error;
        return std::nullopt;
    }
    return doc;
}

quint64 BinaryPlistDocument::offsetOf(quint64 object) const
{
    // With the table at 100 and 2-byte offsets, object 3 has its offset at 100 + 3 * 2 = 106.
    return bigEndian(at(m_tableOffset + object * m_offsetWidth), m_offsetWidth);
}

// The Checker's countAt() without its tests. For marker 0xAF at 50 and 0x10 at 51, the count is
// the byte at 52 and contents becomes 50 + 2 + 1 = 53.
quint64 BinaryPlistDocument::countAt(quint64 offset, quint64* contents) const
{
    const uchar marker = *at(offset);
    *contents = offset + 1;
    if ((marker & 0x0F) != 0x0F)
        return marker & 0x0F;
    const int width = 1 << (*at(offset + 1) & 0x0F);
    *contents = offset + 2 + quint64(width);
    return bigEndian(at(offset + 2), width);
}

namespace {
BinaryPlistDocument::Kind kindOf(uchar marker)
{
    using Kind = BinaryPlistDocument::Kind;
    switch (marker >> 4) {
    case 0x0: return marker == 0x00 ? Kind::Null : Kind::Bool;
    case 0x1: return Kind::Integer;
    case 0x2: return Kind::Real;
    case 0x3: return Kind::Date;
    case 0x4: return Kind::Data;
    case 0x5: case 0x6: return Kind::String;
    case 0x8: return Kind::Uid;
    case 0xA: return Kind::Array;
    case 0xC: return Kind::Set;
    // What remains is 0xD, as the Checker refuses other types.
    default: return Kind::Dict;
    }
}
}

BinaryPlistDocument::Kind BinaryPlistDocument::kind(quint64 object) const
{
    return kindOf(*at(offsetOf(object)));
}

BinaryPlistDocument::Header BinaryPlistDocument::header(quint64 object) const
{
    const quint64 offset = offsetOf(object);
    const uchar marker = *at(offset);
    Header h{kindOf(marker), marker, offset + 1, 0};
    switch (h.kind) {
    case Kind::String: case Kind::Data: case Kind::Array: case Kind::Set: case Kind::Dict:
        // A count held in bytes after the marker moves contents past them; for the other kinds
        // count stays 0.
        h.count = countAt(offset, &h.contents);
        break;
    default: break;
    }
    return h;
}

PlistValue BinaryPlistDocument::scalar(const Header& h) const
{
    const uchar marker = h.marker;
    const uchar* p = at(h.contents);
    switch (marker >> 4) {
    case 0x0: return marker == 0x00 ? PlistValue() : PlistValue::boolean(marker == 0x09);
    case 0x1: {
        const int width = 1 << (marker & 0x0F);
        if (width == 16) {
            const quint64 high = bigEndian(p, 8);
            const quint64 low = bigEndian(p + 8, 8);
            // With the high half zero the value is unsigned and may reach 2^64 - 1. Otherwise the
            // low half is taken as signed: sixteen bytes of FF give -1.
            return high == 0 ? PlistValue::unsignedInteger(low) : PlistValue::integer(qint64(low));
        }
        // bigEndian() does not extend the sign, so one byte FF gives 255, while eight of them give
        // -1.
        return PlistValue::integer(qint64(bigEndian(p, width)));
    }
    case 0x2:
        if ((marker & 0x0F) == 2)
            return PlistValue::real32(std::bit_cast<float>(quint32(bigEndian(p, 4))));
        return PlistValue::real(std::bit_cast<double>(bigEndian(p, 8)));
    case 0x3: return PlistValue::date(std::bit_cast<double>(bigEndian(p, 8)));
    case 0x8: return PlistValue::uid(quint32(bigEndian(p, (marker & 0x0F) + 1)));
    default: return PlistValue();
    }
}

QString BinaryPlistDocument::string(const Header& h) const
{
    const uchar* p = at(h.contents);
    if ((h.marker >> 4) == 0x5)
        return QString::fromLatin1(reinterpret_cast<const char*>(p), qsizetype(h.count));
    if ((h.marker >> 4) != 0x6)
        return {};
    // Left uninitialised, as the loop writes each unit, turning it from big-endian to the
    // machine's order.
    QString text(qsizetype(h.count), Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (quint64 i = 0; i < h.count; ++i)
        units[i] = char16_t(bigEndian(p + 2 * i, 2));
    return text;
}

QByteArray BinaryPlistDocument::data(const Header& h) const
{
    if (h.kind != Kind::Data)
        return {};
    const qsizetype count = qsizetype(h.count);
    QByteArray::DataPointer& whole = const_cast<QByteArray&>(m_bytes).data_ptr();
    // Small data is copied; so is data whose file bytes have no reference-counted block, as after
    // QByteArray::fromRawData().
    if (count < sharedDataSize || !whole.d_ptr())
        return QByteArray(reinterpret_cast<const char*>(at(h.contents)), count);
    // The DataPointer made next takes over a reference without adding one, so it is added here.
    // The result points into the file's bytes and keeps the whole block alive as long as it lives.
    whole.d_ptr()->ref();
    return QByteArray(QByteArray::DataPointer(whole.d_ptr(), whole.data() + h.contents, count));
}

BinaryPlistDocument::Container BinaryPlistDocument::container(const Header& h) const
{
    if (h.kind != Kind::Array && h.kind != Kind::Set && h.kind != Kind::Dict)
        return {};
    return {h.contents, h.count};
}

// For a dictionary, i from 0 to count - 1 gives keys and from count to 2 * count - 1 the values. i
// is not checked.
quint64 BinaryPlistDocument::child(const Container& c, quint64 i) const
{
    return bigEndian(at(c.refs + i * quint64(m_refWidth)), m_refWidth);
}

// Compares the keys in file order and gives the first match. In a dictionary of 2 entries, the key
// at 1 has its value at 2 + 1 = 3. Another kind of object gives nullopt, as an absent key does.
std::optional<quint64> BinaryPlistDocument::valueForKey(quint64 dict, QStringView key) const
{
    if (kind(dict) != Kind::Dict)
        return std::nullopt;
    const Container c = container(dict);
    for (quint64 i = 0; i < c.count; ++i)
        if (string(child(c, i)) == key)
            return child(c, c.count + i);
    return std::nullopt;
}

PlistValue BinaryPlistDocument::value(quint64 object) const
{
    Built built;
    return build(object, built);
}

// Strings, data and containers that several references lead to are remembered, so that an
// object shared many times over (or a file made to multiply such sharing) is built once;
// scalars and UIDs are held in the value and need nothing remembered.
PlistValue BinaryPlistDocument::build(quint64 object, Built& built) const
{
    const Kind k = kind(object);
    switch (k) {
    case Kind::String: return PlistValue::string(string(object));
    case Kind::Data: return PlistValue::data(data(object));
    case Kind::Array: case Kind::Set: case Kind::Dict: break;
    default: return scalar(object);
    }
    const Container c = container(object);
    const auto item = [&](quint64 i) {
        const quint64 ref = child(c, i);
        const Kind refKind = kind(ref);
        const bool node = refKind == Kind::String || refKind == Kind::Data || refKind == Kind::Array
            || refKind == Kind::Set || refKind == Kind::Dict;
        // An object with one reference is met once, so remembering it would bring nothing.
        if (!node || !isShared(ref))
            return build(ref, built);
        if (const auto found = built.find(ref); found != built.end())
            return found->second;
        // Remembered when complete; the Checker has refused loops, so this build cannot come back
        // to the same object.
        PlistValue v = build(ref, built);
        built.emplace(ref, v);
        return v;
    };
    if (k == Kind::Dict) {
        QStringList keys;
        // The Checker has held count to what fits in the file, which bounds these reservations.
        keys.reserve(qsizetype(c.count));
        std::vector<PlistValue> values;
        values.reserve(size_t(c.count));
        for (quint64 i = 0; i < c.count; ++i) {
            keys.append(string(child(c, i)));
            values.push_back(item(c.count + i));
        }
        return PlistValue::dict(std::move(keys), std::move(values));
    }
    std::vector<PlistValue> items;
    items.reserve(size_t(c.count));
    for (quint64 i = 0; i < c.count; ++i)
        items.push_back(item(i));
    return k == Kind::Array ? PlistValue::array(std::move(items)) : PlistValue::set(std::move(items));
}
