/*
 * Feeds broken and mislabelled files to MediaMovie, AssetReader and FrameGrabber, the ways into
 * the media engine used here. The helpers build the bytes in memory, by cutting, scrambling or
 * inventing content, and writeFile puts them in the folder of generated media under a name that
 * promises a movie. The tests differ in what they expect: a refusal with a reason, an answer to
 * every request from what is left, or a refusal before the file is opened at all.
 */
#include "platform/media/AssetReader.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaMovie.h"

#include "support/GeneratedMedia.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Files that are not what their names say, or no longer whole: every side of
// the engine refuses them with a reason, or serves what is there, and never
// crashes.
namespace {
using Kind = GeneratedMedia::Kind;

// The path comes back even when the file cannot be opened for writing. WriteOnly empties a file
// that is already there, so no bytes of an earlier one stay behind.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = GeneratedMedia::folder() + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Keeps the leading part of a generated file, its length rounded down: 0.5 of 1001 bytes keeps
// 500. A file that cannot be opened gives an empty array.
QByteArray head(Kind kind, double fraction)
{
    QFile file(GeneratedMedia::path(kind));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return all.left(qsizetype(all.size() * fraction));
}

QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray withCorruptMiddle(Kind kind)
{
    QFile file(GeneratedMedia::path(kind));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = file.readAll();
    // Changes one byte in seven across the middle third, so the length and both outer thirds stay
    // intact. In a file of 2100 bytes these are offsets 700, 707 and so on up to 1393, 100 bytes
    // in all.
    for (qsizetype i = all.size() / 3; i < all.size() * 2 / 3; i += 7)
        all[i] = char(all[i] ^ 0x5a);
    return all;
}
}

TEST(DamagedMediaTest, UnreadableFilesAreRefusedWithAReason)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.mov", QByteArray()},
        {"text.mp4", QByteArray("this is a shot list, not a movie\n")},
        {"noise.mov", noise(64 * 1024)},
        {"first-kilobyte.mp4", head(Kind::H264BFrames, 1.0).left(1024)},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(c.name, c.bytes);
        QString error;
        EXPECT_EQ(MediaMovie::open(path, {}, &error), nullptr) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;

        error.clear();
        const auto properties = AssetReader::properties(path, &error);
        // Properties may still come back for such a file, as long as they do not claim a picture.
        EXPECT_TRUE(!properties || !properties->hasVideo) << c.name;
        EXPECT_TRUE(AssetReader::image(path, {0, 1}, QSize(100, 56)).isNull()) << c.name;
        EXPECT_EQ(FrameGrabber::open(path, &error), nullptr) << c.name;
    }
    QString error;
    EXPECT_EQ(MediaMovie::open(GeneratedMedia::folder() + "/no-such-file.mov", {}, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST(DamagedMediaTest, DamagedButOpenableFilesServeWhatTheyHold)
{
    // A cut-short file whose index survives, and one with damaged picture data:
    // frames may be missing or wrong, but every request is answered.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"half-prores.mov", head(Kind::ProRes, 0.5)},
        {"head-of-matroska.mkv", head(Kind::H264OpenGop, 0.02)},
        {"corrupt-h264.mp4", withCorruptMiddle(Kind::H264BFrames)},
        {"corrupt-mjpeg.avi", withCorruptMiddle(Kind::Mjpeg)},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(c.name, c.bytes);
        QString error;
        std::unique_ptr<MediaMovie> movie = MediaMovie::open(path, {}, &error);
        if (!movie) {
            EXPECT_FALSE(error.isEmpty()) << c.name;
            continue;
        }
        // An index built in the background may find no frame at all.
        const qint64 frames = movie->frameCount();
        // Without frames no position is valid, and the range from 1 to frames checked below would
        // be empty.
        if (frames == 0)
            continue;
        // Jumps to the end, back to the start, to the middle and past the end. With 24 frames that
        // asks for 24, 1, 12 and 29, and the last must still leave a position no higher than 24.
        for (qint64 frame : {frames, qint64(1), frames / 2, frames + 5}) {
            movie->setCurrentFrame(frame);
            movie->waitUntilIdle();
            EXPECT_GE(movie->currentFrame(), 1) << c.name;
            EXPECT_LE(movie->currentFrame(), frames) << c.name;
        }
        movie->stepBackward();
        movie->stepForward();
        movie->waitUntilIdle();
        // The duration is the end of the last frame, so this asks at the very edge. The image is
        // not looked at: the call only has to return.
        movie->frameImage(movie->duration(), QSize(100, 56));
        if (auto grabber = FrameGrabber::open(path, &error)) {
            for (qint64 k = 1; k <= grabber->index().frameCount(); ++k)
                grabber->frame(k);
        }
    }
}

// A named pipe blocks whoever opens it until a writer comes, a device never ends: both are
// refused before anything opens them, with the reason.
TEST(DamagedMediaTest, WhatIsNotARegularFileIsRefusedUnopened)
{
    const QString fifo = GeneratedMedia::folder() + "/pipe.mov";
    // mkfifo fails when the name is taken, so the folder must not hold this pipe yet.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = GeneratedMedia::folder() + "/folder.mp4";
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "named pipe"},
        {"/dev/zero", "device"},
        {folder, "folder"},
    };
    for (const auto& c : cases) {
        // Runs on a thread of its own, with its own copy of the path, so an open that blocks
        // stalls that thread and not the test.
        auto refused = std::async(std::launch::async, [path = c.path] {
            QStringList reasons;
            QString error;
            if (!MediaMovie::open(path, {}, &error))
                reasons << error;
            error.clear();
            if (!AssetReader::properties(path, &error))
                reasons << error;
            error.clear();
            if (AssetReader::image(path, {0, 1}, QSize(100, 56), &error).isNull())
                reasons << error;
            error.clear();
            if (!FrameGrabber::open(path, &error))
                reasons << error;
            return reasons;
        });
        // A failure is only recorded here, because the thread must still be released and its
        // result collected below.
        if (refused.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            ADD_FAILURE() << c.path.toStdString() << " was opened";
        // Opening the write end wakes a reader stuck in its open, and closing it gives that reader
        // an end of file. With O_NONBLOCK the open fails at once when nobody reads, so the loop
        // cannot block itself. It repeats because the next call in the thread may block in turn.
        while (refused.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            // Let readers blocked on the pipe go.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        const QStringList reasons = refused.get();
        // Each of the four calls adds one reason when it refuses, so a call that accepts the file
        // leaves the list short.
        ASSERT_EQ(reasons.size(), 4) << c.path.toStdString();
        for (const QString& reason : reasons)
            EXPECT_TRUE(reason.contains(c.reason)) << c.path.toStdString() << ": " << reason.toStdString();
    }
}
