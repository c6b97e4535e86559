/*
 * Checks how the temporary session file is written, moved aside when damaged, and chosen for
 * resuming. The paths are static, but one object must be kept through a failed move and the next
 * write, because the failure decides where that write goes. The tests put real files in place and
 * then compare names, bytes and modification times on disk.
 */
#include "session/TemporarySession.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TemporarySessionTest : public TestEnvironment {
protected:
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
};

TEST_F(TemporarySessionTest, MovingAsideKeepsTheLastFiveDamagedFiles)
{
    TemporarySession temporary;
    const QString folder = QFileInfo(TemporarySession::path()).absolutePath();
    const QDateTime first(QDate(2026, 12, 1), QTime(9, 0, 0));
    QStringList movedTo;
    // Seven moves one second apart, with five files kept, leave the files of i = 2 to 6. The time
    // stamp in the names makes name order the same as age order.
    for (int i = 0; i < 7; ++i) {
        write(TemporarySession::path(), QByteArray::number(i));
        const TemporarySession::MovedAside aside = temporary.moveAside(TemporarySession::path(), first.addSecs(i));
        ASSERT_TRUE(aside.moved) << aside.reason.toStdString();
        movedTo << aside.path;
    }
    EXPECT_TRUE(QFileInfo(movedTo.first()).fileName().endsWith(".damaged-261201-090000.trs"));
    const QStringList left = QDir(folder).entryList({"*.damaged-*.trs"}, QDir::Files, QDir::Name);
    ASSERT_EQ(left.size(), TemporarySession::damagedFilesKept);
    EXPECT_EQ(QDir(folder).filePath(left.first()), movedTo.at(2)) << "the two oldest are gone";
    EXPECT_FALSE(QFileInfo::exists(TemporarySession::path()));

    // Two in the same second keep both.
    write(TemporarySession::path(), "again");
    // This is the time of the loop's last move, i = 6, so the name made from it is already taken.
    const TemporarySession::MovedAside again = temporary.moveAside(TemporarySession::path(), first.addSecs(6));
    EXPECT_TRUE(again.moved);
    EXPECT_NE(again.path, movedTo.last());
}

TEST_F(TemporarySessionTest, EachWriteKeepsTheOneBeforeAsThePreviousCopy)
{
    TemporarySession temporary;
    const SessionFile::Versions versions {1, 14, 1, 431};
    ASSERT_TRUE(temporary.write({}, std::nullopt, versions).kept);
    EXPECT_FALSE(QFileInfo::exists(TemporarySession::previousCopyPath())) << "nothing was there before";

    QFile current(TemporarySession::path());
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    // The bytes are read now because the next write replaces this file.
    const QByteArray firstWrite = current.readAll();
    current.close();

    // A playlist is added so that the second session differs from the first; equal contents could
    // not show which write the previous copy holds.
    const TemporarySession::Written second = temporary.write({Playlist::create()}, 0, versions);
    ASSERT_TRUE(second.kept);
    EXPECT_EQ(second.path, TemporarySession::path());
    QFile previous(TemporarySession::previousCopyPath());
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), firstWrite);
}

TEST_F(TemporarySessionTest, TheNewestFileIsResumed)
{
    // With no session file on disk there is nothing to resume.
    EXPECT_FALSE(TemporarySession::fileToResume());
    write(TemporarySession::path(), "own");
    EXPECT_EQ(TemporarySession::fileToResume(), TemporarySession::path());

    const QString fallback = TemporarySession::fallbackPaths().first();
    write(fallback, "newer");
    QFile later(fallback);
    ASSERT_TRUE(later.open(QIODevice::ReadWrite));
    // The time is set a minute ahead because two files written in quick succession may get the
    // same time stamp.
    ASSERT_TRUE(later.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    later.close();
    EXPECT_EQ(TemporarySession::fileToResume(), fallback);
}

TEST_F(TemporarySessionTest, ADamagedFileThatCannotBeMovedIsNeverWrittenOver)
{
    TemporarySession temporary;
    // Nothing is there to move, so the move fails as it would on a folder that refuses renames.
    const TemporarySession::MovedAside aside = temporary.moveAside(TemporarySession::path());
    ASSERT_FALSE(aside.moved);
    EXPECT_FALSE(aside.reason.isEmpty());

    // The path is free, yet the same object avoids it after the failed move, uses the first
    // fallback and still reports the session as kept.
    const TemporarySession::Written written = temporary.write({}, std::nullopt, {1, 14, 1, 431});
    ASSERT_TRUE(written.kept);
    EXPECT_EQ(written.path, TemporarySession::fallbackPaths().first());
    EXPECT_EQ(written.primaryFailure, "the damaged session there could not be moved aside");
    EXPECT_FALSE(QFileInfo::exists(TemporarySession::path()));
}
