/*
 * Turns the bytes at the start of an OpenEXR file into an ExrHeader. parse checks the magic number
 * and keeps the version flags, then has forEachExrAttribute walk the records and picks out those
 * whose name and type both match, passing over the rest. A bad value does not stop the walk: it
 * clears a flag that makes parse fail at the end. Lengths are compared with the bytes left before
 * a value is read.
 */
#include "ExrHeader.h"

#include <QtEndian>

#include <cstring>

namespace {
constexpr int versionTiled = 0x200;
constexpr int versionDeep = 0x800;
constexpr int versionMultipart = 0x1000;

bool readWindow(const char* value, qsizetype length, ExrHeader::Window* window)
{
    if (length != 16)
        return false;
    *window = {qFromLittleEndian<qint32>(value), qFromLittleEndian<qint32>(value + 4), qFromLittleEndian<qint32>(value + 8), qFromLittleEndian<qint32>(value + 12)};
    // Both corners lie inside the window, so 0 to 1919 is 1920 wide. The sizes are 64-bit, so
    // extreme corners cannot overflow them.
    return window->width() > 0 && window->height() > 0;
}

// Each channel: its name, type, linear flag, three reserved bytes and the two
// samplings; a zero byte ends the list.
bool readChannels(const char* value, qsizetype length, std::vector<ExrHeader::Channel>* channels)
{
    const char* const end = value + length;
    while (value < end && *value != '\0') {
        const auto* nameEnd = static_cast<const char*>(std::memchr(value, '\0', std::size_t(end - value)));
        // Sixteen bytes follow the name's zero: type at 0, flag and reserved bytes at 4, samplings
        // at 8 and 12. Counted from nameEnd these are 1, 5, 9 and 13, and the next channel starts
        // at 17.
        if (!nameEnd || end - (nameEnd + 1) < 16)
            return false;
        ExrHeader::Channel channel;
        channel.name = QByteArray(value, nameEnd - value);
        channel.type = qFromLittleEndian<qint32>(nameEnd + 1);
        channel.xSampling = qFromLittleEndian<qint32>(nameEnd + 9);
        channel.ySampling = qFromLittleEndian<qint32>(nameEnd + 13);
        if (channel.type < ExrHeader::Uint || channel.type > ExrHeader::Float || channel.xSampling < 1
            || channel.ySampling < 1)
            return false;
        channels->push_back(channel);
        value = nameEnd + 17;
    }
    // Without the closing zero byte value has reached end, and the list is refused.
    return value < end && !channels->empty();
}
}

qsizetype forEachExrAttribute(
    const char* data, qsizetype size,
    const std::function<void(QByteArrayView name, QByteArrayView type, const char* value, qsizetype length)>& visit)
{
    qsizetype at = 8;
    const auto readString = [&](QByteArrayView* out) {
        if (at >= size)
            return false;
        const auto* end = static_cast<const char*>(std::memchr(data + at, '\0', std::size_t(size - at)));
        if (!end || end - (data + at) > 255)
            return false;
        *out = QByteArrayView(data + at, end - (data + at));
        at = end - data + 1;
        return true;
    };
    for (;;) {
        QByteArrayView name;
        QByteArrayView type;
        if (!readString(&name))
            return -1;
        if (name.isEmpty())
            return at;
        if (!readString(&type) || size - at < 4)
            return -1;
        const qint32 length = qFromLittleEndian<qint32>(data + at);
        at += 4;
        // Comparing with what is left, instead of adding length to at, cannot overflow. A zero
        // length is allowed.
        if (length < 0 || length > size - at)
            return -1;
        visit(name, type, data + at, length);
        at += length;
    }
}

// Expects a fresh ExrHeader: channels are appended, and a field whose attribute is absent keeps
// its earlier value.
bool ExrHeader::parse(const char* data, qsizetype size)
{
    if (size < 8 || std::memcmp(data, "\x76\x2f\x31\x01", 4) != 0)
        return false;
    const qint32 version = qFromLittleEndian<qint32>(data + 4);
    tiledOrDeepOrMultipart = version & (versionTiled | versionDeep | versionMultipart);
    bool wellFormed = true;
    bool hasDataWindow = false;
    bool hasDisplayWindow = false;
    end = forEachExrAttribute(data, size, [&](QByteArrayView name, QByteArrayView type, const char* value,
                                              qsizetype length) {
        if (name == "channels" && type == "chlist")
            wellFormed = wellFormed && readChannels(value, length, &channels);
        else if (name == "compression" && type == "compression" && length == 1)
            compression = uchar(*value);
        else if (name == "dataWindow" && type == "box2i")
            wellFormed = wellFormed && (hasDataWindow = readWindow(value, length, &dataWindow));
        else if (name == "displayWindow" && type == "box2i")
            wellFormed = wellFormed && (hasDisplayWindow = readWindow(value, length, &displayWindow));
        else if (name == "pixelAspectRatio" && type == "float" && length == 4)
            std::memcpy(&pixelAspectRatio, value, 4);
    });
    // An unknown compression number still passes here; linesPerChunk answers 0 for it.
    return end > 0 && wellFormed && !channels.empty() && compression >= 0 && hasDataWindow && hasDisplayWindow;
}

// The last chunk may be shorter: 1080 lines of ZIP make 67 chunks of 16 and one of 8.
int ExrHeader::linesPerChunk() const
{
    switch (compression) {
    case None:
    case Rle:
    case Zips:
        return 1;
    case Zip:
    case Pxr24:
        return 16;
    case Piz:
    case B44:
    case B44a:
    case Dwaa:
        return 32;
    case Dwab:
        return 256;
    default:
        return 0;
    }
}
