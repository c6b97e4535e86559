/*
 * Decodes one Huffman block into 16-bit values in three steps that must run in order. readLengths
 * unpacks a code length for each symbol from first to last, buildTable turns the lengths into
 * codes and lookup tables, and decodeCodes walks the bit stream through those tables. The steps
 * share the member vectors, which are rewritten for each block, so one decoder can work on only
 * one block at a time. A step that finds damage returns false, and out may then be partly written.
 */
#include "ExrHuffman.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {
constexpr quint32 symbolCount = (1 << 16) + 1;  // every 16-bit value and the run symbol
constexpr int tableBits = 14;
constexpr quint32 tableMask = (1u << tableBits) - 1;
// A plain table entry holds the symbol in its low 17 bits and the code length, 1 to 14, above
// them, so it never reaches this bit and is never zero. Zero can therefore mark a window that no
// code starts with. With the bit set, the rest is an index into m_long.
constexpr quint32 longFlag = 1u << 31;
constexpr int longestCode = 58;
constexpr quint32 shortZeroRun = 59;
constexpr quint32 longZeroRun = 63;
// This is 6: fields 59 to 62 stand for 2 to 5 zero lengths, and 63 takes an 8-bit count on top of
// 6, for up to 261.
constexpr quint32 shortestLongRun = 2 + longZeroRun - shortZeroRun;
constexpr int huffmanHeaderBytes = 20;

quint64 lowBits(quint64 bits, int count)
{
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    return count >= 64 ? bits : bits & ((quint64(1) << count) - 1);
}

// Fixed-width fields, most significant bit first, never past the end.
class FieldReader {
public:
    FieldReader(const uchar* in, const uchar* end) : m_in(in), m_end(end) {}
    bool read(int width, quint32* value)
    {
        while (m_count < width) {
            if (m_in == m_end)
                return false;
            m_bits = m_bits << 8 | *m_in++;
            m_count += 8;
        }
        m_count -= width;
        *value = quint32(lowBits(m_bits >> m_count, width));
        return true;
    }
    // Bytes are fetched only when needed, so fewer than 8 bits are left over after a read. They
    // are dropped, and the codes start at the next whole byte.
    const uchar* position() const { return m_in; }

private:
    const uchar* m_in;
    const uchar* m_end;
    quint64 m_bits = 0;
    int m_count = 0;
};
}

bool ExrHuffmanDecoder::decode(const uchar* in, qsizetype size, quint16* out, qsizetype count)
{
    if (size < huffmanHeaderBytes)
        return size == 0 && count == 0;
    const quint32 first = qFromLittleEndian<quint32>(in);
    const quint32 last = qFromLittleEndian<quint32>(in + 4);
    const quint32 bitCount = qFromLittleEndian<quint32>(in + 12);
    if (first >= symbolCount || last >= symbolCount || first > last)
        return false;
    const uchar* codes = in + huffmanHeaderBytes;
    const uchar* const end = in + size;
    if (!readLengths(&codes, end, first, last) || !buildTable(first))
        return false;
    // Widened first, since adding 7 to a 32-bit count near its limit would wrap to a small number
    // and pass.
    if ((qint64(bitCount) + 7) / 8 > end - codes)
        return false;
    // The last symbol of the range is the run symbol.
    return decodeCodes(codes, bitCount, last, out, count);
}

bool ExrHuffmanDecoder::readLengths(const uchar** in, const uchar* end, quint32 first, quint32 last)
{
    const quint32 size = last - first + 1;
    m_lengths.assign(size, 0);
    m_coded.clear();
    FieldReader reader(*in, end);
    for (quint32 i = 0; i < size; ++i) {
        quint32 length = 0;
        if (!reader.read(6, &length))
            return false;
        quint32 zeros = 0;
        if (length == longZeroRun) {
            if (!reader.read(8, &zeros))
                return false;
            zeros += shortestLongRun;
        } else if (length >= shortZeroRun) {
            zeros = length - shortZeroRun + 2;
        } else {
            m_lengths[i] = quint8(length);
            if (length != 0)
                m_coded.push_back(i);
            continue;
        }
        if (zeros > size - i)
            return false;
        // The loop's own increment supplies the final step past the run.
        i += zeros - 1;
    }
    *in = reader.position();
    return true;
}

