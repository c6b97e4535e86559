/*
 * Checks that FrameGrabber returns exactly the frame asked for, whatever was asked before.
 * FrameExactness compares pixel hashes with those that GeneratedMedia lists for the same file, and
 * tests how the index maps times to frames. ContainerExactness needs no hashes: it reads the
 * number drawn into the picture, which also shows whether leading frames were lost, and checks the
 * timing against 24 frames a second. Both run once per entry in their case lists, and frame
 * numbers start at 1 throughout.
 */
#include "platform/media/FrameGrabber.h"

#include "support/FrameHash.h"
#include "support/GeneratedMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
struct ExactCase {
    // Becomes the end of the test's name through the function at the foot of the list, so it must
    // be unique there and hold only letters, digits or underscores.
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
    // The counts must agree before the loops below, which look up frame k at oracle[k - 1].
    ASSERT_EQ(count, oracle.size());

    for (qint64 k = 1; k <= count; ++k)
        ASSERT_EQ(frameMd5(grabber->frame(k)), oracle[k - 1]) << "forward, frame " << k;
    // The same grabber goes on from the last frame, so nearly every request now lies before the
    // one just served.
    for (qint64 k = count; k >= 1; --k)
        ASSERT_EQ(frameMd5(grabber->frame(k)), oracle[k - 1]) << "backward, frame " << k;
    std::mt19937 random(7);
    // The seed is fixed, and a frame may be drawn more than once. A still has a count of 1, so all
    // its draws ask for frame 1 again.
    for (int i = 0; i < 40; ++i) {
        const qint64 k = std::uniform_int_distribution<qint64>(1, count)(random);
        const VideoFramePtr frame = grabber->frame(k);
        ASSERT_TRUE(frame);
        // The number the frame carries is checked apart from its pixels, since two frames that
        // look alike would share a hash.
        EXPECT_EQ(frame->frameNumber(), k);
        ASSERT_EQ(frameMd5(frame), oracle[k - 1]) << "random seek, frame " << k;
    }
}

