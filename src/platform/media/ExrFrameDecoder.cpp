/*
 * Decodes an OpenEXR file held in memory into a planar picture of 32-bit floats, for the plain
 * layouts that Layout::of() accepts. decode() parses the header, takes plane buffers from a pool
 * and walks the file's table of line blocks. decodeChunk() checks each block, unpacks it into a
 * scratch buffer if needed and spreads its lines over the planes. The pool and scratch buffers are
 * members reused between pictures, so one decoder must not decode on two threads at once.
 */
#include "ExrFrameDecoder.h"

#include "ExrHeader.h"

#include <QtEndian>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {
constexpr int planeAlignment = 64;

// A half widened exactly, NaN payloads kept, as FFmpeg widens it.
quint32 floatBitsOfHalf(quint16 half)
{
    const quint32 sign = quint32(half >> 15) << 31;
    int exponent = (half >> 10) & 0x1f;
    quint32 mantissa = half & 0x3ff;
    // Infinity and NaN: the float's exponent is all ones as well, and the mantissa moves up by 13
    // bits, from 10 to 23.
    if (exponent == 0x1f)
        return sign | 0x7f800000 | mantissa << 13;
    if (exponent == 0) {
        if (mantissa == 0)
            return sign;
        // A subnormal half has no implicit leading one, but as a float it is normal. The mantissa
        // is shifted until that bit appears: 0x0001 takes 10 shifts, leaving exponent -9, which
        // gives 2 to the power -24.
        exponent = 1;
        while (!(mantissa & 0x400)) {
            mantissa <<= 1;
            --exponent;
        }
        mantissa &= 0x3ff;
    }
    // 112 is the difference between the exponent biases, 127 and 15. For 1.0, 0x3c00, the exponent
    // 15 becomes 127 and the result is 0x3f800000.
    return sign | quint32(exponent + 112) << 23 | mantissa << 13;
}

const std::array<float, 1 << 16>& floatOfHalf()
{
    // Built once, on the first call, with initialization that C++ makes thread-safe; 65536 floats
    // take 256 KB.
    static const auto table = [] {
        std::array<float, 1 << 16> t{};
        for (std::size_t h = 0; h < t.size(); ++h) {
            const quint32 bits = floatBitsOfHalf(quint16(h));
            std::memcpy(&t[h], &bits, sizeof bits);
        }
        return t;
    }();
    return table;
}

void widen(const uchar* in, int count, float* out)
{
    const auto& table = floatOfHalf();
    // Putting the value together from two bytes reads little-endian data on any host, at any
    // alignment.
    for (int i = 0; i < count; ++i)
        out[i] = table[quint16(in[2 * i] | in[2 * i + 1] << 8)];
}

// Widens PIZ indices through the block's own small table, whose last entry
// (zero) stands for any index past its values.
void widenIndexed(const quint16* in, int count, const std::vector<float>& table, float* out)
{
    const quint32 last = quint32(table.size() - 1);
    for (int i = 0; i < count; ++i)
        out[i] = table[std::min<quint32>(in[i], last)];
}
}

// Where each of the header's channels goes in the picture.
struct ExrFrameDecoder::Layout {
    AVPixelFormat format = AV_PIX_FMT_NONE;
    int type = ExrHeader::Half;
    std::vector<int> planes;  // by the header's channel
    int width = 0;
    int height = 0;
    int lines = 0;
    qsizetype lineBytes = 0;  // one line of every channel

    static std::optional<Layout> of(const ExrHeader& header);
};

std::optional<ExrFrameDecoder::Layout> ExrFrameDecoder::Layout::of(const ExrHeader& header)
{
    // The compression test goes by enum order and refuses all values after Piz. Equal data and
    // display windows mean the stored pixels are the whole picture, with no offset or border to
    // fill.
    if (header.tiledOrDeepOrMultipart || header.compression > ExrHeader::Piz || !(header.dataWindow == header.displayWindow))
        return {};
    Layout layout;
    // Clamped rather than cast, so that an enormous window cannot wrap to a small, plausible size
    // before the check below.
    layout.width = int(std::min<qint64>(header.dataWindow.width(), INT_MAX));
    layout.height = int(std::min<qint64>(header.dataWindow.height(), INT_MAX));
    layout.lines = header.linesPerChunk();
    if (av_image_check_size(unsigned(layout.width), unsigned(layout.height), 0, nullptr) < 0)
        return {};
    layout.type = header.channels.front().type;
    QByteArray names;
    for (const ExrHeader::Channel& channel : header.channels) {
        // One-letter names only, so a layered channel such as "left.R" makes the file unhandled,
        // as do subsampled channels or mixed types.
        if (channel.xSampling != 1 || channel.ySampling != 1 || channel.type != layout.type || channel.name.size() != 1)
            return {};
        names += channel.name;
        layout.lineBytes += qsizetype(layout.width) * channel.bytes();
    }
    if (layout.type != ExrHeader::Half && layout.type != ExrHeader::Float)
        return {};
    // FFmpeg's planes: G, B, R and A, or grey alone.
    if (names == "BGR" || names == "ABGR") {
        layout.format = names.size() == 4 ? AV_PIX_FMT_GBRAPF32LE : AV_PIX_FMT_GBRPF32LE;
        // Gives the plane for each header channel in turn: in "BGR", B goes to plane 1, G to 0 and
        // R to 2; in "ABGR", A comes first and goes to plane 3.
        layout.planes = names.size() == 4 ? std::vector{3, 1, 0, 2} : std::vector{1, 0, 2};
    } else if (names == "Y") {
        layout.format = AV_PIX_FMT_GRAYF32LE;
        layout.planes = {0};
    } else {
        return {};
    }
    return layout;
}

