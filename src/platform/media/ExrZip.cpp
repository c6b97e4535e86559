#include "ExrZip.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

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
    for (qsizetype i = 1; i < count; ++i)
        t[i] = uchar(int(t[i - 1]) + int(t[i]) - 128);
    const qsizetype half = (count + 1) / 2;
    for (qsizetype i = 0; i < count; ++i)
        out[i] = (i & 1) ? t[half + i / 2] : t[i / 2];
}
