/*
 * Drives MediaMovie as a viewer would, by seeking, stepping, playing both ways and looping, and
 * checks what reaches the screen. RecordingSink stands where the display would be and keeps the
 * number and hash of each frame presented. openMovie ties such a sink to a movie and to the list
 * of expected hashes, so a test can compare oracle[frame - 1] with what was shown. Tests that need
 * a settled result call waitUntilIdle; those that need work still in progress wait on the sink,
 * and those about playback run the event loop.
 */
#include "platform/media/MediaMovie.h"
#include "platform/media/NullAudioOutput.h"

#include "support/FrameHash.h"
#include "support/GeneratedMedia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {
using Kind = GeneratedMedia::Kind;

// Records the number and hash of every frame presented.
class RecordingSink final : public FrameSink {
public:
    // Hashing is the slow part and is done before the lock is taken, so a test reading the record
    // is not held up. Waiters are woken after the lock is released and can take it at once.
    void presentFrame(const VideoFramePtr& frame) override
    {
        const QString hash = frameMd5(frame);
        {
            std::lock_guard lock(m_mutex);
            m_shown.append({frame->frameNumber(), hash});
            m_frameBytes = frame->byteSize();
        }
        m_presented.notify_all();
    }
    // Until a frame after this one is presented (a hang guard, as waitFor).
    bool waitPast(qint64 frame)
    {
        // Returns at once when a later frame is already the last in the record.
        std::unique_lock lock(m_mutex);
        return m_presented.wait_for(lock, std::chrono::seconds(30),
                                    [&] { return !m_shown.isEmpty() && m_shown.last().first > frame; });
    }
    // The size of the frame presented last, or 0 before the first one.
    qsizetype frameBytes() const
    {
        std::lock_guard lock(m_mutex);
        return m_frameBytes;
    }
    // Until the frame is the last one presented; false when it is not within the limit
    // (a hang guard, not a timing check).
    bool waitFor(qint64 frame)
    {
        // Only the last entry counts. If another frame may follow straight away, the one waited
        // for can be covered before this thread looks, so callers wait here only when no further
        // request is under way.
        std::unique_lock lock(m_mutex);
        return m_presented.wait_for(lock, std::chrono::seconds(30),
                                    [&] { return !m_shown.isEmpty() && m_shown.last().first == frame; });
    }
    // Returns a copy made under the lock, so a test can walk through it while frames are still
    // arriving.
    QList<std::pair<qint64, QString>> shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }
    // Gives frame 0 with an empty hash when nothing was shown. The record is fetched twice, which
    // works because entries are never removed: once it has one, it keeps one.
    std::pair<qint64, QString> last() const { return shown().isEmpty() ? std::pair<qint64, QString>() : shown().last(); }

private:
    // Guards the record and the byte size, and is mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_presented;
    // Frame number and hash in the order presented, from the opening of the movie on.
    QList<std::pair<qint64, QString>> m_shown;
    qsizetype m_frameBytes = 0;
};

struct Opened {
    // Declared before the movie, so it is destroyed after it.
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::unique_ptr<MediaMovie> movie;
    QStringList oracle;
};

// The check on the movie does not end the test, since gtest's ASSERT macros cannot be used in a
// function that returns a value. Callers therefore assert the movie themselves before using it.
Opened openMovie(Kind kind, qint64 cacheBytes = 64LL * 1024 * 1024)
{
    Opened opened;
    const QString file = GeneratedMedia::path(kind);
    opened.oracle = GeneratedMedia::frameHashes(file);
    MediaMovie::Options options;
    options.frameSink = opened.sink;
    options.audioOutput = std::make_shared<NullAudioOutput>();
    options.cacheBytes = cacheBytes;
    QString error;
    opened.movie = MediaMovie::open(file, options, &error);
    EXPECT_TRUE(opened.movie) << error.toStdString();
    return opened;
}

// Runs the event loop until the movie ends or the time-out passes; true when it ended.
bool waitForEnd(MediaMovie& movie, int timeoutMs)
{
    // Serves as context for both the signal and the timer, so neither can fire into this
    // function's variables once it has returned. The signal is connected only during the call, so
    // an end emitted before it goes unseen.
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&movie, &MediaMovie::didEnd, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ended;
}

struct StepCase {
    const char* name;
    Kind kind;
    bool evenFrames;  // every frame equally long in the movie's scale
};

class MovieSteps : public testing::TestWithParam<StepCase> {};