TEST_P(FrameExactness, TimeOfEachFrameFindsThatFrame)
{
    auto grabber = FrameGrabber::open(GeneratedMedia::path(GetParam().kind));
    ASSERT_TRUE(grabber);
    const FrameIndex& index = grabber->index();
    EXPECT_EQ(index.timeOfFrame(1), MediaTime(0, index.timeScale()));
    for (qint64 k = 1; k <= index.frameCount(); ++k) {
        const MediaTime start = index.timeOfFrame(k);
        ASSERT_EQ(index.frameAtTime(start), k);
        // A frame begins exactly at its start time, so one tick earlier still belongs to the frame
        // before. For frame 1 that tick is -1, before the movie, and the answer stays at frame 1.
        const MediaTime justBefore(start.value - 1, start.scale);
        ASSERT_EQ(index.frameAtTime(justBefore), std::max<qint64>(k - 1, 1));
    }
    const MediaTime end = index.duration();
    // The end lies one past the last frame's span, and must give the last frame and not a number
    // beyond it.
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
                                         ExactCase{"Dpx", GeneratedMedia::Kind::Dpx},
                                         ExactCase{"TsMpeg2", GeneratedMedia::Kind::TsMpeg2},
                                         ExactCase{"TsH264", GeneratedMedia::Kind::TsH264},
                                         ExactCase{"TsH264OpenGop", GeneratedMedia::Kind::TsH264OpenGop},
                                         ExactCase{"M2ts", GeneratedMedia::Kind::M2tsH264},
                                         ExactCase{"MtsOpenGop", GeneratedMedia::Kind::MtsH264OpenGop},
                                         ExactCase{"TsWrappingStart", GeneratedMedia::Kind::TsWrappingStart},
                                         ExactCase{"TsVideoAfterAudio", GeneratedMedia::Kind::TsVideoAfterAudio},
                                         ExactCase{"TsOpenGopCut", GeneratedMedia::Kind::TsOpenGopCut},
                                         ExactCase{"TsMpeg2Cut", GeneratedMedia::Kind::TsMpeg2Cut},
                                         ExactCase{"Mxf", GeneratedMedia::Kind::MxfMpeg2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives 0 for a missing frame. The numbers expected below start at 1, so 0 always counts as wrong.
int shownIndex(const VideoFramePtr& frame)
{
    if (!frame)
        return 0;
    return GeneratedMedia::burnedIndex(frame->plane(0), frame->lineSize(0), frame->size().width(),
                                       frame->size().height());
}

struct ContainerCase {
    const char* name;
    GeneratedMedia::Kind kind;
    int firstShown;  // the source frame that is frame 1: later than 1 when leading frames cannot be decoded
};

class ContainerExactness : public testing::TestWithParam<ContainerCase> {};

// Frame k shows source frame firstShown + k - 1, read from the picture itself, whatever
// order the frames are asked in: forward and backward steps, then random access.
TEST_P(ContainerExactness, EveryFrameShowsItsBurnedInIndex)
{
    const QString file = GeneratedMedia::path(GetParam().kind);
    ASSERT_FALSE(file.isEmpty());
    QString error;
    auto grabber = FrameGrabber::open(file, &error);
    ASSERT_TRUE(grabber) << error.toStdString();
    const qint64 first = GetParam().firstShown;
    const qint64 count = grabber->index().frameCount();
    // The source has 96 frames. A file whose first 24 cannot be decoded has firstShown 25 and must
    // report 72 frames.
    ASSERT_EQ(count, 96 - first + 1);

    // Holds the whole run of requests: forward, backward, then shuffled. With 96 frames that is
    // 288 requests to one grabber, and the last frame is asked for twice in a row at the turn.
    std::vector<qint64> order;
    for (qint64 k = 1; k <= count; ++k)
        order.push_back(k);
    for (qint64 k = count; k >= 1; --k)
        order.push_back(k);
    // Copies only the forward part, so that each frame appears once in the shuffle.
    std::vector<qint64> shuffled(order.begin(), order.begin() + count);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    order.insert(order.end(), shuffled.begin(), shuffled.end());

    // Collects every mismatch instead of stopping at the first, so the message shows the pattern
    // of the error, such as a constant shift.
    QStringList wrong;
    for (size_t i = 0; i < order.size(); ++i) {
        const qint64 k = order[i];
        const VideoFramePtr frame = grabber->frame(k);
        const int shown = shownIndex(frame);
        // The test for a null frame must come before frameNumber() is called. With firstShown 25,
        // frame 3 has to show 27.
        if (shown != first + k - 1 || !frame || frame->frameNumber() != k)
            wrong << QStringLiteral("#%1: frame %2 showed %3").arg(i).arg(k).arg(shown);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
}

// Every frame lasts 1/24 s and the movie as long as its frames, from 0: a stream start
// elsewhere, lost leading frames or a timestamp wrap leave no gap.
TEST_P(ContainerExactness, FramesAreEvenlyTimedFromZero)
{
    auto grabber = FrameGrabber::open(GeneratedMedia::path(GetParam().kind));
    ASSERT_TRUE(grabber);
    const FrameIndex& index = grabber->index();
    const qint32 scale = index.timeScale();
    // Without this the division below would round and the exact comparisons would drift. A scale
    // of 90000 gives a step of 3750, so frame 3 starts at 7500.
    ASSERT_EQ(scale % 24, 0);
    const qint64 step = scale / 24;
    for (qint64 k = 1; k <= index.frameCount(); ++k) {
        ASSERT_EQ(index.timeOfFrame(k), MediaTime((k - 1) * step, scale)) << "frame " << k;
        ASSERT_EQ(index.frameDuration(k), MediaTime(step, scale)) << "frame " << k;
    }
    // Measured by the frames that are left and not by the source: 72 frames last 3 s.
    EXPECT_EQ(index.duration(), MediaTime(index.frameCount() * step, scale));
}

// The two cut files start at source frame 25; the others must give all 96 frames.
INSTANTIATE_TEST_SUITE_P(Containers, ContainerExactness,
                         testing::Values(ContainerCase{"TsMpeg2", GeneratedMedia::Kind::TsMpeg2, 1},
                                         ContainerCase{"TsH264", GeneratedMedia::Kind::TsH264, 1},
                                         ContainerCase{"TsH264OpenGop", GeneratedMedia::Kind::TsH264OpenGop, 1},
                                         ContainerCase{"M2ts", GeneratedMedia::Kind::M2tsH264, 1},
                                         ContainerCase{"MtsOpenGop", GeneratedMedia::Kind::MtsH264OpenGop, 1},
                                         ContainerCase{"TsWrappingStart", GeneratedMedia::Kind::TsWrappingStart, 1},
                                         ContainerCase{"TsVideoAfterAudio", GeneratedMedia::Kind::TsVideoAfterAudio, 1},
                                         ContainerCase{"TsOpenGopCut", GeneratedMedia::Kind::TsOpenGopCut, 25},
                                         ContainerCase{"TsMpeg2Cut", GeneratedMedia::Kind::TsMpeg2Cut, 25},
                                         ContainerCase{"Mxf", GeneratedMedia::Kind::MxfMpeg2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
}
