/*
 * Checks a reader that accepts regular files only and gives a readable reason for everything else.
 * read() returns the bytes or nothing, and refusal() gives the same reason without reading, or an
 * empty string when the file is acceptable. The last test lets a second thread append to the file
 * during the read.
 */
#include "platform/files/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}

TEST(RegularFileTest, OnlyRegularFilesAreReadAndOthersAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString regular = writeFile(dir.filePath("session.trs"), "bplist00 and more");
    const QString link = dir.filePath("link.trs");
    ASSERT_TRUE(QFile::link(regular, link));
    const QString fifo = dir.filePath("fifo.trs");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // A link to a regular file counts as regular. The pipe has no writer, so a plain open for
    // reading would block, and /dev/zero never reaches an end; both must be recognised by type
    // before any read.
    const struct {
        QString path;
        const char* reason;  // nullptr: read
    } cases[] = {
        {regular, nullptr},
        {link, nullptr},
        {fifo, "named pipe"},
        {"/dev/zero", "device"},
        {dir.path(), "folder"},
        {dir.filePath("missing.trs"), "does not exist"},
    };
    for (const auto& c : cases) {
        QString reason;
        const std::optional<QByteArray> bytes = RegularFile::read(c.path, 1 << 20, &reason);
        if (!c.reason) {
            ASSERT_TRUE(bytes) << c.path.toStdString() << ": " << reason.toStdString();
            EXPECT_EQ(*bytes, "bplist00 and more");
            EXPECT_TRUE(RegularFile::refusal(c.path).isEmpty());
            continue;
        }
        EXPECT_FALSE(bytes) << c.path.toStdString();
        EXPECT_TRUE(reason.contains(c.reason)) << c.path.toStdString() << ": " << reason.toStdString();
        EXPECT_EQ(RegularFile::refusal(c.path), reason);
    }

    QString reason;
    // The file holds 17 bytes, so a limit of 4 must refuse it rather than return its first part.
    EXPECT_FALSE(RegularFile::read(regular, 4, &reason));
    EXPECT_TRUE(reason.contains("too large")) << reason.toStdString();
}

// A writer keeps appending while the file is read: the read ends, with a part of what was
// written from its start.
TEST(RegularFileTest, AFileGrowingWhileReadGivesWhatItHeldWhenOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("growing.trs");
    QFile out(path);
    // Without a buffer each chunk goes straight to the file, so the counter below keeps step with
    // the file's size.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QByteArray chunk(64 * 1024, '\0');
    // A changing pattern lets the final comparison notice shifted bytes, which a block of zeros
    // would hide.
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 7);
    std::atomic<qint64> written = 0;
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop)
            written += out.write(chunk);
    });
    // Waits for four chunks, 256 KiB, so that the read has a known minimum to return.
    while (written < 4 * chunk.size())
        std::this_thread::yield();

    QString reason;
    // The limit is set far out of reach, so that it cannot be what ends the read.
    const std::optional<QByteArray> bytes = RegularFile::read(path, qint64(1) << 40, &reason);
    const qint64 writtenAfterRead = written;
    stop = true;
    writer.join();
    out.close();

    ASSERT_TRUE(bytes) << reason.toStdString();
    EXPECT_GE(bytes->size(), 4 * chunk.size());
    // The writer adds to the counter only after its write returns, so the file may be one chunk
    // ahead of the number taken here.
    EXPECT_LE(bytes->size(), writtenAfterRead + chunk.size());
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print both large buffers.
    EXPECT_TRUE(in.read(bytes->size()) == *bytes);
}
