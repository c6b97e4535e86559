#pragma once

// Internal to the media engine: the header of an OpenEXR file.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

// Walks the attributes of the header that starts data (at the magic number),
// giving each name, type and value in turn. Returns the offset just past the
// header's closing zero byte, or -1 when the bytes end first or an attribute is
// malformed (the attributes before it have been visited).
qsizetype forEachExrAttribute(
    const char* data, qsizetype size,
    const std::function<void(QByteArrayView name, QByteArrayView type, const char* value, qsizetype length)>& visit);

// What a reader of single-part scanline files needs of the header.
struct ExrHeader {
    enum PixelType { Uint = 0, Half = 1, Float = 2 };
    enum Compression { None = 0, Rle = 1, Zips = 2, Zip = 3, Piz = 4, Pxr24 = 5, B44 = 6, B44a = 7, Dwaa = 8, Dwab = 9 };
    struct Channel {
        QByteArray name;
        int type = Half;
        int xSampling = 1;
        int ySampling = 1;
        int bytes() const { return type == Half ? 2 : 4; }
    };
    struct Window {
        int minX = 0, minY = 0, maxX = -1, maxY = -1;
        qint64 width() const { return qint64(maxX) - minX + 1; }
        qint64 height() const { return qint64(maxY) - minY + 1; }
        bool operator==(const Window&) const = default;
    };

    bool tiledOrDeepOrMultipart = false;
    std::vector<Channel> channels;  // in the header's (name) order, which is the data's
    int compression = -1;
    Window dataWindow;
    Window displayWindow;
    float pixelAspectRatio = 1;
    qsizetype end = -1;  // where the chunk offsets start

    // False when the bytes are not a whole, well-formed header with the
    // attributes every file must have.
    bool parse(const char* data, qsizetype size);
    // Lines per chunk for the compression, 0 when it is not known.
    int linesPerChunk() const;
};
