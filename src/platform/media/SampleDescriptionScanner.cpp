/*
 * Finds a track's sample description by walking nested QuickTime/MP4 boxes. readMovieBox hops over
 * the top-level boxes on disk and loads only the movie box; boxAt and child then work inside that
 * buffer, passing around offsets instead of copied bytes. firstEntryBody picks the track by ID and
 * descends one level at a time to the sample table. A box that is absent or does not fit ends the
 * search with an empty result, so a caller cannot tell the reasons apart.
 */
#include "SampleDescriptionScanner.h"

#include "platform/files/RegularFile.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace {
// The movie box is read into memory whole and its size comes from the file, so this bounds the
// allocation.
constexpr qint64 largestMovieBox = 256 * 1024 * 1024;

struct Box {
    quint32 type = 0;
    qint64 payloadStart = 0;  // offset of the payload within the buffer or file
    qint64 payloadSize = 0;
};

constexpr quint32 fourcc(const char (&code)[5])
{
    return quint32(uchar(code[0])) << 24 | quint32(uchar(code[1])) << 16 | quint32(uchar(code[2])) << 8
           | quint32(uchar(code[3]));
}

// A box header at offset within [0, end) of bytes; empty when it does not fit.
std::optional<Box> boxAt(const QByteArray& bytes, qint64 offset, qint64 end)
{
    if (offset + 8 > end)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
    qint64 size = qFromBigEndian<quint32>(p);
    qint64 header = 8;
    if (size == 1) {
        if (offset + 16 > end)
            return {};
        size = qint64(qFromBigEndian<quint64>(p + 8));
        header = 16;
    } else if (size == 0) {
        // Size 0 means the box runs to the end of what encloses it.
        size = end - offset;
    }
    // A size below the header would give a negative payload and let a walk over siblings stall or
    // go backwards.
    if (size < header || offset + size > end)
        return {};
    return Box{qFromBigEndian<quint32>(p + 4), offset + header, size - header};
}

// Looks at direct children only and returns the first match. A malformed sibling ahead of the
// match ends the walk, as the next offset is unknown.
std::optional<Box> child(const QByteArray& bytes, const Box& parent, quint32 type)
{
    const qint64 end = parent.payloadStart + parent.payloadSize;
    std::optional<Box> box = boxAt(bytes, parent.payloadStart, end);
    while (box && box->type != type)
        box = boxAt(bytes, box->payloadStart + box->payloadSize, end);
    return box;
}

QByteArray readMovieBox(QFile& file)
{
    qint64 offset = 0;
    while (file.seek(offset)) {
        const QByteArray header = file.read(16);
        // Also the ordinary way out at the end of the file, where the read comes back short.
        if (header.size() < 8)
            return {};
        const auto* p = reinterpret_cast<const uchar*>(header.constData());
        qint64 size = qFromBigEndian<quint32>(p);
        if (size == 1 && header.size() == 16)
            size = qint64(qFromBigEndian<quint64>(p + 8));
        else if (size == 0)
            size = file.size() - offset;
        // Catches a size of 1 whose 64-bit field was cut off, and 64-bit sizes that turn negative;
        // the offset must grow on each pass.
        if (size < 8)
            return {};
        if (qFromBigEndian<quint32>(p + 4) == fourcc("moov")) {
            if (size > largestMovieBox)
                return {};
            file.seek(offset);
            return file.read(size);
        }
        offset += size;
    }
    return {};
}

int trackIdOf(const QByteArray& bytes, const Box& trak)
{
    const auto header = child(bytes, trak, fourcc("tkhd"));
    if (!header || header->payloadSize < 24)
        return -1;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + header->payloadStart;
    // Version 1 has 8-byte creation and modification times instead of 4-byte ones: the ID follows
    // at 4 + 16 = 20 instead of 4 + 8 = 12.
    const qint64 idOffset = p[0] == 1 ? 20 : 12;
    if (header->payloadSize < idOffset + 4)
        return -1;
    return int(qFromBigEndian<quint32>(p + idOffset));
}
}

QByteArray SampleDescriptionScanner::firstEntryBody(const QString& path, int trackId)
{
    if (!RegularFile::isReadable(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = readMovieBox(file);
    const auto moov = boxAt(bytes, 0, bytes.size());
    if (!moov)
        return {};
    const qint64 end = moov->payloadStart + moov->payloadSize;
    for (std::optional<Box> box = boxAt(bytes, moov->payloadStart, end); box;
         box = boxAt(bytes, box->payloadStart + box->payloadSize, end)) {
        if (box->type != fourcc("trak") || trackIdOf(bytes, *box) != trackId)
            continue;
        std::optional<Box> node = child(bytes, *box, fourcc("mdia"));
        if (node)
            node = child(bytes, *node, fourcc("minf"));
        if (node)
            node = child(bytes, *node, fourcc("stbl"));
        if (node)
            node = child(bytes, *node, fourcc("stsd"));
        if (!node || node->payloadSize < 8)
            return {};
        // The first 8 payload bytes are version, flags and the entry count; the entries follow as
        // boxes.
        const auto entry = boxAt(bytes, node->payloadStart + 8, node->payloadStart + node->payloadSize);
        if (!entry || entry->payloadSize < 8)
            return {};
        // Six reserved bytes and the data reference index come before the body. An entry of 50
        // bytes has a payload of 42 and returns 34.
        return bytes.mid(entry->payloadStart + 8, entry->payloadSize - 8);
    }
    return {};
}
