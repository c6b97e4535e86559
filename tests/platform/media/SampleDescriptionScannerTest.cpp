/*
 * Builds small QuickTime files box by box and checks that the scanner returns the body of a
 * track's first sample description, or nothing when the track is absent or the file is cut short
 * or of another kind. The helpers nest from the inside out, from tc64Body through track to the
 * moov box, so each size is known when its header is written.
 */
#include "platform/media/SampleDescriptionScanner.h"
#include "platform/media/TimecodeSample.h"

#include "support/GeneratedMedia.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {
QByteArray box(const char* type, const QByteArray& payload)
{
    QByteArray bytes(4, '\0');
    // The size counts the 8 header bytes too: the 84-byte track header payload gives 92.
    qToBigEndian<quint32>(quint32(payload.size() + 8), bytes.data());
    return bytes + QByteArray(type, 4) + payload;
}

QByteArray trackHeader(int trackId)
{
    QByteArray payload(84, '\0');
    // In a version 0 header the track ID follows version and flags and two 4-byte times, so at
    // byte 12.
    qToBigEndian<quint32>(quint32(trackId), payload.data() + 12);
    return box("tkhd", payload);
}

// A 'tc64' description: reserved, flags 3 (drop frame, 24 hours), 30000/1001, quanta 30.
QByteArray tc64Body()
{
    return QByteArray::fromHex("00000000" "00000003" "00007530" "000003e9" "1e" "00");
}

QByteArray track(int trackId, const QByteArray& format, const QByteArray& body)
{
    // Six reserved bytes and the data reference index 1 stand before the body; the scanner must
    // leave them out of its result.
    const QByteArray entry = box(format.constData(), QByteArray(6, '\0') + QByteArray::fromHex("0001") + body);
    const QByteArray stsd = box("stsd", QByteArray::fromHex("0000000000000001") + entry);
    return box("trak", trackHeader(trackId) + box("mdia", box("minf", box("stbl", stsd))));
}

TEST(SampleDescriptionScannerTest, FindsTheDescriptionOfTheTrackAfterMediaData)
{
    const QString path = GeneratedMedia::folder() + "/tc64-description.mov";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(box("ftyp", "qt  \0\0\0\0"));
    file.write(box("mdat", QByteArray(1000, 'x')));
    file.write(box("moov", box("mvhd", QByteArray(100, '\0')) + track(1, "avc1", QByteArray(70, '\0'))
                               + track(2, "tc64", tc64Body())));
    file.close();

    const QByteArray body = SampleDescriptionScanner::firstEntryBody(path, 2);
    ASSERT_EQ(body, tc64Body());
    const auto description = TimecodeDescription::parse(body);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->flags, 3u);
    EXPECT_EQ(description->timeScale, 30000);
    EXPECT_EQ(description->frameDuration, 1001);
    EXPECT_EQ(description->frameQuanta, 30);
    EXPECT_TRUE(SampleDescriptionScanner::firstEntryBody(path, 3).isEmpty());
}

TEST(SampleDescriptionScannerTest, TruncatedAndForeignFilesGiveNothing)
{
    const QString path = GeneratedMedia::folder() + "/truncated.mov";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The cut at 60 falls inside the track header, which spans bytes 16 to 107: the ID is still
    // readable, but the sizes promise more than the file holds.
    file.write(box("moov", track(2, "tc64", tc64Body())).left(60));
    file.close();
    EXPECT_TRUE(SampleDescriptionScanner::firstEntryBody(path, 2).isEmpty());
    EXPECT_TRUE(SampleDescriptionScanner::firstEntryBody(GeneratedMedia::path(GeneratedMedia::Kind::Png), 1).isEmpty());
    EXPECT_FALSE(TimecodeDescription::parse(QByteArray(16, '\0')));
}
}
