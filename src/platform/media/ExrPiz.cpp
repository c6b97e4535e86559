#include "ExrPiz.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr int valueRange = 1 << 16;
constexpr int bitmapBytes = valueRange / 8;

// The values the bitmap marks, in order, so that dense index i stands for lut[i];
// the rest of the table is zero. Returns the largest dense index.
quint16 lutFromBitmap(const uchar* bitmap, std::vector<quint16>& lut, int* used)
{
    lut.resize(valueRange);
    int k = 0;
    lut[k++] = 0;
    for (int byte = 0; byte < bitmapBytes; ++byte) {
        for (int bits = bitmap[byte]; bits != 0; bits &= bits - 1) {
            const int value = byte * 8 + std::countr_zero(unsigned(bits));
            if (value != 0)
                lut[k++] = quint16(value);
        }
    }
    std::fill(lut.begin() + k, lut.begin() + std::max(k, *used), 0);
    *used = k;
    return quint16(k - 1);
}

// One inverse step on a pair: the low and high band back to two values. The
// 14-bit form is exact while every value is below 1 << 14; the 16-bit form works
// modulo 1 << 16.
inline void unpair14(quint16 low, quint16 high, quint16& a, quint16& b)
{
    const int h = qint16(high);
    const int ai = qint16(low) + (h & 1) + (h >> 1);
    a = quint16(qint16(ai));
    b = quint16(qint16(ai - h));
}

inline void unpair16(quint16 low, quint16 high, quint16& a, quint16& b)
{
    constexpr int offset = 1 << 15;
    constexpr int mask = (1 << 16) - 1;
    const int m = low;
    const int d = high;
    const int bb = (m - (d >> 1)) & mask;
    const int aa = (d + bb - offset) & mask;
    b = quint16(bb);
    a = quint16(aa);
}

template <bool Narrow>
inline void unpair(quint16 low, quint16 high, quint16& a, quint16& b)
{
    if constexpr (Narrow)
        unpair14(low, high, a, b);
    else
        unpair16(low, high, a, b);
}

// Eight 16-bit values, and the same bytes as four pairs of them (on a
// little-endian machine the even value is a pair's low half).
using Words = quint16 __attribute__((vector_size(16)));
using SignedWords = qint16 __attribute__((vector_size(16)));
using Pairs = quint32 __attribute__((vector_size(16)));
using SignedPairs = qint32 __attribute__((vector_size(16)));

// unpair on each lane of low and high: the first and second values in place.
template <bool Narrow>
inline void unpairLanes(Words& low, Words& high)
{
    if constexpr (Narrow) {
        const Words a = low + (high & 1) + Words(SignedWords(high) >> 1);
        high = a - high;
        low = a;
    } else {
        const Words b = low - (high >> 1);
        low = high + b - 0x8000;
        high = b;
    }
}

// unpair on each pair of neighbouring values, the even one low, the odd one high.
template <bool Narrow>
inline Pairs unpairNeighbours(Pairs v)
{
    Pairs a;
    Pairs b;
    if constexpr (Narrow) {
        const Pairs h = Pairs(SignedPairs(v) >> 16);
        a = v + (h & 1) + Pairs(SignedPairs(h) >> 1);
        b = a - h;
    } else {
        const Pairs d = v >> 16;
        b = v - (d >> 1);
        a = d + b - 0x8000;
    }
    return (a & 0xffff) | (b << 16);
}

// The finest level over two neighbouring lines of adjacent values: each 2x2
// block undone, eight columns at a time, then any that remain one by one.
template <bool Narrow>
void finestLevelLines(quint16* line0, quint16* line1, int nx)
{
    int x = 0;
    for (; x + 8 <= (nx & ~1); x += 8) {
        Words top;
        Words bottom;
        std::memcpy(&top, line0 + x, sizeof top);
        std::memcpy(&bottom, line1 + x, sizeof bottom);
        unpairLanes<Narrow>(top, bottom);
        const Pairs first = unpairNeighbours<Narrow>(Pairs(top));
        const Pairs second = unpairNeighbours<Narrow>(Pairs(bottom));
        std::memcpy(line0 + x, &first, sizeof first);
        std::memcpy(line1 + x, &second, sizeof second);
    }
    quint16 i00, i01, i10, i11;
    for (; x + 1 < nx; x += 2) {
        unpair<Narrow>(line0[x], line1[x], i00, i10);
        unpair<Narrow>(line0[x + 1], line1[x + 1], i01, i11);
        unpair<Narrow>(i00, i01, line0[x], line0[x + 1]);
        unpair<Narrow>(i10, i11, line1[x], line1[x + 1]);
    }
    if (nx & 1) {
        unpair<Narrow>(line0[x], line1[x], i00, line1[x]);
        line0[x] = i00;
    }
}

