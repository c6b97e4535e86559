/*
 * Makes numbered still files and checks that the media layer treats them as one movie, from random
 * access and playback to gaps, frame rate and source timecode. Picture tests let ffmpeg write the
 * files and compare each decoded frame with the hash of the file it came from. Header tests
 * instead build small DPX and EXR headers byte by byte, so that they control each field. Movie
 * frames count from 1 whatever number the first file has, while the lists of files and hashes
 * count from 0. Tests that change a static SequenceMode setting put it back before their first
 * assertion on the result.
 */
#include "platform/media/AssetReader.h"
#include "platform/media/FrameFileHeader.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaMovie.h"
#include "platform/media/SequenceMode.h"

#include "support/FrameHash.h"
#include "support/GeneratedMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>

namespace {
// A numbered sequence made by ffmpeg, each frame showing its index from 1, in a
// folder of its own; the oracle is the hash of each file's one frame.
struct MadeSequence {
    // The two lists run in parallel: frame k of the movie is files[k - 1], with its hash in
    // oracle[k - 1].
    QString folder;
    QStringList files;
    QStringList oracle;
};

// Returns an empty MadeSequence when ffmpeg fails, so callers must check the number of files
// before they index the lists.
MadeSequence makeSequence(const QString& name, const QString& pattern, int startNumber, int count,
                          const QStringList& codecArguments)
{
    // One root serves each call until the program ends, so the files outlive this function. Names
    // must differ between calls, or two sequences would share a folder.
    static QTemporaryDir root;
    MadeSequence made;
    made.folder = root.filePath(name);
    QDir().mkpath(made.folder);
    QStringList arguments = {"-f", "lavfi", "-i", "color=c=black:size=96x54:rate=24", "-vf",
                             "drawtext=text='%{n}':start_number=1:x=8:y=8:fontsize=28:fontcolor=white",
                             "-frames:v", QString::number(count)};
    arguments << codecArguments << "-start_number" << QString::number(startNumber) << made.folder + "/" + pattern;
    if (!GeneratedMedia::runFfmpeg(arguments))
        return {};
    for (int n = startNumber; n < startNumber + count; ++n) {
        // The pattern serves both ffmpeg and printf, so the names agree: "n.%d.png" with 995 gives
        // n.995.png.
        const QString file = made.folder + "/" + QString::asprintf(pattern.toUtf8().constData(), n);
        made.files << file;
        const QStringList hashes = GeneratedMedia::frameHashes(file);
        // A file without a hash still gets an entry, which keeps the hashes in step with the
        // files.
        made.oracle << (hashes.isEmpty() ? QString() : hashes.first());
    }
    return made;
}

struct SequenceCase {
    const char* name;
    const char* pattern;
    int start;
    int count;
    QStringList codec;
};

class SequenceFrames : public testing::TestWithParam<SequenceCase> {
protected:
    void SetUp() override
    {
        const SequenceCase& c = GetParam();
        made = makeSequence(c.name, c.pattern, c.start, c.count, c.codec);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index the
        // files without checking again.
        ASSERT_EQ(made.files.size(), c.count);
    }
    MadeSequence made;
};

// Records the number, hash and missing mark of every frame presented.
class SequenceSink final : public FrameSink {
public:
    struct Shown {
        qint64 number;
        QString hash;
    };
    // The lock allows frames to be presented on one thread while the test reads the record on
    // another.
    void presentFrame(const VideoFramePtr& frame) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.append({frame->frameNumber(), frameMd5(frame)});
    }
    QList<Shown> shown() const
    {
        std::lock_guard lock(m_mutex);
        // The caller gets a list of its own, which later frames do not change while it is being
        // read.
        return m_shown;
    }

private:
    mutable std::mutex m_mutex;
    QList<Shown> m_shown;
};
}

// Reads frames by number in three orders, because a decoder that is right going forward may still
// return a wrong frame after a step back or a jump.
TEST_P(SequenceFrames, AnyFileOpensTheSequenceAndEveryFrameMatchesItsFile)
{
    QString error;
    // Opens by a file from the middle (the sixth of ten), so the reader has to find the files
    // before it as well as those after it.
    auto grabber = FrameGrabber::open(made.files[made.files.size() / 2], &error, 0);
    ASSERT_TRUE(grabber) << error.toStdString();
    const qint64 count = grabber->index().frameCount();
    ASSERT_EQ(count, made.files.size());
    for (qint64 k = 1; k <= count; ++k)
        ASSERT_EQ(frameMd5(grabber->frame(k)), made.oracle[k - 1]) << "forward, frame " << k;
    for (qint64 k = count; k >= 1; --k)
        ASSERT_EQ(frameMd5(grabber->frame(k)), made.oracle[k - 1]) << "backward, frame " << k;
    // The constant seed makes the generator give the same numbers on each run, so a failing jump
    // can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 20; ++i) {
        const qint64 k = std::uniform_int_distribution<qint64>(1, count)(random);
        const VideoFramePtr frame = grabber->frame(k);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->frameNumber(), k);
        EXPECT_FALSE(frame->isMissing());
        ASSERT_EQ(frameMd5(frame), made.oracle[k - 1]) << "seek, frame " << k;
    }
}

