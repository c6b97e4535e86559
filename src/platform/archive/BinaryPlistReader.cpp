#include "platform/archive/BinaryPlistReader.h"

#include "platform/archive/ReferenceDate.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int trailerSize = 32;
constexpr int headerSize = 8;

quint64 bigEndian(const uchar* p, int width)
{
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | p[i];
    return v;
}

class Parser {
public:
    explicit Parser(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(quint64(bytes.size())) {}

    std::optional<PlistValue> run(QString* error)
    {
        PlistValue top;
        if (!readTrailer() || !object(m_top, 0, &top)) {
            if (error)
                *error = m_error;
            return std::nullopt;
        }
        return top;
    }

private:
    bool fail(const QString& reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return false;
    }

    bool readTrailer()
    {
        if (m_size < quint64(headerSize + 1 + 1 + trailerSize))
            return fail(QStringLiteral("binary property list is too short (%1 bytes)").arg(m_size));
        if (std::memcmp(m_data, "bplist00", headerSize) != 0)
            return fail(QStringLiteral("not a binary property list of version 00"));
        const uchar* t = m_data + m_size - trailerSize;
        m_offsetWidth = t[6];
        m_refWidth = t[7];
        m_count = bigEndian(t + 8, 8);
        m_top = bigEndian(t + 16, 8);
        m_tableOffset = bigEndian(t + 24, 8);
        if (m_offsetWidth < 1 || m_offsetWidth > 8)
            return fail(QStringLiteral("offset width %1 is invalid (must be 1 to 8)").arg(m_offsetWidth));
        if (m_refWidth < 1 || m_refWidth > 8)
            return fail(QStringLiteral("reference width %1 is invalid (must be 1 to 8)").arg(m_refWidth));
        if (m_count < 1)
            return fail(QStringLiteral("the property list holds no objects"));
        if (m_top >= m_count)
            return fail(QStringLiteral("top object %1 is out of range (%2 objects)").arg(m_top).arg(m_count));
        const quint64 tableEnd = m_size - trailerSize;
        if (m_tableOffset < quint64(headerSize + 1) || m_tableOffset >= tableEnd)
            return fail(QStringLiteral("offset table position %1 lies outside the object area").arg(m_tableOffset));
        if (m_count > (tableEnd - m_tableOffset) / m_offsetWidth
            || m_count * m_offsetWidth != tableEnd - m_tableOffset)
            return fail(QStringLiteral("offset table of %1 objects does not fit between its start and the trailer")
                            .arg(m_count));
        if (m_refWidth < 8 && m_count > (quint64(1) << (8 * m_refWidth)))
            return fail(QStringLiteral("%1-byte references cannot address %2 objects").arg(m_refWidth).arg(m_count));
        if (m_offsetWidth < 8 && (quint64(1) << (8 * m_offsetWidth)) <= m_tableOffset)
            return fail(QStringLiteral("%1-byte offsets cannot reach the offset table").arg(m_offsetWidth));
        m_state.assign(size_t(m_count), 0);
        m_cache.resize(size_t(m_count));
        return true;
    }

    bool has(quint64 pos, quint64 length) const { return pos <= m_tableOffset && length <= m_tableOffset - pos; }

    bool offsetOf(quint64 index, quint64* offset)
    {
        *offset = bigEndian(m_data + m_tableOffset + index * m_offsetWidth, m_offsetWidth);
        if (*offset < headerSize || *offset >= m_tableOffset)
            return fail(QStringLiteral("object %1 has offset %2 outside the object area").arg(index).arg(*offset));
        return true;
    }

    // Count in the low nibble, or an integer object after the marker when the nibble is 15.
    bool countAt(quint64* pos, uchar marker, quint64* count)
    {
        *count = marker & 0x0F;
        if (*count != 0x0F)
            return true;
        if (!has(*pos, 1))
            return fail(QStringLiteral("truncated count at offset %1").arg(*pos));
        const uchar intMarker = m_data[*pos];
        const int width = 1 << (intMarker & 0x0F);
        if ((intMarker & 0xF0) != 0x10 || width > 8)
            return fail(QStringLiteral("invalid count at offset %1").arg(*pos));
        if (!has(*pos + 1, quint64(width)))
            return fail(QStringLiteral("truncated count at offset %1").arg(*pos));
        *count = bigEndian(m_data + *pos + 1, width);
        if (width == 8 && qint64(*count) < 0)
            return fail(QStringLiteral("negative count at offset %1").arg(*pos));
        *pos += 1 + quint64(width);
        return true;
    }

    bool refsFit(quint64 pos, quint64 count, quint64 perItem)
    {
        if (count > (m_tableOffset - pos) / (perItem * m_refWidth))
            return fail(QStringLiteral("container of %1 entries at offset %2 is longer than the file").arg(count).arg(pos));
        return true;
    }

    bool child(quint64 pos, int depth, PlistValue* out)
    {
        const quint64 index = bigEndian(m_data + pos, m_refWidth);
        if (index >= m_count)
            return fail(QStringLiteral("reference %1 at offset %2 is out of range (%3 objects)").arg(index).arg(pos).arg(m_count));
        return object(index, depth + 1, out);
    }

    bool object(quint64 index, int depth, PlistValue* out)
    {
        if (m_state[index] == 2) {
            *out = m_cache[index];
            return true;
        }
        if (m_state[index] == 1)
            return fail(QStringLiteral("object %1 contains itself (reference loop)").arg(index));
        if (depth > BinaryPlistReader::maxDepth)
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(BinaryPlistReader::maxDepth));
        quint64 offset = 0;
        if (!offsetOf(index, &offset))
            return false;
        m_state[index] = 1;
        if (!parse(index, offset, depth, out))
            return false;
        m_state[index] = 2;
        m_cache[index] = *out;
        return true;
    }

