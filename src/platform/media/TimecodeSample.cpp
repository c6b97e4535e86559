/*
 * Decodes big-endian timecode fields from raw track bytes, giving an empty optional instead of
 * reading past a short buffer.
 */
#include "TimecodeSample.h"

#include <QtEndian>

std::optional<TimecodeDescription> TimecodeDescription::parse(const QByteArray& body)
{
    // The last field is the single byte at offset 16, so 17 bytes are the least that will do;
    // longer bodies are accepted.
    if (body.size() < 17)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(body.constData());
    TimecodeDescription description;
    description.flags = qFromBigEndian<quint32>(bytes + 4);
    description.timeScale = qFromBigEndian<qint32>(bytes + 8);
    description.frameDuration = qFromBigEndian<qint32>(bytes + 12);
    description.frameQuanta = bytes[16];
    return description;
}

std::optional<qint64> timecodeFrameNumber(quint32 subtype, const QByteArray& sampleBytes)
{
    const auto* bytes = reinterpret_cast<const uchar*>(sampleBytes.constData());
    // The signed read extends the sign into the qint64: bytes FF FF FF FF give -1, not 4294967295.
    if (subtype == TimecodeSample::tmcd && sampleBytes.size() >= 4)
        return qFromBigEndian<qint32>(bytes);
    if (subtype == TimecodeSample::tc64 && sampleBytes.size() >= 8)
        return qFromBigEndian<qint64>(bytes);
    return {};
}