// Plays to the end and back, then steps from chosen frames. Playback may leave frames out, so the
// test asks that those shown have the right picture, not that each one appears.
TEST_P(SequenceFrames, PlaysForwardAndBackwardWithExactFrames)
{
    auto sink = std::make_shared<SequenceSink>();
    QString error;
    auto movie = MediaMovie::open(made.files.first(), {sink, nullptr}, &error);
    ASSERT_TRUE(movie) << error.toStdString();
    const qint64 count = movie->frameCount();
    ASSERT_EQ(count, made.files.size());
    movie->setRate(1.0);
    // The rate falling to 0 tells that playback reached the end. qWaitFor keeps the event loop
    // running meanwhile, so queued signals are delivered; after 30 seconds it gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return movie->rate() == 0.0; }, 30000));
    movie->setRate(-1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return movie->rate() == 0.0; }, 30000));
    // Playing backward has to stop on the first frame, which is 1 and not 0.
    EXPECT_EQ(movie->currentFrame(), 1);
    const auto shown = sink->shown();
    ASSERT_GE(shown.size(), 3);
    for (const auto& frame : shown)
        ASSERT_EQ(frame.hash, made.oracle[frame.number - 1]) << "frame " << frame.number;
    // The smallest start is 2, so the step lands on frame 1 at the lowest and k - 2 stays a valid
    // index.
    for (qint64 k : {count, qint64(2), count - 1}) {
        movie->setCurrentFrame(k);
        movie->stepBackward();
        // Without this wait the last entry in the sink could still be the frame from before the
        // step.
        movie->waitUntilIdle();
        EXPECT_EQ(sink->shown().last().number, k - 1);
        EXPECT_EQ(sink->shown().last().hash, made.oracle[k - 2]);
    }
}

// Several ranges cross a change in digits, where sorting by name or assuming a fixed width goes
// wrong: 995 to 1004 without padding puts "1000" before "995" as text, and f09998 to f10001 uses
// up its padding. The rest vary the separator before the number, the pixel format and the
// compression. The last argument turns the case name into the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Media, SequenceFrames,
    testing::Values(SequenceCase {"PngUnpaddedAcross999", "n.%d.png", 995, 10, {}},
                    SequenceCase {"Dpx10BitPaddedAcross0999", "d.%04d.dpx", 997, 6, {"-pix_fmt", "gbrp10le"}},
                    SequenceCase {"Dpx16Bit", "d16_%04d.dpx", 1, 4, {"-pix_fmt", "rgb48le"}},
                    SequenceCase {"ExrHalfZip", "e.%04d.exr", 1001, 5, {"-c:v", "exr", "-format", "half", "-compression", "zip16"}},
                    SequenceCase {"ExrFloatRle", "f%05d.exr", 9998, 4, {"-c:v", "exr", "-compression", "rle"}},
                    SequenceCase {"TiffUnderscore", "t_%04d.tif", 1, 4, {}},
                    SequenceCase {"JpegNoSeparator", "j%03d.jpg", 98, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceGaps, AGapShowsThePreviousFrameMarkedAndCountsInTheLength)
{
    MadeSequence made = makeSequence("gap", "g.%04d.png", 141, 10, {});
    ASSERT_EQ(made.files.size(), 10);
    // The hashes were taken before this, so the removed file still has its place in the oracle and
    // later indices do not shift.
    ASSERT_TRUE(QFile::remove(made.files[4]));  // frame 145
    auto grabber = FrameGrabber::open(made.files.first(), nullptr, 0);
    ASSERT_TRUE(grabber);
    // The length runs from the first number to the last, 141 to 150, so nine files still make ten
    // frames.
    EXPECT_EQ(grabber->index().frameCount(), 10);
    const VideoFramePtr before = grabber->frame(4);
    const VideoFramePtr gap = grabber->frame(5);
    const VideoFramePtr after = grabber->frame(6);
    ASSERT_TRUE(before && gap && after);
    EXPECT_FALSE(before->isMissing());
    EXPECT_TRUE(gap->isMissing());
    EXPECT_EQ(gap->frameNumber(), 5);
    EXPECT_EQ(gap->time(), grabber->index().timeOfFrame(5));
    // Frame 6 is file 146, so the gap does not pull later files forward.
    EXPECT_EQ(frameMd5(after), made.oracle[5]);
    // The previous frame's picture, with the mark drawn over it: same in the middle of
    // a cross arm's gap, red on the border.
    const QImage shown = gap->toImage();
    const QImage previous = before->toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 4).rgb(),
              previous.pixelColor(previous.width() / 2, previous.height() / 4).rgb());
    EXPECT_GT(shown.pixelColor(0, shown.height() / 2).red(), 200);
}