    bool parse(quint64 index, quint64 offset, int depth, PlistValue* out)
    {
        const uchar marker = m_data[offset];
        const int low = marker & 0x0F;
        quint64 pos = offset + 1;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x00) { *out = PlistValue(); return true; }
            if (marker == 0x08 || marker == 0x09) { *out = PlistValue::boolean(marker == 0x09); return true; }
            break;
        case 0x1: return integer(pos, low, out);
        case 0x2: return real(pos, low, out);
        case 0x3:
            if (low == 3)
                return date(pos, out);
            break;
        case 0x4: case 0x5: case 0x6: return bytesObject(marker, pos, out);
        case 0x8: return uid(pos, low + 1, out);
        case 0xA: case 0xC: return list(marker, pos, depth, out);
        case 0xD: return dictionary(marker, pos, depth, out);
        default: break;
        }
        return fail(QStringLiteral("object %1 has unknown marker 0x%2").arg(index).arg(marker, 2, 16, QLatin1Char('0')));
    }

    bool integer(quint64 pos, int sizeLog, PlistValue* out)
    {
        if (sizeLog > 4)
            return fail(QStringLiteral("integer of 2^%1 bytes at offset %2").arg(sizeLog).arg(pos - 1));
        const int width = 1 << sizeLog;
        if (!has(pos, quint64(width)))
            return fail(QStringLiteral("truncated integer at offset %1").arg(pos - 1));
        if (width == 16) {
            const quint64 high = bigEndian(m_data + pos, 8);
            const quint64 low = bigEndian(m_data + pos + 8, 8);
            *out = high == 0 ? PlistValue::unsignedInteger(low) : PlistValue::integer(qint64(low));
        } else {
            const quint64 v = bigEndian(m_data + pos, width);
            *out = PlistValue::integer(qint64(v));
        }
        return true;
    }

    bool real(quint64 pos, int sizeLog, PlistValue* out)
    {
        if (sizeLog != 2 && sizeLog != 3)
            return fail(QStringLiteral("real of %1 bytes at offset %2").arg(1 << sizeLog).arg(pos - 1));
        const int width = 1 << sizeLog;
        if (!has(pos, quint64(width)))
            return fail(QStringLiteral("truncated real at offset %1").arg(pos - 1));
        const quint64 bits = bigEndian(m_data + pos, width);
        if (width == 4) {
            const quint32 b32 = quint32(bits);
            float f;
            std::memcpy(&f, &b32, 4);
            *out = PlistValue::real32(f);
        } else {
            double d;
            std::memcpy(&d, &bits, 8);
            *out = PlistValue::real(d);
        }
        return true;
    }

    bool date(quint64 pos, PlistValue* out)
    {
        if (!has(pos, 8))
            return fail(QStringLiteral("truncated date at offset %1").arg(pos - 1));
        const quint64 bits = bigEndian(m_data + pos, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        if (!ReferenceDate::inRange(d))
            return fail(QStringLiteral("date at offset %1 is outside the years 1 to 9999").arg(pos - 1));
        *out = PlistValue::date(d);
        return true;
    }

    bool bytesObject(uchar marker, quint64 pos, PlistValue* out)
    {
        quint64 count = 0;
        if (!countAt(&pos, marker, &count))
            return false;
        const int kind = marker >> 4;
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (count > (m_tableOffset - std::min(pos, m_tableOffset)) / unit || !has(pos, count * unit))
            return fail(QStringLiteral("%1 of %2 units at offset %3 is longer than the file")
                            .arg(kind == 0x4 ? QStringLiteral("data") : QStringLiteral("string")).arg(count).arg(pos));
        const char* p = reinterpret_cast<const char*>(m_data + pos);
        if (kind == 0x4) {
            *out = PlistValue::data(QByteArray(p, qsizetype(count)));
            return true;
        }
        if (kind == 0x5) {
            for (quint64 i = 0; i < count; ++i)
                if (uchar(p[i]) >= 0x80)
                    return fail(QStringLiteral("non-ASCII byte in an ASCII string at offset %1").arg(pos + i));
            *out = PlistValue::string(QString::fromLatin1(p, qsizetype(count)));
            return true;
        }
        QString text(qsizetype(count), Qt::Uninitialized);
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        for (quint64 i = 0; i < count; ++i)
            units[i] = char16_t(bigEndian(m_data + pos + 2 * i, 2));
        for (quint64 i = 0; i < count; ++i) {
            const char16_t u = units[i];
            if (QChar::isHighSurrogate(u) && i + 1 < count && QChar::isLowSurrogate(units[i + 1]))
                ++i;
            else if (QChar::isSurrogate(u))
                return fail(QStringLiteral("lone UTF-16 surrogate in a string at offset %1").arg(pos + 2 * i));
        }
        *out = PlistValue::string(text);
        return true;
    }

    bool uid(quint64 pos, int width, PlistValue* out)
    {
        if (width > 8 || !has(pos, quint64(width)))
            return fail(QStringLiteral("invalid UID at offset %1").arg(pos - 1));
        const quint64 v = bigEndian(m_data + pos, width);
        if (v > std::numeric_limits<quint32>::max())
            return fail(QStringLiteral("UID %1 at offset %2 is too large").arg(v).arg(pos - 1));
        *out = PlistValue::uid(quint32(v));
        return true;
    }

    bool list(uchar marker, quint64 pos, int depth, PlistValue* out)
    {
        quint64 count = 0;
        if (!countAt(&pos, marker, &count) || !refsFit(pos, count, 1))
            return false;
        std::vector<PlistValue> items(static_cast<size_t>(count));
        for (quint64 i = 0; i < count; ++i)
            if (!child(pos + i * m_refWidth, depth, &items[size_t(i)]))
                return false;
        *out = (marker >> 4) == 0xA ? PlistValue::array(std::move(items)) : PlistValue::set(std::move(items));
        return true;
    }

    bool dictionary(uchar marker, quint64 pos, int depth, PlistValue* out)
    {
        quint64 count = 0;
        if (!countAt(&pos, marker, &count) || !refsFit(pos, count, 2))
            return false;
        QStringList keys;
        keys.reserve(qsizetype(count));
        std::vector<PlistValue> values(static_cast<size_t>(count));
        for (quint64 i = 0; i < count; ++i) {
            PlistValue key;
            if (!child(pos + i * m_refWidth, depth, &key))
                return false;
            if (!key.is(PlistValue::Kind::String))
                return fail(QStringLiteral("dictionary at offset %1 has a %2 as a key").arg(pos).arg(PlistValue::kindName(key.kind())));
            keys.append(key.toString());
        }
        for (quint64 i = 0; i < count; ++i)
            if (!child(pos + (count + i) * m_refWidth, depth, &values[size_t(i)]))
                return false;
        *out = PlistValue::dict(std::move(keys), std::move(values));
        return true;
    }

    const uchar* m_data;
    quint64 m_size;
    int m_offsetWidth = 0;
    int m_refWidth = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    quint64 m_tableOffset = 0;
    std::vector<uchar> m_state;  // 0 unread, 1 being read, 2 read
    std::vector<PlistValue> m_cache;
    QString m_error;
};

}

bool BinaryPlistReader::hasBinaryHeader(const QByteArray& bytes)
{
    return bytes.startsWith("bplist");
}

std::optional<PlistValue> BinaryPlistReader::read(const QByteArray& bytes, QString* error)
{
    return Parser(bytes).run(error);
}