ExrFrameDecoder::~ExrFrameDecoder()
{
    // FFmpeg frees the pool once the last buffer taken from it is released, so pictures still in
    // use outlive the decoder.
    av_buffer_pool_uninit(&m_pool);
}

AVBufferRef* ExrFrameDecoder::planeBuffer(std::size_t bytes)
{
    // Pictures of one sequence are alike; a pool spares the kernel clearing
    // fresh pages for every frame.
    if (!m_pool || m_poolBytes != bytes) {
        // A new size replaces the pool; buffers of the old one stay valid for the pictures that
        // hold them.
        av_buffer_pool_uninit(&m_pool);
        m_pool = av_buffer_pool_init(bytes, nullptr);
        m_poolBytes = bytes;
    }
    return m_pool ? av_buffer_pool_get(m_pool) : nullptr;
}

// A null picture has two meanings: with *handled false the layout is not one for this decoder and
// no error is set; with *handled true the file was accepted but decoding failed.
FrameHandle ExrFrameDecoder::decode(const uchar* file, qsizetype size, bool* handled, QString* error)
{
    *handled = false;
    ExrHeader header;
    if (!header.parse(reinterpret_cast<const char*>(file), size))
        return {};
    const std::optional<Layout> layout = Layout::of(header);
    if (!layout)
        return {};
    *handled = true;
    const auto damaged = [&](const QString& reason) {
        if (error)
            *error = reason;
        return FrameHandle();
    };
    // Rounded up, so a shorter last block counts: 1080 lines in blocks of 16 make 68.
    const qint64 chunks = (qint64(layout->height) + layout->lines - 1) / layout->lines;
    // The table has 8 bytes per block. Checking it here keeps the reads in the loop below inside
    // the file, and comes before any memory is taken for the picture.
    if (chunks > (size - header.end) / 8)
        return damaged(QStringLiteral("the OpenEXR file is cut short (its table of line blocks is incomplete)"));

    FrameHandle picture(av_frame_alloc());
    picture->format = layout->format;
    picture->width = layout->width;
    picture->height = layout->height;
    const int planes = int(layout->planes.size());
    // Four bytes per float, rounded up to the alignment: a width of 100 needs 400 bytes and gets
    // 448.
    const int linesize = FFALIGN(layout->width * 4, planeAlignment);
    for (int p = 0; p < planes; ++p) {
        // The frame owns the buffer from here on, so an early return releases it with the picture.
        picture->buf[p] = planeBuffer(std::size_t(linesize) * std::size_t(layout->height));
        if (!picture->buf[p])
            return damaged(QStringLiteral("there is not enough memory for the picture"));
        picture->data[p] = picture->buf[p]->data;
        picture->linesize[p] = linesize;
    }
    // Pooled buffers may still hold an older picture, so each line must be written. With as many
    // table entries as blocks and no block accepted twice, success means that all were filled.
    std::vector<bool> filled(std::size_t(chunks), false);
    for (qint64 c = 0; c < chunks; ++c) {
        const qint64 offset = qFromLittleEndian<qint64>(file + header.end + 8 * c);
        if (!decodeChunk(file, size, header, *layout, offset, picture.get(), filled))
            return damaged(QStringLiteral("the OpenEXR data is damaged (line block %1 of %2)").arg(c + 1).arg(chunks));
    }
    return picture;
}