TEST(SequenceMode, WithSequencesOffANumberedStillIsOneFrame)
{
    MadeSequence made = makeSequence("off", "o.%04d.png", 1, 3, {});
    ASSERT_EQ(made.files.size(), 3);
    // The setting is static and would reach later tests, so it is restored before the first
    // assertion that could leave this one early.
    SequenceMode::setNumberedStillsAsSequences(false);
    auto still = FrameGrabber::open(made.files[1]);
    const auto properties = AssetReader::properties(made.files[1]);
    SequenceMode::setNumberedStillsAsSequences(true);
    ASSERT_TRUE(still && properties);
    EXPECT_EQ(still->index().frameCount(), 1);
    EXPECT_EQ(properties->frameCount, 1);
    // The second file is now frame 1 of its own one-frame movie, but its hash is still at index 1.
    EXPECT_EQ(frameMd5(still->frame(1)), made.oracle[1]);
}

// These PNG files give no rate of their own, so the setting decides both rate and length: 48
// frames last 2 s at 24 and 1.92 s at 25.
TEST(SequenceMode, TheRateIsTheFilesOwnElseTheSetting)
{
    MadeSequence made = makeSequence("rate", "r.%04d.png", 1, 48, {});
    ASSERT_EQ(made.files.size(), 48);
    auto properties = AssetReader::properties(made.files.first());
    ASSERT_TRUE(properties);
    EXPECT_FLOAT_EQ(properties->nominalFrameRate, 24.0f);
    EXPECT_EQ(properties->duration.seconds(), 2.0);
    SequenceMode::setDefaultFrameRate(25);
    // The same file is asked again, so an answer kept from before the setting changed would fail
    // here.
    properties = AssetReader::properties(made.files.first());
    SequenceMode::setDefaultFrameRate(24);
    ASSERT_TRUE(properties);
    EXPECT_FLOAT_EQ(properties->nominalFrameRate, 25.0f);
    EXPECT_EQ(properties->frameCount, 48);
    EXPECT_EQ(properties->duration.seconds(), 48 / 25.0);
    EXPECT_FALSE(properties->hasTimecodeTrack);
}

namespace {
// Writes four bytes in the order asked for: 2048 (0x00000800) becomes 00 00 08 00 big-endian and
// 00 08 00 00 little-endian. The head must already reach at + 4 bytes.
void putDpxWord(QByteArray& head, bool bigEndian, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        head[at + i] = char(bigEndian ? value >> (24 - 8 * i) : value >> (8 * i));
}

// The array is 2048 bytes long whatever imageOffset says; the offset only declares where the
// header ends. Filling with ones marks each field as undefined, which is how DPX does it, so a
// test sets just the fields it needs.
QByteArray dpxHead(bool bigEndian, quint32 imageOffset)
{
    QByteArray head(2048, '\xff');
    head.replace(0, 4, bigEndian ? "SDPX" : "XPDS");
    putDpxWord(head, bigEndian, 4, imageOffset);
    return head;
}

// Copies the bits, because a plain conversion would turn 25.0 into the integer 25.
quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Each attribute is a name and a type, both ended by a zero byte, then a four-byte length and the
// value. One more zero byte ends the list.
QByteArray exrHead(const QList<std::tuple<QByteArray, QByteArray, QByteArray>>& attributes)
{
    QByteArray head = QByteArray::fromHex("762f310102000000");
    for (const auto& [name, type, value] : attributes) {
        // The zero must be a char: as a string literal it would count as empty and add nothing.
        head += name + '\0' + type + '\0';
        const quint32 size = quint32(value.size());
        head += QByteArray(reinterpret_cast<const char*>(&size), 4) + value;
    }
    return head + '\0';
}

// Copies the words as they lie in memory, which is little-endian order on a little-endian machine.
QByteArray littleWords(std::initializer_list<quint32> words)
{
    QByteArray bytes;
    for (quint32 w : words)
        bytes += QByteArray(reinterpret_cast<const char*>(&w), 4);
    return bytes;
}
}

