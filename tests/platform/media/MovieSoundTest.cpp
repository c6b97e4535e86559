/*
 * Exercises sound edits and sound export end to end, on generated media. Two fake audio devices
 * stand in for hardware: one swallows samples instantly, the other drains them in real time and
 * acts as the clock. The playback tests open a movie on such a device, edit its sound, play, and
 * compare the captured samples with a tone's frequency or with a decoded reference. The writer
 * tests pass a sound description to the WAV or remux writer, then read the result back and list
 * the folder. Samples cross from the movie to the test under each device's mutex.
 */
#include "platform/media/AssetReader.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaMovie.h"
#include "platform/media/MovieRemux.h"
#include "platform/media/WavExport.h"

#include "support/GeneratedMedia.h"
#include "support/GeneratedSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

// The audio edits of an opened movie: which sound plays, where it sits against
// the picture, and the two writers. Tones of known frequency tell the sounds apart.
namespace {
using Kind = GeneratedMedia::Kind;

// Keeps the first channel of what is written after the last start; takes everything at once.
class CapturingOutput final : public AudioOutput {
public:
    bool start(int sampleRate, int channelCount) override
    {
        // Every access to the captured state takes this lock, because the movie may write while
        // the test thread reads.
        std::lock_guard lock(m_mutex);
        m_rate = sampleRate;
        m_channels = channelCount;
        // Dropping the earlier samples means index 0 is the first sample after the latest start,
        // which the sample-by-sample comparisons rely on.
        m_samples.clear();
        ++m_starts;
        return true;
    }
    void stop() override {}
    qint64 write(const float* samples, qint64 frameCount) override
    {
        {
            std::lock_guard lock(m_mutex);
            // Samples are interleaved, so the stride is the channel count: with two channels,
            // frames 0, 1, 2 are read from indices 0, 2, 4.
            for (qint64 i = 0; i < frameCount; ++i)
                m_samples.push_back(samples[i * m_channels]);
        }
        // Notifying after the inner scope has released the mutex lets the woken waiter take it
        // straight away.
        m_written.notify_all();
        return frameCount;
    }
    qint64 playedFrames() const override { return 0; }
    // With no clock here and playedFrames() fixed at 0, the movie has to keep time by itself while
    // this device is attached.
    bool isClockSource() const override { return false; }
    void setGain(float) override {}

    // The mono samples once at least count have been written (a hang guard, not a timing check).
    std::vector<float> waitForSamples(size_t count)
    {
        // The wait blocks this thread without running Qt events, so the samples have to arrive
        // from another thread. After 30 seconds it returns whatever is there, possibly fewer than
        // count, so callers check the size.
        std::unique_lock lock(m_mutex);
        m_written.wait_for(lock, std::chrono::seconds(30), [&] { return m_samples.size() >= count; });
        return m_samples;
    }
    int rate() const
    {
        std::lock_guard lock(m_mutex);
        return m_rate;
    }
    int starts() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_written;
    std::vector<float> m_samples;
    int m_rate = 0;
    // Never reset, so a test can notice a new start by comparing with a count it read earlier.
    int m_starts = 0;
    int m_channels = 1;
};

// A device that plays in real time: a clock source taking frames as a queue of
// a tenth of a second drains. Keeps the first channel of each start's samples.
class PacedOutput final : public AudioOutput {
public:
    using Clock = std::chrono::steady_clock;
    bool start(int sampleRate, int channelCount) override
    {
        std::lock_guard lock(m_mutex);
        m_rate = sampleRate;
        m_channels = channelCount;
        m_started = Clock::now();
        m_written = 0;
        // Each start opens a new run and keeps the old ones, so the sound before and after an edit
        // can be told apart.
        m_runs.emplace_back();
        return true;
    }
    void stop() override {}
    qint64 write(const float* samples, qint64 frameCount) override
    {
        std::lock_guard lock(m_mutex);
        // Room is what remains of a queue of a tenth of a second. At 48000 Hz it holds 4800
        // frames: with 4800 written and 2400 played, 2400 more are taken. A full queue gives 0,
        // and the writer has to offer the rest again.
        const qint64 room = std::max<qint64>(0, playedLocked() + m_rate / 10 - m_written);
        const qint64 taken = std::min(room, frameCount);
        for (qint64 i = 0; i < taken; ++i)
            m_runs.back().push_back(samples[i * m_channels]);
        m_written += taken;
        return taken;
    }
    qint64 playedFrames() const override
    {
        std::lock_guard lock(m_mutex);
        return playedLocked();
    }
    // Of the run since the last start.
    double playedSeconds() const
    {
        std::lock_guard lock(m_mutex);
        return double(playedLocked()) / m_rate;
    }
    bool isClockSource() const override { return true; }
    void setGain(float) override {}

