#include "ExrZip.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Each byte was stored as its difference from the one before, plus 128: a
// running sum modulo 256. Sixteen bytes at a time where SSE2 is there (every
// x86-64): the sums within the sixteen by four shifted adds, then the carry.
void undoDeltas(uchar* t, qsizetype count)
{
    qsizetype i = 1;
#if defined(__SSE2__)
    if (count > 1) {
        uchar carry = t[0];
        const __m128i bias = _mm_set1_epi8(char(-128));
        for (; i + 16 <= count; i += 16) {
            __m128i v = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)), bias);
            v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
            v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
            v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
            v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
            v = _mm_add_epi8(v, _mm_set1_epi8(char(carry)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i), v);
            carry = t[i + 15];
        }
    }
#endif
    for (; i < count; ++i)
        t[i] = uchar(int(t[i - 1]) + int(t[i]) - 128);
}
}

void ExrZipDecoder::Freer::operator()(libdeflate_decompressor* decompressor) const
{
    libdeflate_free_decompressor(decompressor);
}

ExrZipDecoder::ExrZipDecoder() : m_inflater(libdeflate_alloc_decompressor()) {}

ExrZipDecoder::~ExrZipDecoder() = default;

bool ExrZipDecoder::inflate(const uchar* in, qsizetype size, uchar* out, qsizetype count)
{
    if (!m_inflater)
        return false;
    m_scratch.resize(std::size_t(count));
    std::size_t written = 0;
    if (libdeflate_zlib_decompress(m_inflater.get(), in, std::size_t(size), m_scratch.data(), std::size_t(count),
                                   &written) != LIBDEFLATE_SUCCESS
        || qsizetype(written) != count)
        return false;
    reorder(out, count);
    return true;
}

bool ExrZipDecoder::unrun(const uchar* in, qsizetype size, uchar* out, qsizetype count)
{
    m_scratch.resize(std::size_t(count));
    uchar* o = m_scratch.data();
    uchar* const end = o + count;
    const uchar* const inEnd = in + size;
    // A negative count byte is followed by that many literal bytes; a positive
    // one n by a byte repeated n + 1 times.
    while (in < inEnd) {
        const int n = qint8(*in++);
        if (n < 0) {
            if (-n > inEnd - in || -n > end - o)
                return false;
            o = std::copy_n(in, -n, o);
            in += -n;
        } else {
            if (in == inEnd || n + 1 > end - o)
                return false;
            o = std::fill_n(o, n + 1, *in++);
        }
    }
    if (o != end)
        return false;
    reorder(out, count);
    return true;
}

void ExrZipDecoder::reorder(uchar* out, qsizetype count)
{
    uchar* const t = m_scratch.data();
    undoDeltas(t, count);
    const qsizetype half = (count + 1) / 2;
    const qsizetype pairs = count / 2;
    for (qsizetype i = 0; i < pairs; ++i) {
        out[2 * i] = t[i];
        out[2 * i + 1] = t[half + i];
    }
    if (count & 1)
        out[count - 1] = t[half - 1];
}