// The 2D inverse wavelet over nx by ny values, ox apart along a line and oy
// between lines, coarsest level first.
template <bool Narrow>
void waveletDecode(quint16* in, int nx, int ox, int ny, int oy)
{
    const int n = std::min(nx, ny);
    int p = 1;
    while (p <= n)
        p <<= 1;
    p >>= 1;
    int p2 = p;
    p >>= 1;
    while (p >= 1) {
        quint16* py = in;
        quint16* const ey = in + qsizetype(oy) * (ny - p2);
        const qsizetype oy1 = qsizetype(oy) * p;
        const qsizetype oy2 = qsizetype(oy) * p2;
        const qsizetype ox1 = qsizetype(ox) * p;
        const qsizetype ox2 = qsizetype(ox) * p2;
        quint16 i00, i01, i10, i11;
        for (; py <= ey; py += oy2) {
            if (p == 1 && ox == 1) {
                finestLevelLines<Narrow>(py, py + oy1, nx);
                continue;
            }
            quint16* px = py;
            quint16* const ex = py + qsizetype(ox) * (nx - p2);
            for (; px <= ex; px += ox2) {
                quint16* const p01 = px + ox1;
                quint16* const p10 = px + oy1;
                quint16* const p11 = p10 + ox1;
                unpair<Narrow>(*px, *p10, i00, i10);
                unpair<Narrow>(*p01, *p11, i01, i11);
                unpair<Narrow>(i00, i01, *px, *p01);
                unpair<Narrow>(i10, i11, *p10, *p11);
            }
            if (nx & p) {
                quint16* const p10 = px + oy1;
                unpair<Narrow>(*px, *p10, i00, *p10);
                *px = i00;
            }
        }
        if (ny & p) {
            quint16* px = py;
            quint16* const ex = py + qsizetype(ox) * (nx - p2);
            for (; px <= ex; px += ox2) {
                quint16* const p01 = px + ox1;
                unpair<Narrow>(*px, *p01, i00, *p01);
                *px = i00;
            }
        }
        p2 = p;
        p >>= 1;
    }
}
}

bool ExrPizDecoder::decode(const uchar* in, qsizetype size, const std::vector<Channel>& channels, quint16* out,
                           qsizetype count)
{
    if (size < 4)
        return false;
    const int minNonZero = qFromLittleEndian<quint16>(in);
    const int maxNonZero = qFromLittleEndian<quint16>(in + 2);
    if (maxNonZero >= bitmapBytes)
        return false;
    uchar bitmap[bitmapBytes] = {};
    const uchar* at = in + 4;
    if (minNonZero <= maxNonZero) {
        const qsizetype used = maxNonZero - minNonZero + 1;
        if (used > in + size - at)
            return false;
        std::memcpy(bitmap + minNonZero, at, std::size_t(used));
        at += used;
    }
    const quint16 maxValue = lutFromBitmap(bitmap, m_lut, &m_lutUsed);
    if (in + size - at < 4)
        return false;
    const qint32 length = qFromLittleEndian<qint32>(at);
    at += 4;
    if (length < 0 || length > in + size - at)
        return false;
    if (!m_huffman.decode(at, length, out, count))
        return false;
    quint16* start = out;
    for (const Channel& channel : channels) {
        for (int word = 0; word < channel.words; ++word) {
            const int line = channel.width * channel.words;
            if (maxValue < (1 << 14))
                waveletDecode<true>(start + word, channel.width, channel.words, channel.lines, line);
            else
                waveletDecode<false>(start + word, channel.width, channel.words, channel.lines, line);
        }
        start += qsizetype(channel.width) * channel.lines * channel.words;
    }
    return true;
}
