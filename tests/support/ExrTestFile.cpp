/*
 * Builds one plane of raw bit patterns per channel, describes the planes to the OpenEXR library as
 * a frame buffer, writes scanlines or tiles, and reads the finished file back as bytes. The frame
 * buffer holds bare pointers, so the planes have to live until the writing is done.
 */
#include "ExrTestFile.h"

#include <QFile>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfTiledOutputFile.h>

#include <vector>

QByteArray ExrTestFile::write(const QString& path) const
{
    const Imath::Box2i display({0, 0}, {width - 1, height - 1});
    // Box corners are inclusive, hence the - 1. With a width of 16 and an offset of 4 the window
    // spans 4 to 15, so w is 12.
    const Imath::Box2i data({dataOffset.x(), dataOffset.y()}, {width - 1, height - 1});
    const int w = width - dataOffset.x();
    const int h = height - dataOffset.y();
    Imf::Header header(display, data);
    header.compression() = Imf::Compression(compression);
    if (tiled)
        header.setTileDescription(Imf::TileDescription(8, 8, Imf::ONE_LEVEL));
    std::vector<std::vector<quint32>> planes;
    Imf::FrameBuffer buffer;
    for (int c = 0; c < channels.size(); ++c) {
        const Imf::PixelType type = channels[c].half ? Imf::HALF : Imf::FLOAT;
        header.channels().insert(channels[c].name.constData(), Imf::Channel(type));
        std::vector<quint32>& plane = planes.emplace_back(std::size_t(w) * h);
        // The callback gets the channel's place in the list and coordinates counted from the data
        // window's corner, not the display window's.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plane[std::size_t(y) * w + x] = bits(c, x, y);
        if (channels[c].half) {
            // Halves are read two bytes apart: keep them in the low bytes of each word.
            auto* words = reinterpret_cast<quint16*>(plane.data());
            // Packing in place works because it runs forwards: value i moves from byte 4i to byte
            // 2i, which never reaches a value still to be read.
            for (std::size_t i = 0; i < plane.size(); ++i)
                words[i] = quint16(plane[i]);
        }
        const std::size_t size = channels[c].half ? 2 : 4;
        // The library addresses pixels by absolute coordinates, so the base is moved back by the
        // window's corner. For halves with w = 12 and an offset of (4, 2) that is (2 * 12 + 4) * 2
        // = 56 bytes.
        char* origin = reinterpret_cast<char*>(plane.data())
                       - (std::ptrdiff_t(dataOffset.y()) * w + dataOffset.x()) * std::ptrdiff_t(size);
        buffer.insert(channels[c].name.constData(), Imf::Slice(type, origin, size, size * std::size_t(w)));
    }
    try {
        const QByteArray name = QFile::encodeName(path);
        if (tiled) {
            Imf::TiledOutputFile out(name.constData(), header);
            out.setFrameBuffer(buffer);
            out.writeTiles(0, out.numXTiles() - 1, 0, out.numYTiles() - 1);
        } else {
            // The output object is destroyed at the end of this block, which completes the file
            // before it is read below.
            Imf::OutputFile out(name.constData(), header);
            out.setFrameBuffer(buffer);
            out.writePixels(h);
        }
    } catch (const std::exception&) {
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
