/*
 * Compares every decoded frame with a list of reference hashes, and checks that frame numbers and
 * times convert into each other without loss. The same parameterised tests run on each kind of
 * generated media. Frames are requested forwards, backwards and at random, because a result must
 * not depend on which frame was decoded before it.
 */
#include "platform/media/FrameGrabber.h"

#include "support/GeneratedMedia.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <random>

namespace {
// A missing frame becomes a text that no hash can equal, so it fails the comparison instead of
// being dereferenced.
QString md5(const VideoFramePtr& frame)
{
    if (!frame)
        return QStringLiteral("(no frame)");
    return QString::fromLatin1(QCryptographicHash::hash(frame->packedBytes(), QCryptographicHash::Md5).toHex());
}

struct ExactCase {
    const char* name;
    GeneratedMedia::Kind kind;
};

class FrameExactness : public testing::TestWithParam<ExactCase> {};

TEST_P(FrameExactness, EveryFrameMatchesTheOracleInAnyOrder)
{
    const QString file = GeneratedMedia::path(GetParam().kind);
    ASSERT_FALSE(file.isEmpty());
    const QStringList oracle = GeneratedMedia::frameHashes(file);
    ASSERT_FALSE(oracle.isEmpty());
    QString error;
    auto grabber = FrameGrabber::open(file, &error);
    ASSERT_TRUE(grabber) << error.toStdString();
    const qint64 count = grabber->index().frameCount();
    // Must hold before the loops, which index the reference list by frame number. Frames count
    // from 1 and the list from 0, hence k - 1.
    ASSERT_EQ(count, oracle.size());

    for (qint64 k = 1; k <= count; ++k)
        ASSERT_EQ(md5(grabber->frame(k)), oracle[k - 1]) << "forward, frame " << k;
    // Each request lies before the previous one, so simply decoding onwards cannot serve it.
    for (qint64 k = count; k >= 1; --k)
        ASSERT_EQ(md5(grabber->frame(k)), oracle[k - 1]) << "backward, frame " << k;
    // A fixed seed, so a failing run of seeks can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        const qint64 k = std::uniform_int_distribution<qint64>(1, count)(random);
        const VideoFramePtr frame = grabber->frame(k);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->frameNumber(), k);
        ASSERT_EQ(md5(frame), oracle[k - 1]) << "random seek, frame " << k;
    }
}

TEST_P(FrameExactness, TimeOfEachFrameFindsThatFrame)
{
    auto grabber = FrameGrabber::open(GeneratedMedia::path(GetParam().kind));
    ASSERT_TRUE(grabber);
    const FrameIndex& index = grabber->index();
    // The first frame starts at zero for the start-offset and edit-list files too, so index times
    // are relative to the first frame shown.
    EXPECT_EQ(index.timeOfFrame(1), MediaTime(0, index.timeScale()));
    for (qint64 k = 1; k <= index.frameCount(); ++k) {
        const MediaTime start = index.timeOfFrame(k);
        ASSERT_EQ(index.frameAtTime(start), k);
        // One tick before a frame starts still belongs to the frame before it. For frame 1 that
        // time is negative, and the answer stays at 1.
        const MediaTime justBefore(start.value - 1, start.scale);
        ASSERT_EQ(index.frameAtTime(justBefore), std::max<qint64>(k - 1, 1));
    }
    const MediaTime end = index.duration();
    // The duration is the moment at which the last frame ends, yet it maps to that frame and not
    // to one beyond the count.
    EXPECT_EQ(index.frameAtTime(end), index.frameCount());
}

INSTANTIATE_TEST_SUITE_P(Media, FrameExactness,
                         testing::Values(ExactCase{"H264BFrames", GeneratedMedia::Kind::H264BFrames},
                                         ExactCase{"EditList", GeneratedMedia::Kind::H264EditList},
                                         ExactCase{"StartOffset", GeneratedMedia::Kind::H264StartOffset},
                                         ExactCase{"OpenGopMatroska", GeneratedMedia::Kind::H264OpenGop},
                                         ExactCase{"VariableRate", GeneratedMedia::Kind::Vfr},
                                         ExactCase{"ProRes", GeneratedMedia::Kind::ProRes},
                                         ExactCase{"Mjpeg", GeneratedMedia::Kind::Mjpeg},
                                         ExactCase{"Png", GeneratedMedia::Kind::Png},
                                         ExactCase{"Jpeg", GeneratedMedia::Kind::Jpeg},
                                         ExactCase{"Tiff", GeneratedMedia::Kind::Tiff},
                                         ExactCase{"Exr", GeneratedMedia::Kind::Exr},
                                         ExactCase{"Dpx", GeneratedMedia::Kind::Dpx}),
                         [](const auto& info) { return std::string(info.param.name); });
}