    std::vector<std::vector<float>> runs() const
    {
        std::lock_guard lock(m_mutex);
        return m_runs;
    }

private:
    // The caller must already hold m_mutex; it is not recursive, so locking again here would hang.
    qint64 playedLocked() const
    {
        const std::chrono::duration<double> elapsed = Clock::now() - m_started;
        // Capped at what was written, so the clock cannot run ahead of the sound it was given.
        return std::min<qint64>(m_written, qint64(elapsed.count() * m_rate));
    }

    mutable std::mutex m_mutex;
    std::vector<std::vector<float>> m_runs;
    Clock::time_point m_started;
    qint64 m_written = 0;
    // Starting at 1 rather than 0 keeps playedSeconds() from dividing by zero before the first
    // start. It also makes the queue 1 / 10 = 0 frames long, so a write before any start takes
    // nothing and never touches the empty m_runs.
    int m_rate = 1;
    int m_channels = 1;
};

struct PlayingMovie {
    // Shared with the movie through its options, so the test can still read the captured samples
    // while the movie plays.
    std::shared_ptr<CapturingOutput> output = std::make_shared<CapturingOutput>();
    std::unique_ptr<MediaMovie> movie;
};

PlayingMovie openWithCapture(const QString& file)
{
    PlayingMovie opened;
    MediaMovie::Options options;
    options.audioOutput = opened.output;
    QString error;
    opened.movie = MediaMovie::open(file, options, &error);
    // A fatal assertion cannot be used in a function that returns a value, so a failed open still
    // returns, with a null movie. Callers assert on it before use.
    EXPECT_TRUE(opened.movie) << error.toStdString();
    return opened;
}

// Plays from the frame and returns the first samples heard.
std::vector<float> playFrom(PlayingMovie& o, qint64 frame, size_t samples)
{
    // Pausing, seeking and waiting for idle come before the start count is read, so that a start
    // caused by the seek is not taken for the one that playback causes.
    o.movie->setRate(0);
    o.movie->setCurrentFrame(frame);
    o.movie->waitUntilIdle();
    const int before = o.output->starts();
    o.movie->setRate(1.0);
    // Waiting for a new start matters because only start() clears the buffer; without it, samples
    // of the previous run could satisfy the wait below.
    QTest::qWaitFor([&] { return o.output->starts() != before; }, 30000);
    std::vector<float> heard = o.output->waitForSamples(samples);
    o.movie->setRate(0);
    // Trims the surplus, since the device may have taken far more than was asked for. A short
    // capture stays short instead of being padded with zeros.
    heard.resize(std::min(heard.size(), samples));
    return heard;
}

struct EditCase {
    const char* name;
    bool removeOwn;
    bool link;
    int tracks;
    // Also 0 for the silent case, which returns before the value is used.
    double frequency;  // of what plays from frame 1; 0 when two tones mix
};

class SoundEdits : public testing::TestWithParam<EditCase> {};

TEST_P(SoundEdits, PlayTheChosenSoundFromFrameOne)
{
    const EditCase& c = GetParam();
    PlayingMovie o = openWithCapture(GeneratedMedia::path(Kind::WithAudio));
    ASSERT_TRUE(o.movie);
    if (c.removeOwn)
        o.movie->removeSoundTracks();
    if (c.link)
        ASSERT_EQ(o.movie->insertSoundTracks(GeneratedSound::shortTone()), 1);
    EXPECT_EQ(o.movie->sound().tracks.size(), c.tracks);
    EXPECT_EQ(o.movie->hasAudio(), c.tracks > 0);
    if (c.tracks == 0) {
        // Read after the edits, so that only a start caused by the playback below counts against
        // the silent movie.
        const int before = o.output->starts();
        o.movie->setRate(1.0);
        // Five frames in, a sound would have started with the clock.
        ASSERT_TRUE(QTest::qWaitFor([&] { return o.movie->currentFrame() >= 5; }, 30000));
        o.movie->setRate(0);
        EXPECT_EQ(o.output->starts(), before) << "a silent movie opens no sound";
        return;
    }
    // The first 4800 samples are skipped and the next 4800 measured. In the mixed case one tone of
    // 1/8 peaks at 0.125 and two together can reach 0.25, so a peak above 0.15 needs both.
    const std::vector<float> heard = playFrom(o, 1, 9600);
    ASSERT_EQ(heard.size(), 9600u);
    // Past the own sound's encoder delay.
    if (c.frequency > 0)
        EXPECT_NEAR(GeneratedSound::frequency(heard, o.output->rate(), 4800, 4800), c.frequency, 15);
    else
        EXPECT_GT(GeneratedSound::peak(heard, 4800, 4800), 0.15f) << "two tones of 1/8 each";
}

// The last argument turns each case name into the test's suffix, so names must be unique and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MovieSound, SoundEdits,
                         testing::Values(EditCase {"OwnSound", false, false, 1, 440},
                                         EditCase {"Removed", true, false, 0, 0},
                                         EditCase {"RemovedThenLinked", true, true, 1, 1000},
                                         EditCase {"LinkedOverOwnMixesBoth", false, true, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovieSound, LinkedSoundStartsAtTheMovieStartAndFollowsSeeks)
{
    PlayingMovie o = openWithCapture(GeneratedMedia::path(Kind::WithAudio));
    ASSERT_TRUE(o.movie);
    o.movie->removeSoundTracks();
    ASSERT_EQ(o.movie->insertSoundTracks(GeneratedSound::shortTone()), 1);
    // Heard samples are compared with this reference index by index, so playback has to run at the
    // same 48000 Hz. Frames count from 1 at 24 a second: frame 25 lies (25 - 1) / 24 = 1 second
    // in, at sample 48000. Going back to frame 1 at the end covers a backward seek.
    const std::vector<float> tone = GeneratedSound::decoded(GeneratedSound::shortTone(), 48000);
    ASSERT_GT(tone.size(), 96000u);
    // Frame 1 starts at the link's first sample; frame 25 at its second second.
    for (const auto [frame, firstSample] : {std::pair<qint64, size_t> {1, 0}, {25, 48000}, {1, 0}}) {
        const std::vector<float> heard = playFrom(o, frame, 480);
        ASSERT_EQ(heard.size(), 480u) << "frame " << frame;
        for (size_t i = 0; i < heard.size(); ++i)
            ASSERT_NEAR(heard[i], tone[firstSample + i], 1e-3) << "frame " << frame << " sample " << i;
    }
}

TEST(MovieSound, AFileThatCannotBeOpenedInsertsNothing)
{
    PlayingMovie o = openWithCapture(GeneratedMedia::path(Kind::WithAudio));
    ASSERT_TRUE(o.movie);
    QString error;
    // The two results differ: -1 is a file that could not be opened and comes with an error text,
    // while 0 is a file that opened but has no sound to insert. Neither touches the movie's own
    // track.
    EXPECT_EQ(o.movie->insertSoundTracks(GeneratedMedia::folder() + "/not-there.wav", &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(o.movie->sound().tracks.size(), 1);
    EXPECT_EQ(o.movie->insertSoundTracks(GeneratedSound::silentMovie(), &error), 0);
    EXPECT_EQ(o.movie->sound().tracks.size(), 1);
}

class SoundWriters : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Hidden files are listed too, so a temporary file that a writer leaves behind shows up.
    QStringList leftovers() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    // The two-minute item with its own sound replaced by the ten-minute mix.
    MovieSound relinkedItem()
    {
        // The movie lives only inside this function; the returned MovieSound is a copy that the
        // writers use without it. If the open fails, the copy is empty and the caller's own checks
        // fail.
        auto movie = MediaMovie::open(GeneratedSound::twoMinuteItem(), {});
        EXPECT_TRUE(movie);
        if (!movie)
            return {};
        movie->removeSoundTracks();
        EXPECT_EQ(movie->insertSoundTracks(GeneratedSound::tenMinuteMix()), 1);
        return movie->sound();
    }

    // A new fixture is built for each test, so each starts with an empty folder, which is removed
    // with its contents afterwards.
    QTemporaryDir m_folder;
};

TEST_F(SoundWriters, WavOfALongLinkIsExactlyTheItemLong)
{
    const MovieSound sound = relinkedItem();
    // The end stays at the picture's 120 seconds although the linked sound runs for ten minutes;
    // the length checks below depend on it.
    ASSERT_DOUBLE_EQ(sound.endSeconds, 120.0);
    QString error;
    double reported = 0;
    ASSERT_TRUE(WavExport::write(sound, path("A001_C002.wav"), [&](double done) { reported = done; return true; },
                                 &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(reported, 1.0);
    QFile file(path("A001_C002.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In the plain 44-byte WAV header, the channel count is at byte 22, the sample rate at 24 and
    // the bits per sample at 34, all little-endian.
    const QByteArray header = file.read(44);
    EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 22), 1u) << "channels";
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 24), 8000u) << "the sound's own rate";
    EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 34), 16u) << "bits";
    const std::vector<float> written = GeneratedSound::decoded(path("A001_C002.wav"), 8000);
    EXPECT_EQ(written.size(), 120u * 8000u);
    const std::vector<float> mix = GeneratedSound::decoded(GeneratedSound::tenMinuteMix(), 8000);
    ASSERT_GE(mix.size(), written.size());
    // The samples checked are the first few, one just past the one-minute mark (480003) and the
    // last (959999), so a shift or drift anywhere along the file would show.
    for (size_t i : {size_t(0), size_t(1), size_t(7), size_t(8000 * 60 + 3), written.size() - 1})
        EXPECT_NEAR(written[i], mix[i], 1e-3) << "sample " << i;
    EXPECT_EQ(leftovers(), QStringList {"A001_C002.wav"});
}

TEST_F(SoundWriters, WavMixesEveryTrackOfTheLink)
{
    PlayingMovie o = openWithCapture(GeneratedMedia::path(Kind::WithAudio));
    ASSERT_TRUE(o.movie);
    o.movie->removeSoundTracks();
    ASSERT_EQ(o.movie->insertSoundTracks(GeneratedSound::twoTrackMix()), 2);
    QString error;
    ASSERT_TRUE(WavExport::write(o.movie->sound(), path("mix.wav"), {}, &error)) << error.toStdString();
    const std::vector<float> written = GeneratedSound::decoded(path("mix.wav"), 48000);
    ASSERT_EQ(written.size(), 96000u);
    // Of the two seconds written, one window lies in the first (samples 4800 to 28800) and one in
    // the second (60000 to 84000), so the loss of either track shows in its own window.
    EXPECT_NEAR(GeneratedSound::frequency(written, 48000, 4800, 24000), 1000, 15) << "the first track";
    EXPECT_NEAR(GeneratedSound::frequency(written, 48000, 60000, 24000), 1000, 15) << "the second track";
}

TEST_F(SoundWriters, FailedWritesLeaveNoFileAndKeepTheOldOne)
{
    // Creates an empty file that is closed at the end of the statement. Its size of 0 is the mark
    // checked at the end: a writer that replaced it would leave a larger file.
    ASSERT_TRUE(QFile(path("kept.wav")).open(QIODevice::WriteOnly));
    QString error;
    EXPECT_FALSE(WavExport::write(MovieSound {{}, 2.0}, path("empty.wav"), {}, &error));
    EXPECT_EQ(error, "The movie has no sound.");
    const MovieSound unreadable {{SoundTrack {GeneratedMedia::folder() + "/not-there.wav", 0, 0}}, 2.0};
    EXPECT_FALSE(WavExport::write(unreadable, path("kept.wav"), {}, &error));
    const MovieSound tone {{SoundTrack {GeneratedSound::shortTone(), 0, 0}}, 5.0};
    EXPECT_FALSE(WavExport::write(tone, path("no-folder/out.wav"), {}, &error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();
    // A progress callback that returns false cancels the write, which then counts as failed. Here
    // the target already exists and must survive.
    EXPECT_FALSE(WavExport::write(tone, path("kept.wav"), [](double) { return false; }, &error));
    EXPECT_FALSE(MovieRemux::write(GeneratedMedia::path(Kind::WithAudio), tone, path("out.avi"), {}, &error));
    EXPECT_FALSE(MovieRemux::write(GeneratedMedia::path(Kind::WithAudio), tone, path("kept.mov"), [](double) { return false; },
                                   &error));
    EXPECT_EQ(leftovers(), QStringList {"kept.wav"});
    EXPECT_EQ(QFileInfo(path("kept.wav")).size(), 0);
}

struct RemuxCase {
    const char* name;
    const char* extension;
    const char* audioCodec;
};

// SoundWriters is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MovieRemuxing : public SoundWriters, public testing::WithParamInterface<RemuxCase> {};

TEST_P(MovieRemuxing, CopiesEveryFrameAndCarriesTheNewSoundAndTimecode)
{
    const RemuxCase& c = GetParam();
    const QString source = GeneratedSound::twoMinuteItem();
    const QString out = path(QStringLiteral("A001_C002 (New Audio).%1").arg(c.extension));
    QString error;
    ASSERT_TRUE(MovieRemux::write(source, relinkedItem(), out, {}, &error)) << error.toStdString();
    const QStringList sourceFrames = GeneratedMedia::frameHashes(source);
    // 120 seconds at 24 frames a second. Fixing the count first keeps two empty lists from passing
    // as equal.
    ASSERT_EQ(sourceFrames.size(), 2880);
    EXPECT_EQ(GeneratedMedia::frameHashes(out), sourceFrames);

    const std::vector<float> sound = GeneratedSound::decoded(out, 8000);
    EXPECT_NEAR(double(sound.size()), 120.0 * 8000, 1024) << "the video's length within one audio frame";
    EXPECT_NEAR(GeneratedSound::frequency(sound, 8000, 8000, 8000), 1000, 15);
    // The last argument picks the second audio track, which must decode to nothing; the source's
    // own sound would otherwise have been carried along.
    EXPECT_TRUE(GeneratedSound::decoded(out, 8000, 1).empty()) << "the new sound is the only one";

    const auto sourceTimecode = AssetReader::timecodeSamples(source);
    const auto outTimecode = AssetReader::timecodeSamples(out);
    ASSERT_TRUE(sourceTimecode && !sourceTimecode->isEmpty());
    ASSERT_TRUE(outTimecode && !outTimecode->isEmpty()) << c.name;
    EXPECT_EQ(outTimecode->first().frameNumber, sourceTimecode->first().frameNumber);
    EXPECT_EQ(outTimecode->first().frameQuanta, sourceTimecode->first().frameQuanta);

    const auto properties = AssetReader::properties(out);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->audioCodec, c.audioCodec);
    EXPECT_EQ(leftovers(), QStringList {QFileInfo(out).fileName()});
}

INSTANTIATE_TEST_SUITE_P(MovieSound, MovieRemuxing,
                         testing::Values(RemuxCase {"Mov", "mov", "pcm_s16le"}, RemuxCase {"Mp4", "mp4", "aac"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundWriters, RemuxKeepsTheFramesOfACutSource)
{
    const QString source = GeneratedMedia::path(Kind::H264EditList);
    // The sound is given an end of 5 seconds, but the length check below measures against the
    // source's duration: the written sound has to fit the picture, within 0.01 seconds or 480
    // samples.
    const MovieSound tone {{SoundTrack {GeneratedSound::shortTone(), 0, 0}}, 5.0};
    QString error;
    ASSERT_TRUE(MovieRemux::write(source, tone, path("cut.mov"), {}, &error)) << error.toStdString();
    const QStringList frames = GeneratedMedia::frameHashes(source);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(GeneratedMedia::frameHashes(path("cut.mov")), frames);
    auto remuxed = MediaMovie::open(path("cut.mov"), {});
    auto original = MediaMovie::open(source, {});
    ASSERT_TRUE(remuxed && original);
    EXPECT_EQ(remuxed->frameCount(), original->frameCount());
    EXPECT_NEAR(double(GeneratedSound::decoded(path("cut.mov"), 48000).size()) / 48000,
                original->duration().seconds(), 0.01);
}
}

namespace {
TEST(MovieSound, ASoundLinkedWhilePlayingCarriesOnAtThePlayingTime)
{
    auto output = std::make_shared<PacedOutput>();
    MediaMovie::Options options;
    options.audioOutput = output;
    auto movie = MediaMovie::open(GeneratedMedia::path(Kind::WithAudio), options);
    ASSERT_TRUE(movie);
    movie->setRate(1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->playedSeconds() >= 0.5; }, 30000));
    movie->removeSoundTracks();
    ASSERT_EQ(movie->insertSoundTracks(GeneratedSound::shortTone()), 1);
    // playedSeconds() restarts with each run, so once a second run exists the 0.4 seconds belong
    // to the newest one, not to the sound before the edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->runs().size() >= 2 && output->playedSeconds() >= 0.4; }, 30000));
    movie->setRate(0);
    const auto runs = output->runs();
    ASSERT_GE(runs.size(), 2u);
    const std::vector<float>& linked = runs.back();
    ASSERT_GE(linked.size(), 4800u);
    const std::vector<float> tone = GeneratedSound::decoded(GeneratedSound::shortTone(), 48000);
    // The link takes over where the movie is (about half a second in), not at its start.
    qint64 matched = -1;
    // The search covers 0.3 to 1 second of the tone (samples 14400 to 47999) and wants 480
    // consecutive samples to agree. The range leaves some slack around the half second at which
    // the link was made.
    for (qint64 at = 48000 * 3 / 10; at < 48000 && matched < 0; ++at) {
        bool same = true;
        for (size_t i = 0; i < 480 && same; ++i)
            same = std::abs(linked[i] - tone[size_t(at) + i]) < 1e-3;
        if (same)
            matched = at;
    }
    EXPECT_GE(matched, 0) << "the linked sound continues at the playing time";
    // Half a second is 12 frames at 24 a second, so a later frame shows that the edit did not send
    // the movie back to its start.
    EXPECT_GT(movie->currentFrame(), 12);
}
}

namespace {
TEST_F(SoundWriters, RemuxTakesAContainersTimecodeAndRefusesACodecTheFileCannotHold)
{
    const QString mxf = GeneratedMedia::folder() + "/timecode.mxf";
    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x64:rate=25:duration=1", "-c:v",
                                           "mpeg2video", "-timecode", "02:00:00:00", mxf}));
    const MovieSound tone {{SoundTrack {GeneratedSound::shortTone(), 0, 0}}, 1.0};
    QString error;
    ASSERT_TRUE(MovieRemux::write(mxf, tone, path("from-mxf.mov"), {}, &error)) << error.toStdString();
    const auto samples = AssetReader::timecodeSamples(path("from-mxf.mov"));
    ASSERT_TRUE(samples && !samples->isEmpty());
    // Two hours counted in frames at 25 a second: 2 * 3600 * 25 = 180000.
    EXPECT_EQ(samples->first().frameNumber, 2 * 3600 * 25);

    EXPECT_FALSE(MovieRemux::write(GeneratedMedia::path(Kind::ProRes), tone, path("prores.mp4"), {}, &error));
    EXPECT_TRUE(error.contains("save it as .mov")) << error.toStdString();
    // The MXF source lies in the shared media folder, so the one file here is the successful
    // remux; the refused .mp4 left nothing.
    EXPECT_EQ(leftovers(), QStringList {"from-mxf.mov"});
}
}