TEST_P(MovieSteps, StepsAndSeeksShowExactlyTheFrameAsked)
{
    Opened o = openMovie(GetParam().kind, 2 * 1024 * 1024);
    ASSERT_TRUE(o.movie);
    MediaMovie& movie = *o.movie;
    const qint64 count = movie.frameCount();
    ASSERT_EQ(count, o.oracle.size());
    // Waits first, so that the last entry in the sink is the final answer and not one on the way.
    // Then it checks three things that could differ: the movie's position, the number of the frame
    // shown and its pixels.
    auto expectShown = [&](qint64 frame, const char* what) {
        movie.waitUntilIdle();
        ASSERT_EQ(movie.currentFrame(), frame) << what;
        ASSERT_EQ(o.sink->last().first, frame) << what;
        ASSERT_EQ(o.sink->last().second, o.oracle[frame - 1]) << what << " frame " << frame;
    };
    expectShown(1, "open");
    // Lands past the middle: with 24 frames it is frame 15. The file needs at least 5 frames, or
    // the target would lie beyond the end.
    movie.setCurrentFrame(count / 2 + 3);
    expectShown(count / 2 + 3, "seek");
    // Starts at the frame just before the seek target, 14 in that example, and expects each step
    // to move by one.
    for (qint64 k = count / 2 + 2; k >= 1; --k) {
        movie.stepBackward();
        expectShown(k, "step backward");
    }
    // A step beyond either end must leave the movie on its first or last frame.
    movie.stepBackward();
    expectShown(1, "step backward at the first frame");
    for (qint64 k = 2; k <= count; ++k) {
        movie.stepForward();
        expectShown(k, "step forward");
    }
    movie.stepForward();
    expectShown(count, "step forward at the last frame");
    movie.gotoBeginning();
    expectShown(1, "go to beginning");
}

TEST_P(MovieSteps, TheFrameShownContainsTheTimeSet)
{
    // The frame length below is the duration divided by the count, which means nothing when
    // lengths vary.
    if (!GetParam().evenFrames)
        GTEST_SKIP() << "frame lengths vary";
    Opened o = openMovie(GetParam().kind);
    ASSERT_TRUE(o.movie);
    MediaMovie& movie = *o.movie;
    const qint32 scale = movie.timeScale();
    const qint64 count = movie.frameCount();
    const MediaTime frameLength(movie.duration().value / count, scale);
    // Asks for the end, the start and two places between, so the seeks go both ways: 48 frames
    // give 48, 1, 17 and 47.
    for (qint64 k : {count, qint64(1), count / 3 + 1, count - 1}) {
        // A time 0.4 of a frame into frame k, in a scale of 1000 the way the viewer asks.
        const double seconds = (double(k) - 0.6) * frameLength.seconds();
        const MediaTime asked(qint64(seconds * 1000), 1000);
        movie.setCurrentTime(asked);
        movie.waitUntilIdle();
        // The movie keeps the time as asked, and does not snap it to the start of the frame.
        EXPECT_EQ(movie.currentTime(), asked);
        EXPECT_EQ(o.sink->last().first, k);
        EXPECT_EQ(o.sink->last().second, o.oracle[k - 1]);
    }
    // Times outside the movie show the nearest end: before 0 the first frame, an hour in the last.
    movie.setCurrentTime(MediaTime(-5, 1));
    movie.waitUntilIdle();
    EXPECT_EQ(o.sink->last().first, 1);
    movie.setCurrentTime(MediaTime(3600, 1));
    movie.waitUntilIdle();
    EXPECT_EQ(o.sink->last().first, count);
}