TEST(FrameFileHeaderTest, ReadsRateAndTimecodeOnlyWhereTheHeaderHoldsThem)
{
    struct Case {
        const char* what;
        QByteArray head;
        double rate;
        QString timecode;  // "hh:mm:ss:ff" with ';' before frames for drop frame; empty for none
    };
    QByteArray bigFull = dpxHead(true, 2048);
    putDpxWord(bigFull, true, 1724, floatBits(25.0f));
    // Timecode is BCD, two digits to a byte, so the hex reads as the time: 10:20:30:04.
    putDpxWord(bigFull, true, 1920, 0x10203004);
    QByteArray littleTv = dpxHead(false, 8192);
    putDpxWord(littleTv, false, 1940, floatBits(23.976f));
    // 0x45 is the flag 0x40 plus frame 05.
    putDpxWord(littleTv, false, 1920, 0x01000045);  // drop-frame flag on 05
    QByteArray shortHeader = dpxHead(false, 1664);  // ffmpeg's own: no film or television header
    // The header is declared to end at 1664, so a rate at 1724 lies outside it and must be ignored
    // although the bytes are there.
    putDpxWord(shortHeader, false, 1724, floatBits(30.0f));
    QByteArray badRate = dpxHead(true, 2048);
    putDpxWord(badRate, true, 1724, floatBits(-3.0f));
    // A rate of 0 stands for none. In the cut-off EXR case, six bytes go from the end: the closing
    // zero and five of the value's eight, so the declared length reaches past the data.
    const Case cases[] = {
        {"DPX big-endian, film rate and timecode", bigFull, 25.0, "10:20:30:04"},
        {"DPX little-endian, television rate, drop frame", littleTv, 23.976, "01:00:00;05"},
        {"DPX header ending before the fields", shortHeader, 0, ""},
        {"DPX undefined fields", dpxHead(true, 2048), 0, ""},
        {"DPX impossible rate", badRate, 0, ""},
        {"DPX truncated", QByteArray("SDPX\0\0", 6), 0, ""},
        {"EXR attributes", exrHead({{"channels", "chlist", QByteArray(18, 'x')},
                                    {"framesPerSecond", "rational", littleWords({24000, 1001})},
                                    {"timeCode", "timecode", littleWords({0x23595923, 0})}}),
         24000 / 1001.0, "23:59:59:23"},
        {"EXR attribute longer than the header", exrHead({{"framesPerSecond", "rational", littleWords({25, 1})}}).chopped(6),
         0, ""},
        {"EXR zero denominator", exrHead({{"framesPerSecond", "rational", littleWords({25, 0})}}), 0, ""},
        {"PNG", QByteArray("\x89PNG\r\n\x1a\n", 8), 0, ""},
    };
    for (const Case& c : cases) {
        const FrameFileHeader header = FrameFileHeader::parse(c.head);
        EXPECT_NEAR(header.frameRate, c.rate, 1e-3) << c.what;
        // Stays empty when the header has no timecode, which then equals the empty text in the
        // table.
        QString timecode;
        if (header.timecode) {
            const auto& tc = *header.timecode;
            timecode = QString::asprintf("%02d:%02d:%02d%c%02d", tc.hours, tc.minutes, tc.seconds,
                                         tc.dropFrame ? ';' : ':', tc.frames);
        }
        EXPECT_EQ(timecode, c.timecode) << c.what;
    }
}

TEST(SequenceTimecode, TheFirstFramesHeaderTimecodeIsTheSequencesSourceTimecode)
{
    static QTemporaryDir dir;
    // Frame numbers worked out: 01:00:00:00 at 25 is 3600 * 25 = 90000. 00:01:00;02 counts 30 to
    // the second, 60 * 30 + 2 = 1802, less the two numbers that drop frame skips at minute 1, so
    // 1800.
    const struct {
        const char* stem;
        quint32 rateNum, rateDen;
        quint32 timecode;  // BCD, drop-frame flag in bit 6
        qint64 frameNumber;
        qint16 quanta;
        bool dropFrame;
    } cases[] = {
        {"a", 25, 1, 0x01000000, 90000, 25, false},  // 01:00:00:00
        {"b", 30000, 1001, 0x00010042, 1800, 30, true},  // 00:01:00;02
    };
    for (const auto& c : cases) {
        const QByteArray head = exrHead({{"framesPerSecond", "rational", littleWords({c.rateNum, c.rateDen})},
                                         {"timeCode", "timecode", littleWords({c.timecode, 0})}});
        // The files hold a header and no pixels, so the timecode has to be found without decoding
        // a picture. Each file is closed at the end of its turn, which puts the bytes on disk
        // before they are read.
        for (int n : {1, 2}) {
            QFile file(dir.filePath(QString("%1.%2.exr").arg(c.stem).arg(n, 4, 10, QChar('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(head);
        }
        const auto samples = AssetReader::timecodeSamples(dir.filePath(QString("%1.0002.exr").arg(c.stem)));
        ASSERT_TRUE(samples);
        ASSERT_EQ(samples->size(), 1) << c.stem;
        EXPECT_EQ(samples->first().frameNumber, c.frameNumber) << c.stem;
        EXPECT_EQ(samples->first().frameQuanta, c.quanta) << c.stem;
        EXPECT_EQ(bool(samples->first().flags & TimecodeSample::DropFrame), c.dropFrame) << c.stem;
    }
}