bool ExrFrameDecoder::decodeChunk(const uchar* file, qsizetype size, const ExrHeader& header, const Layout& layout,
                                  qint64 offset, AVFrame* picture, std::vector<bool>& filled)
{
    // A block starts with 8 bytes, its first line number and its data size, which must lie inside
    // the file.
    if (offset < header.end || offset > size - 8)
        return false;
    const uchar* const at = file + offset;
    // Line numbers count from the top of the data window: with minY 100, a stored 132 is row 32,
    // the third block of 16 lines.
    const qint64 row = qint64(qFromLittleEndian<qint32>(at)) - header.dataWindow.minY;
    const qint64 dataSize = qFromLittleEndian<qint32>(at + 4);
    // The size is compared with what remains after the block's own 8 bytes. The row must be the
    // first line of a block that has not been seen yet.
    if (dataSize < 0 || dataSize > size - offset - 8 || row < 0 || row >= layout.height || row % layout.lines != 0
        || filled[std::size_t(row / layout.lines)])
        return false;
    filled[std::size_t(row / layout.lines)] = true;
    // The last block may be shorter: with 1080 lines in blocks of 16, the one at row 1072 has 8.
    const int lines = int(std::min<qint64>(layout.lines, layout.height - row));
    const qsizetype raw = lines * layout.lineBytes;
    const uchar* data = at + 8;

    // Channel c's line l starts at base + start[c] + l * stride[c]: line after
    // line (each holding every channel) as stored, or channel after channel as
    // PIZ leaves them.
    const std::size_t channels = header.channels.size();
    std::array<qsizetype, 4> start{};
    std::array<qsizetype, 4> stride{};
    // A PIZ block that is not smaller than its raw size was stored unpacked, and is therefore laid
    // out line by line.
    const bool byChannel = header.compression == ExrHeader::Piz && dataSize < raw;
    for (std::size_t c = 0, before = 0; c < channels; ++c) {
        const qsizetype bytes = qsizetype(layout.width) * header.channels[c].bytes();
        // For three half channels, 100 pixels wide in 32 lines, stored lines start at 0, 200 and
        // 400 with a stride of 600; PIZ channels start at 0, 6400 and 12800 with a stride of 200.
        // Layout::of() allows at most four channels, which the arrays rely on.
        start[c] = qsizetype(before) * (byChannel ? lines : 1);
        stride[c] = byChannel ? bytes : layout.lineBytes;
        before += std::size_t(bytes);
    }
    const uchar* base = data;
    // Data of exactly the raw size is uncompressed whatever the header says; any other size is
    // refused here if it is larger, or if the file has no compression.
    if (dataSize >= raw || header.compression == ExrHeader::None) {
        if (dataSize != raw)
            return false;
    } else {
        m_block.resize(std::size_t(raw));
        bool unpacked = false;
        if (header.compression == ExrHeader::Zip || header.compression == ExrHeader::Zips) {
            unpacked = m_zip.inflate(data, dataSize, m_block.data(), raw);
        } else if (header.compression == ExrHeader::Rle) {
            unpacked = m_zip.unrun(data, dataSize, m_block.data(), raw);
        } else {
            m_pizChannels.clear();
            // The last number is the 16-bit words per pixel: 1 for half, 2 for float.
            for (const ExrHeader::Channel& channel : header.channels)
                m_pizChannels.push_back({layout.width, lines, channel.bytes() / 2});
            auto* words = reinterpret_cast<quint16*>(m_block.data());
            unpacked = m_piz.decode(data, dataSize, m_pizChannels, words, raw / 2);
            // PIZ leaves indices into its value table. For halves the table itself is widened, so
            // each pixel needs one lookup instead of two.
            if (unpacked && layout.type == ExrHeader::Half) {
                m_blockValues.resize(std::size_t(m_piz.valueCount()) + 1);
                const auto& widened = floatOfHalf();
                for (int i = 0; i < m_piz.valueCount(); ++i)
                    m_blockValues[std::size_t(i)] = widened[m_piz.values()[std::size_t(i)]];
                m_blockValues.back() = 0;
            } else if (unpacked) {
                // A float spans two words, so the words are first turned back into their values in
                // place, and the lines can then be copied as floats.
                for (qsizetype i = 0; i < raw / 2; ++i)
                    words[i] = m_piz.values()[words[i]];
            }
        }
        if (!unpacked)
            return false;
        base = m_block.data();
    }
    for (std::size_t c = 0; c < channels; ++c) {
        const int plane = layout.planes[c];
        for (int l = 0; l < lines; ++l) {
            const uchar* in = base + start[c] + l * stride[c];
            auto* out = reinterpret_cast<float*>(picture->data[plane] + (row + l) * picture->linesize[plane]);
            // Only halves that PIZ unpacked are still indices; halves stored raw or unpacked
            // otherwise are real values and go through widen().
            if (layout.type == ExrHeader::Half && byChannel)
                widenIndexed(reinterpret_cast<const quint16*>(in), layout.width, m_blockValues, out);
            else if (layout.type == ExrHeader::Half)
                widen(in, layout.width, out);
            else
                std::memcpy(out, in, std::size_t(layout.width) * 4);
        }
    }
    return true;
}