TEST(MovieSound, ASoundPlayedInsteadIsHeardInPlaceOfTheEditsUntilDropped)
{
    PlayingMovie o = openWithCapture(GeneratedMedia::path(Kind::WithAudio));
    ASSERT_TRUE(o.movie);
    const MovieSound own = o.movie->sound();
    const std::vector<float> tone = GeneratedSound::decoded(GeneratedSound::shortTone(), 48000);
    ASSERT_GT(tone.size(), 96000u);
    // Placed a second on: frame 1 plays the tone's second second.
    MovieSound instead = own;
    instead.tracks = *SoundTracks::ofFile(GeneratedSound::shortTone(), nullptr);
    // The origin is the point in the sound's file that falls on the movie's start, so adding a
    // second makes frame 1 play sample 48000 of the tone.
    instead.tracks.first().originSeconds += 1.0;
    o.movie->playSoundInstead(instead);
    // The replacement changes what is heard but not the edits: sound() still gives the movie's own
    // tracks, and these come back when the replacement is dropped with nullopt.
    EXPECT_EQ(o.movie->sound(), own);
    EXPECT_EQ(o.movie->heardSound(), instead);
    const std::vector<float> heard = playFrom(o, 1, 480);
    ASSERT_EQ(heard.size(), 480u);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], tone[48000 + i], 1e-3) << "sample " << i;

    o.movie->playSoundInstead(std::nullopt);
    EXPECT_EQ(o.movie->heardSound(), own);
    const std::vector<float> ownHeard = playFrom(o, 1, 9600);
    EXPECT_NEAR(GeneratedSound::frequency(ownHeard, o.output->rate(), 4800, 4800), 440, 15);
}