INSTANTIATE_TEST_SUITE_P(Media, MovieSteps,
                         testing::Values(StepCase{"BFrames", Kind::H264BFrames, true},
                                         StepCase{"EditList", Kind::H264EditList, true},
                                         StepCase{"StartOffset", Kind::H264StartOffset, true},
                                         StepCase{"OpenGopMatroska", Kind::H264OpenGop, false},
                                         StepCase{"VariableRate", Kind::Vfr, false},
                                         StepCase{"ProRes", Kind::ProRes, true},
                                         StepCase{"TsMpeg2", Kind::TsMpeg2, true},
                                         StepCase{"TsH264OpenGop", Kind::TsH264OpenGop, true},
                                         StepCase{"M2ts", Kind::M2tsH264, true},
                                         StepCase{"TsWrappingStart", Kind::TsWrappingStart, true},
                                         StepCase{"TsVideoAfterAudio", Kind::TsVideoAfterAudio, true},
                                         StepCase{"TsOpenGopCut", Kind::TsOpenGopCut, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeldStepCase {
    const char* name;
    Kind kind;
    qint64 cacheBytes;
};

class HeldBackwardSteps : public testing::TestWithParam<HeldStepCase> {};

// Steps as a held key makes them: the next one as soon as a frame is shown, while
// the prefetch worker is still decoding the GOP behind. A cache smaller than a GOP
// makes the worker pass frames over and the playback decoder fill in.
TEST_P(HeldBackwardSteps, CrossGopBoundariesWithExactFrames)
{
    Opened o = openMovie(GetParam().kind, GetParam().cacheBytes);
    ASSERT_TRUE(o.movie);
    MediaMovie& movie = *o.movie;
    const qint64 count = movie.frameCount();
    movie.setCurrentFrame(count);
    // Waits for the frame only and not for idle, so the work started by the seek may still be
    // running when the first step comes.
    ASSERT_TRUE(o.sink->waitFor(count));
    for (qint64 k = count - 1; k >= 1; --k) {
        movie.stepBackward();
        ASSERT_TRUE(o.sink->waitFor(k)) << "frame " << k;
        ASSERT_EQ(o.sink->last().second, o.oracle[k - 1]) << "frame " << k;
    }
    // Twenty steps from frame 1 without a wait between them must end on frame 21: a step may go
    // unshown, but none may be lost.
    for (int i = 0; i < 20; ++i)
        movie.stepForward();
    movie.waitUntilIdle();
    EXPECT_EQ(o.sink->last().first, 21);
    // Frames passed on the way are checked too, since any of them that was presented must be
    // exact.
    for (const auto& [frame, hash] : o.sink->shown())
        ASSERT_EQ(hash, o.oracle[frame - 1]) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Media, HeldBackwardSteps,
                         testing::Values(HeldStepCase{"BFrames", Kind::H264BFrames, 64LL * 1024 * 1024},
                                         HeldStepCase{"BFramesCacheUnderAGop", Kind::H264BFrames, 100 * 1024},
                                         HeldStepCase{"OpenGopMatroska", Kind::H264OpenGop, 64LL * 1024 * 1024},
                                         HeldStepCase{"OpenGopCacheUnderAGop", Kind::H264OpenGop, 100 * 1024},
                                         HeldStepCase{"ProResCacheOfTwoFrames", Kind::ProRes, 2 * 36 * 1024},
                                         HeldStepCase{"MtsOpenGop", Kind::MtsH264OpenGop, 64LL * 1024 * 1024},
                                         HeldStepCase{"TsMpeg2CutCacheUnderAGop", Kind::TsMpeg2Cut, 100 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReverseCase {
    const char* name;
    Kind kind;
    double rate;
    qint64 cacheBytes;
};

class ReversePlay : public testing::TestWithParam<ReverseCase> {};

// Every frame from the start down to frame 1 is either presented, exact and in
// order, or counted as dropped: GOP boundaries skip nothing silently.
TEST_P(ReversePlay, AccountsForEveryFrameInOrder)
{
    Opened o = openMovie(GetParam().kind, GetParam().cacheBytes);
    ASSERT_TRUE(o.movie);
    MediaMovie& movie = *o.movie;
    const qint64 count = movie.frameCount();
    movie.setCurrentFrame(count);
    movie.waitUntilIdle();
    // The last entry so far is the frame the play starts from. If opening showed frame 1 and the
    // seek frame 48, this is 2, and the part taken below starts at index 1, with 48.
    const qsizetype before = o.sink->shown().size();
    QObject::connect(&movie, &MediaMovie::didEnd, [] { ADD_FAILURE() << "reverse play posted an end event"; });
    movie.setRate(GetParam().rate);
    // Reverse play has to stop by itself, which shows as a rate of 0. The wait runs the event
    // loop, so an end event would be delivered and noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return movie.rate() == 0.0; }, 30000));
    const auto shown = o.sink->shown().mid(before - 1);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first().first, count);
    EXPECT_EQ(shown.last().first, 1);
    // Strictly falling numbers rule out both a repeated frame and a step forward.
    for (qsizetype i = 1; i < shown.size(); ++i) {
        EXPECT_LT(shown[i].first, shown[i - 1].first);
        EXPECT_EQ(shown[i].second, o.oracle[shown[i].first - 1]) << "frame " << shown[i].first;
    }
    // The frame at the start is neither played nor dropped, so it is left out on both sides. With
    // 48 frames, 40 shown after it leave exactly 7 to be counted as dropped.
    EXPECT_EQ(shown.size() - 1 + movie.droppedFrameCount(), count - 1);
}

INSTANTIATE_TEST_SUITE_P(Media, ReversePlay,
                         testing::Values(ReverseCase{"BFrames", Kind::H264BFrames, -1.0, 64LL * 1024 * 1024},
                                         ReverseCase{"BFramesCacheUnderAGop", Kind::H264BFrames, -1.0, 100 * 1024},
                                         ReverseCase{"OpenGopFast", Kind::H264OpenGop, -4.0, 64LL * 1024 * 1024},
                                         ReverseCase{"ProRes", Kind::ProRes, -1.0, 64LL * 1024 * 1024},
                                         ReverseCase{"ProResFast", Kind::ProRes, -8.0, 64LL * 1024 * 1024},
                                         ReverseCase{"NumberedFastCacheOfFewFrames", Kind::Numbered100, -4.0, 1024 * 1024},
                                         ReverseCase{"TsH264", Kind::TsH264, -1.0, 64LL * 1024 * 1024},
                                         ReverseCase{"TsWrappingStart", Kind::TsWrappingStart, -2.0, 64LL * 1024 * 1024},
                                         ReverseCase{"TsOpenGopCut", Kind::TsOpenGopCut, -1.0, 100 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoviePlayback, ForwardPlayEndsWithOneEventOnTheLastFrame)
{
    Opened o = openMovie(Kind::ProRes);
    ASSERT_TRUE(o.movie);
    o.movie->setRate(4.0);
    ASSERT_TRUE(waitForEnd(*o.movie, 5000));
    EXPECT_EQ(o.movie->rate(), 0.0);
    EXPECT_EQ(o.movie->currentFrame(), 24);
    const auto shown = o.sink->shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().first, 24);
    EXPECT_EQ(shown.last().second, o.oracle[23]);
    // Frames may be skipped but must not repeat or go back.
    for (qsizetype i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i - 1].first, shown[i].first);
    // Of the 24 frames, the first was shown on opening, so 23 remain to be shown or counted as
    // dropped.
    EXPECT_EQ(shown.size() - 1 + o.movie->droppedFrameCount(), 23);
    // Listens a little longer to catch a second end event.
    EXPECT_FALSE(waitForEnd(*o.movie, 200));
}

TEST(MoviePlayback, ALoopingMovieRestartsWithoutAnEndEvent)
{
    Opened o = openMovie(Kind::ProRes);
    ASSERT_TRUE(o.movie);
    o.movie->setLoops(true);
    // Starts close to the end, so the wrap comes early in the short time allowed.
    o.movie->setCurrentFrame(20);
    o.movie->setRate(4.0);
    // Also keeps the event loop running while the movie plays, and the time-out is the result
    // wanted here.
    EXPECT_FALSE(waitForEnd(*o.movie, 600));
    EXPECT_NE(o.movie->rate(), 0.0);
    // Stops the movie before the record is read, so nothing is added while it is checked.
    o.movie->setRate(0);
    o.movie->waitUntilIdle();
    const auto shown = o.sink->shown();
    bool wrapped = false;
    // The restart must go straight from the last frame to the first, with neither of them missing.
    for (qsizetype i = 1; i < shown.size(); ++i)
        wrapped = wrapped || (shown[i - 1].first == 24 && shown[i].first == 1);
    EXPECT_TRUE(wrapped);
}

// A cache that holds five frames keeps the lanes one frame ahead: play starts
// once that frame is ready instead of waiting out the start's 2 s time-out for
// one the lanes never decode.
TEST(MoviePlayback, PlayStartsPromptlyWhenTheCacheHoldsFewFrames)
{
    // Measured from a frame really shown, so the cache size below follows the decoder's own
    // format. The probe movie is closed again before the timed one opens.
    qsizetype frameBytes = 0;
    {
        Opened probe = openMovie(Kind::ProRes);
        ASSERT_TRUE(probe.movie);
        probe.movie->setCurrentFrame(1);
        ASSERT_TRUE(probe.sink->waitFor(1));
        frameBytes = probe.sink->frameBytes();
    }
    ASSERT_GT(frameBytes, 0);
    // Five and a half frames: five fit with some room over, and a sixth does not.
    Opened o = openMovie(Kind::ProRes, frameBytes * 5 + frameBytes / 2);
    ASSERT_TRUE(o.movie);
    o.movie->setCurrentFrame(1);
    ASSERT_TRUE(o.sink->waitFor(1));
    // Lets the work of opening and seeking finish, so the clock measures only the start of play.
    o.movie->waitUntilIdle();
    QElapsedTimer clock;
    clock.start();
    o.movie->setRate(1.0);
    // Any later frame will do, since frame 2 itself might be dropped.
    ASSERT_TRUE(o.sink->waitPast(1));
    // Lies under the 2 s time-out, so a start that waits it out fails here.
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST(MoviePlayback, ReversePlayShowsExactFramesDownToTheFirstAndStops)
{
    Opened o = openMovie(Kind::H264BFrames);
    ASSERT_TRUE(o.movie);
    o.movie->setCurrentFrame(48);
    o.movie->waitUntilIdle();
    o.movie->setRate(-2.0);
    // No end event may come in reverse, so this waits its full time, in which the movie has to
    // reach frame 1.
    EXPECT_FALSE(waitForEnd(*o.movie, 2500));
    EXPECT_EQ(o.movie->rate(), 0.0);
    EXPECT_EQ(o.movie->currentFrame(), 1);
    const auto shown = o.sink->shown();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.last().first, 1);
    // The record begins with frame 1 from the opening and frame 48 from the seek, a rise that is
    // no part of the reverse play. The comparison therefore starts with the third entry, measured
    // against 48.
    for (qsizetype i = 2; i < shown.size(); ++i) {
        EXPECT_LT(shown[i].first, shown[i - 1].first);
        EXPECT_EQ(shown[i].second, o.oracle[shown[i].first - 1]) << "frame " << shown[i].first;
    }
}

TEST(MoviePlayback, PlayingWithSoundKeepsFramesExact)
{
    Opened o = openMovie(Kind::WithAudio);
    ASSERT_TRUE(o.movie);
    EXPECT_TRUE(o.movie->hasAudio());
    o.movie->setVolume(0.5f);
    o.movie->setCurrentFrame(40);
    o.movie->setRate(1.0);
    ASSERT_TRUE(waitForEnd(*o.movie, 5000));
    // Sound may cause frames to be skipped, so only those presented are compared; the last one
    // must still appear.
    for (const auto& [frame, hash] : o.sink->shown())
        EXPECT_EQ(hash, o.oracle[frame - 1]) << "frame " << frame;
    EXPECT_EQ(o.sink->last().first, 48);
}

struct StillCase {
    const char* name;
    Kind kind;
    QSize size;
};

class StillMovie : public testing::TestWithParam<StillCase> {};

TEST_P(StillMovie, IsAOneFrameMovieThatDoesNotPlay)
{
    MediaMovie::Options options;
    auto sink = std::make_shared<RecordingSink>();
    options.frameSink = sink;
    auto movie = MediaMovie::open(GeneratedMedia::path(GetParam().kind), options);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->frameCount(), 1);
    EXPECT_EQ(movie->naturalSize(), GetParam().size);
    // A still has a length above 0 even though it cannot play.
    EXPECT_GT(movie->duration().value, 0);
    movie->setRate(1.0);
    // The request to play is ignored, not carried out and ended, so the rate is 0 right after the
    // call.
    EXPECT_EQ(movie->rate(), 0.0);
    movie->stepForward();
    movie->waitUntilIdle();
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_EQ(sink->last().first, 1);
    const QImage image = movie->frameImage(MediaTime(0, 1), QSize(100, 56));
    // The image fills the box as far as its shape allows, even when that means enlarging it: both
    // 96 by 54 and 160 by 90 become 99 by 56.
    EXPECT_EQ(image.size(), GetParam().size.scaled(100, 56, Qt::KeepAspectRatio));
}

INSTANTIATE_TEST_SUITE_P(Media, StillMovie,
                         testing::Values(StillCase{"Png", Kind::Png, {96, 54}}, StillCase{"Tiff", Kind::Tiff, {96, 54}},
                                         StillCase{"Exr", Kind::Exr, {96, 54}}, StillCase{"Pdf", Kind::Pdf, {160, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovieOpening, FilesWithoutPicturesDoNotOpen)
{
    QString error;
    EXPECT_FALSE(MediaMovie::open(GeneratedMedia::folder() + "/missing.mov", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // A sound file that is whole and readable but has no picture, so it must be refused as a movie
    // too.
    const QString sound = GeneratedMedia::folder() + "/tone.wav";
    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.2", sound}));
    EXPECT_FALSE(MediaMovie::open(sound, {}, &error));
}
}
