/*
 * Checks reading properties, still images and timecode from media files, first through direct
 * calls and then through a loader that reports by signals. Generated files with known contents
 * supply the expected values, and FrameGrabber serves as the reference for pictures. The direct
 * calls report failure by an empty result, the loader by a status for each request id.
 */
#include "platform/media/AssetLoader.h"
#include "platform/media/AssetReader.h"
#include "platform/media/FrameGrabber.h"

#include "support/GeneratedMedia.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {
using Kind = GeneratedMedia::Kind;

// What one generated file must report. The frame count and duration are stated separately, so that
// an error in either shows by itself: 33 frames at 24 fps must also last 1.375 s.
struct PropertiesCase {
    const char* name;
    Kind kind;
    float frameRate;
    QSizeF size;
    qint64 frames;
    double seconds;
    bool timecode;
    bool audio;
};

class AssetPropertiesTest : public testing::TestWithParam<PropertiesCase> {};

TEST_P(AssetPropertiesTest, ReadsTrackProperties)
{
    const PropertiesCase& c = GetParam();
    QString error;
    const auto properties = AssetReader::properties(GeneratedMedia::path(c.kind), &error);
    ASSERT_TRUE(properties) << error.toStdString();
    EXPECT_TRUE(properties->hasVideo);
    // Tight enough to tell 29.97 from 30 and 23.976 from 24.
    EXPECT_NEAR(properties->nominalFrameRate, c.frameRate, 0.01);
    EXPECT_EQ(properties->naturalSize, c.size);
    EXPECT_EQ(properties->frameCount, c.frames);
    // Far less than one frame, which lasts about 0.042 s at 24 fps, so a duration that is one
    // frame off fails.
    EXPECT_NEAR(properties->duration.seconds(), c.seconds, 0.002);
    EXPECT_EQ(properties->hasTimecodeTrack, c.timecode);
    EXPECT_EQ(properties->hasAudio, c.audio);
}

