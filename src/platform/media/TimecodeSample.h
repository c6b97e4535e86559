#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

#include <optional>

// One sample of a timecode track: the frame number it holds and the track's
// sample description (frame quanta and flags), as stored in the file.
struct TimecodeSample {
    enum Flag : quint32 { DropFrame = 1, TwentyFourHourMax = 2, NegativeTimesOK = 4 };
    static constexpr quint32 tmcd = 0x746d6364;  // 32-bit frame numbers
    static constexpr quint32 tc64 = 0x74633634;  // 64-bit frame numbers

    quint32 subtype = tmcd;
    qint64 frameNumber = 0;
    qint16 frameQuanta = 0;  // frames per second of the timecode
    quint32 flags = 0;
};
Q_DECLARE_METATYPE(TimecodeSample)

// A timecode sample description's body: the bytes after the common 16-byte
// sample entry header (which is what FFmpeg keeps as a 'tmcd' stream's extradata).
struct TimecodeDescription {
    quint32 flags = 0;
    qint32 timeScale = 0;
    qint32 frameDuration = 0;
    quint8 frameQuanta = 0;

    static std::optional<TimecodeDescription> parse(const QByteArray& body);
};

// The frame number in a sample's bytes (big-endian, 4 bytes for 'tmcd', 8 for
// 'tc64'); empty for short data or another subtype.
std::optional<qint64> timecodeFrameNumber(quint32 subtype, const QByteArray& sampleBytes);
