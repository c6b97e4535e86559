/*
 * Reads the start of an image file and picks a parser by its first four bytes: DPX in either byte
 * order, or OpenEXR. The parsers fill in a rate or timecode that passes its range check and
 * otherwise leave the defaults, so a file that cannot be opened looks the same as one that says
 * nothing about time.
 */
#include "FrameFileHeader.h"

#include "ExrHeader.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
constexpr qsizetype headerReadBytes = 64 * 1024;

quint32 dpxWord(const QByteArray& head, qsizetype offset, bool bigEndian)
{
    const char* at = head.constData() + offset;
    return bigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
}

// Copies the bits, since reading an integer through a float pointer is undefined behaviour. The
// byte order has already been settled by dpxWord.
float floatOfBits(quint32 bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The finite check turns away NaN and infinity, which arbitrary header bits can form.
bool plausibleRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate <= 1000;
}

// Two decimal digits, one per nibble: 0x23 gives 2 * 10 + 3 = 23. Higher bits are masked off, so
// callers may pass a word that is merely shifted.
int bcd(quint32 nibbles) { return int((nibbles >> 4) & 0xF) * 10 + int(nibbles & 0xF); }

std::optional<FrameFileHeader::Timecode> checkedTimecode(FrameFileHeader::Timecode tc)
{
    if (tc.hours > 23 || tc.minutes > 59 || tc.seconds > 59 || tc.frames > 59)
        return std::nullopt;
    return tc;
}

FrameFileHeader parseDpx(const QByteArray& head, bool bigEndian)
{
    FrameFileHeader header;
    // The image data offset is read from bytes 4 to 7, and dpxWord does not check bounds itself.
    if (head.size() < 8)
        return header;
    // Fields past the image data offset are picture, not header.
    const qsizetype headerEnd = std::min<qsizetype>(head.size(), dpxWord(head, 4, bigEndian));
    // A field must lie wholly before headerEnd: with an image offset of 1728 the word at 1724 is
    // read, the one at 1920 is not. All bits set marks a field as undefined.
    const auto field = [&](qsizetype offset) -> std::optional<quint32> {
        if (offset + 4 > headerEnd)
            return std::nullopt;
        const quint32 word = dpxWord(head, offset, bigEndian);
        return word == 0xFFFFFFFFu ? std::nullopt : std::optional<quint32>(word);
    };
    for (qsizetype offset : {qsizetype(1724), qsizetype(1940)}) {
        if (const auto bits = field(offset); bits && plausibleRate(floatOfBits(*bits))) {
            header.frameRate = floatOfBits(*bits);
            break;
        }
    }
    // Bits 0x40 and 0x3F share the lowest byte: 0x10203055 gives 10:20:30, frame 15, with
    // dropFrame set.
    if (const auto tc = field(1920)) {
        header.timecode = checkedTimecode({bcd(*tc >> 24), bcd(*tc >> 16), bcd((*tc >> 8) & 0x7F),
                                           bcd(*tc & 0x3F), (*tc & 0x40) != 0});
    }
    return header;
}

FrameFileHeader parseExr(const QByteArray& head)
{
    FrameFileHeader header;
    forEachExrAttribute(head.constData(), head.size(),
                        [&](QByteArrayView name, QByteArrayView type, const char* value, qsizetype length) {
                            if (name == "framesPerSecond" && type == "rational" && length >= 8) {
                                // The numerator is signed, the denominator is not. A zero
                                // denominator is refused before the division; 24000 / 1001 gives
                                // about 23.976.
                                const double num = qint32(qFromLittleEndian<quint32>(value));
                                const double den = qFromLittleEndian<quint32>(value + 4);
                                if (den > 0 && plausibleRate(num / den))
                                    header.frameRate = num / den;
                            } else if (name == "timeCode" && type == "timecode" && length >= 4) {
                                const quint32 t = qFromLittleEndian<quint32>(value);
                                // Other bits share these bytes. Unmasked, an hours byte of 0x90
                                // would read as 90 and lose the whole timecode; masked it is 10.
                                header.timecode = checkedTimecode({bcd((t >> 24) & 0x3F), bcd((t >> 16) & 0x7F),
                                                                   bcd((t >> 8) & 0x7F), bcd(t & 0x3F),
                                                                   (t & 0x40) != 0});
                            }
                        });
    return header;
}
}

FrameFileHeader FrameFileHeader::parse(const QByteArray& head)
{
    if (head.startsWith("SDPX"))
        return parseDpx(head, true);
    if (head.startsWith("XPDS"))
        return parseDpx(head, false);
    if (head.startsWith(QByteArray::fromHex("762f3101")))
        return parseExr(head);
    return {};
}

FrameFileHeader FrameFileHeader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.read(headerReadBytes));
}