// The last argument names each test after its case; GoogleTest requires these names to be unique
// and made of letters, digits or underscores. A still counts as one frame of 0.04 s, and the PDF
// has a frame rate of 0.
INSTANTIATE_TEST_SUITE_P(
    Media, AssetPropertiesTest,
    testing::Values(PropertiesCase{"BFrames", Kind::H264BFrames, 24, {128, 72}, 48, 2.0, false, false},
                    PropertiesCase{"EditList", Kind::H264EditList, 24, {128, 72}, 33, 33 / 24.0, false, false},
                    PropertiesCase{"StartOffset", Kind::H264StartOffset, 24, {128, 72}, 24, 1.0, false, false},
                    PropertiesCase{"DropFrame", Kind::TimecodeDropFrame, 29.97f, {128, 72}, 30, 30 / 29.97, true,
                                   false},
                    PropertiesCase{"Audio", Kind::WithAudio, 24, {128, 72}, 48, 2.0, false, true},
                    PropertiesCase{"M2ts", Kind::M2tsH264, 24, {128, 72}, 96, 4.0, false, false},
                    PropertiesCase{"TsVideoAfterAudio", Kind::TsVideoAfterAudio, 24, {128, 72}, 96, 4.0, false, true},
                    PropertiesCase{"TsOpenGopCut", Kind::TsOpenGopCut, 24, {128, 72}, 72, 3.0, false, false},
                    PropertiesCase{"Png", Kind::Png, 25, {96, 54}, 1, 0.04, false, false},
                    PropertiesCase{"Pdf", Kind::Pdf, 0, {160, 90}, 1, 0.04, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetReaderTest, ImageIsTheExactFrameFittedIntoTheBox)
{
    const QString file = GeneratedMedia::path(Kind::H264BFrames);
    auto grabber = FrameGrabber::open(file);
    ASSERT_TRUE(grabber);
    for (qint64 frame : {1, 2, 13, 30, 48}) {
        // One tick after the frame's start, so the time lies inside the frame and not on its
        // boundary; the reader must still return that frame.
        const MediaTime inside(grabber->index().timeOfFrame(frame).value + 1, grabber->index().timeScale());
        const QImage image = AssetReader::image(file, inside, QSize(100, 56));
        // 128 x 72 fitted into 100 x 56 is limited by the height: 56 * 128 / 72 = 99.6, cut to 99.
        ASSERT_EQ(image.size(), QSize(99, 56)) << frame;
        EXPECT_EQ(image, grabber->frame(frame)->toImage(QSize(100, 56))) << frame;
        // Neighbouring frames must differ, or the equality above would also pass for a reader that
        // is one frame off. Frame 48 is the last, so it is compared with 47.
        EXPECT_NE(image, grabber->frame(frame == 48 ? 47 : frame + 1)->toImage(QSize(100, 56))) << frame;
    }
}

TEST(AssetReaderTest, UnreadableFilesFailWithAReason)
{
    const QString missing = GeneratedMedia::folder() + "/missing.mov";
    QString error;
    EXPECT_FALSE(AssetReader::properties(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(AssetReader::image(missing, MediaTime(0, 1), QSize(100, 56)).isNull());
    EXPECT_FALSE(AssetReader::timecodeSamples(missing));
}

// The number, quanta and drop-frame flag expected of a file's first timecode sample.
struct TimecodeCase {
    const char* name;
    Kind kind;
    qint64 firstFrameNumber;
    qint16 quanta;
    bool dropFrame;
};

class TimecodeTrackTest : public testing::TestWithParam<TimecodeCase> {};

TEST_P(TimecodeTrackTest, ReadsFrameNumberQuantaAndFlags)
{
    const TimecodeCase& c = GetParam();
    const auto samples = AssetReader::timecodeSamples(GeneratedMedia::path(c.kind));
    ASSERT_TRUE(samples);
    ASSERT_FALSE(samples->isEmpty());
    const TimecodeSample& first = samples->first();
    EXPECT_EQ(first.subtype, TimecodeSample::tmcd);
    EXPECT_EQ(first.frameNumber, c.firstFrameNumber);
    EXPECT_EQ(first.frameQuanta, c.quanta);
    EXPECT_EQ(bool(first.flags & TimecodeSample::DropFrame), c.dropFrame);
}

// At 25 frames a second 900000 frames make 10 hours. With drop-frame counting, an hour skips two
// numbers in 54 of its 60 minutes: 30 * 3600 - 108 = 107892.
INSTANTIATE_TEST_SUITE_P(Media, TimecodeTrackTest,
                         testing::Values(TimecodeCase{"DropFrame2997", Kind::TimecodeDropFrame, 107892, 30, true},
                                         TimecodeCase{"NonDrop25", Kind::Timecode25, 900000, 25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimecodeTrackTest, FileWithoutTimecodeTrackHasNoSamples)
{
    const auto samples = AssetReader::timecodeSamples(GeneratedMedia::path(Kind::H264BFrames));
    // A readable file without such a track gives an empty list, while an unreadable one gives no
    // value at all; callers can tell the two apart.
    ASSERT_TRUE(samples);
    EXPECT_TRUE(samples->isEmpty());
}

TEST(TimecodeSampleTest, FrameNumbersAreBigEndianBySubtype)
{
    // 0x00015f90 is 90000. The 32-bit form is signed, so all ones read as -1; the 64-bit form
    // needs eight bytes and gives no number for four, and an unknown subtype gives none either.
    EXPECT_EQ(timecodeFrameNumber(TimecodeSample::tmcd, QByteArray::fromHex("00015f90")), 90000);
    EXPECT_EQ(timecodeFrameNumber(TimecodeSample::tmcd, QByteArray::fromHex("ffffffff")), -1);
    EXPECT_EQ(timecodeFrameNumber(TimecodeSample::tc64, QByteArray::fromHex("0000000100000000")), 1LL << 32);
    EXPECT_FALSE(timecodeFrameNumber(TimecodeSample::tc64, QByteArray::fromHex("00015f90")));
    EXPECT_FALSE(timecodeFrameNumber(0x61626364, QByteArray::fromHex("00015f90")));
}

TEST(AssetLoaderTest, EveryRequestCompletesOnceWithAStatus)
{
    AssetLoader loader;
    // A list for each id keeps repeats: a request that completes twice leaves two entries, and one
    // that never completes leaves no key. Either breaks the comparison at the end.
    QMap<quint64, QList<AssetLoader::Status>> completions;
    QList<TimecodeSample> samples;
    // The handlers are connected before the first request, so that no completion can be missed.
    QObject::connect(&loader, &AssetLoader::propertiesLoaded,
                     [&](quint64 id, AssetLoader::Status status, const AssetProperties&, const QString&) {
                         completions[id].append(status);
                     });
    QObject::connect(&loader, &AssetLoader::imageGenerated,
                     [&](quint64 id, AssetLoader::Status status, const QImage& image, const QString&) {
                         EXPECT_EQ(image.isNull(), status == AssetLoader::Status::Failed);
                         completions[id].append(status);
                     });
    QObject::connect(&loader, &AssetLoader::timecodeSamplesRead,
                     [&](quint64 id, AssetLoader::Status status, const QList<TimecodeSample>& read, const QString&) {
                         completions[id].append(status);
                         samples = read;
                     });
    const QString good = GeneratedMedia::path(Kind::Timecode25);
    const QString missing = GeneratedMedia::folder() + "/missing.mp4";
    const quint64 a = loader.loadProperties(good);
    const quint64 b = loader.loadProperties(missing);
    const quint64 c = loader.generateImage(good, MediaTime(0, 25));
    const quint64 d = loader.generateImage(missing, MediaTime(0, 25));
    const quint64 e = loader.readTimecodeSamples(good);
    // The handlers write to locals by reference, so every completion must have arrived before
    // those are read or go out of scope.
    loader.waitForAll();

    using S = AssetLoader::Status;
    const QMap<quint64, QList<S>> expected = {
        {a, {S::Loaded}}, {b, {S::Failed}}, {c, {S::Loaded}}, {d, {S::Failed}}, {e, {S::Loaded}}};
    EXPECT_EQ(completions, expected);
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_EQ(samples.first().frameNumber, 900000);
}
}