bool ExrHuffmanDecoder::buildTable(quint32 first)
{
    // Canonical codes: the longest come first, each length's codes counting up.
    std::array<quint64, longestCode + 1> next{};
    for (quint32 i : m_coded)
        ++next[m_lengths[i]];
    // On entry next[n] counts the codes of length n; afterwards it is the first code of that
    // length. Lengths 1, 2, 2 give next[2] = 0 and carry (0 + 2) >> 1 = 1 down to next[1], so the
    // codes are 1, 00 and 01.
    quint64 code = 0;
    for (int length = longestCode; length > 0; --length) {
        const quint64 following = (code + next[length]) >> 1;
        next[length] = code;
        code = following;
    }
    m_table.assign(std::size_t(1) << tableBits, 0);
    m_long.clear();
    for (quint32 i : m_coded) {
        const int length = m_lengths[i];
        const quint64 c = next[length]++;
        const quint32 symbol = first + i;
        // Too many codes of one length: a third 1-bit code would be 2, which does not fit.
        if (c >> length)
            return false;
        if (length > tableBits) {
            quint32& entry = m_table[c >> (length - tableBits)];
            if (entry != 0 && !(entry & longFlag))
                return false;
            if (entry == 0) {
                entry = longFlag | quint32(m_long.size());
                m_long.emplace_back();
            }
            m_long[entry & ~longFlag].push_back({c, length, symbol});
            continue;
        }
        // A short code owns every 14-bit window that begins with it: 01 fills the 4096 entries
        // from 4096 to 8191. An entry already taken means the lengths overlap.
        quint32* entry = m_table.data() + (c << (tableBits - length));
        quint32* const stop = entry + (qsizetype(1) << (tableBits - length));
        for (; entry != stop; ++entry) {
            if (*entry != 0)
                return false;
            *entry = symbol | quint32(length) << 17;
        }
    }
    return true;
}

bool ExrHuffmanDecoder::findLong(quint32 entry, quint64 bits, int buffered, quint32* symbol, int* length) const
{
    for (const LongCode& candidate : m_long[entry & ~longFlag]) {
        // A candidate longer than the bits in hand is skipped first, as its shift would be
        // negative.
        if (candidate.length <= buffered && lowBits(bits >> (buffered - candidate.length), candidate.length) == candidate.code) {
            *symbol = candidate.symbol;
            *length = candidate.length;
            return true;
        }
    }
    return false;
}

bool ExrHuffmanDecoder::decodeCodes(const uchar* in, qint64 bitCount, quint32 runSymbol, quint16* out,
                                    qsizetype count) const
{
    const uchar* const end = in + (bitCount + 7) / 8;
    quint16* o = out;
    quint16* const outEnd = out + count;
    quint64 bits = 0;
    int buffered = 0;  // bits in hand, the last byte's padding included
    qint64 remaining = bitCount;
    const auto refill = [&] {
        // At 56 bits one more byte still fits in the 64.
        while (buffered <= 56 && in < end) {
            bits = bits << 8 | *in++;
            buffered += 8;
        }
    };
    while (remaining > 0) {
        refill();
        // Near the end fewer than 14 bits may be left; zeros then fill the window from below. The
        // length test after the lookup refuses a code that needed those zeros.
        const quint32 window = quint32(buffered >= tableBits ? bits >> (buffered - tableBits)
                                                             : bits << (tableBits - buffered)) & tableMask;
        const quint32 entry = m_table[window];
        quint32 symbol = 0;
        int length = 0;
        if (entry & longFlag) {
            if (!findLong(entry, bits, buffered, &symbol, &length))
                return false;
        } else if (entry != 0) {
            symbol = entry & 0x1ffff;
            length = int(entry >> 17);
        } else {
            return false;
        }
        if (length > remaining || length > buffered)
            return false;
        buffered -= length;
        remaining -= length;
        if (symbol != runSymbol) {
            if (o == outEnd)
                return false;
            *o++ = quint16(symbol);
            continue;
        }
        if (remaining < 8)
            return false;
        refill();
        const qsizetype run = qsizetype(bits >> (buffered - 8)) & 0xff;
        buffered -= 8;
        remaining -= 8;
        // A run needs an earlier value to repeat. The count is of extra copies: 5 followed by a
        // run of 3 gives four 5s.
        if (o == out || run > outEnd - o)
            return false;
        o = std::fill_n(o, run, o[-1]);
    }
    return o == outEnd;
}
