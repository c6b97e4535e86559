/*
 * Checks an index that maps bare file names to full paths, built by walking a folder tree. Each
 * test lays out a small tree in a temporary folder, builds the index once from its root and then
 * looks names up. The tree must be finished before the build, since the tests query the index as
 * it was built.
 */
#include "platform/files/NameIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class NameIndexTest : public ::testing::Test {
protected:
    // Creates an empty file along with its parent folders. The check inside is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QString make(const QString& relative)
    {
        const QString full = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return full;
    }
    QString root() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(NameIndexTest, TheFileWalkedLaterWins)
{
    make("one/A.mov");
    make("two/A.mov");
    make("two/deeper/b.mov");
    // The walk lists a folder in the file system's order, as QDir does unsorted.
    const QStringList order = QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    const NameIndex index = NameIndex::build(root());
    EXPECT_EQ(index.find("A.mov"), m_dir.filePath(order.last() + "/A.mov"));
    EXPECT_EQ(index.find("b.mov"), m_dir.filePath("two/deeper/b.mov"));
    // Three files but two entries, as both A.mov share one name.
    EXPECT_EQ(index.size(), 2);
    EXPECT_TRUE(index.isComplete());
}

TEST_F(NameIndexTest, NamesAreExactAndHiddenOrSpecialEntriesAreLeftOut)
{
    make("A.mov");
    make(".hidden.mov");
    make(".cache/c.mov");
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("pipe.mov")).constData(), 0600), 0);
    const NameIndex index = NameIndex::build(root());
    EXPECT_TRUE(index.find("A.mov"));
    EXPECT_FALSE(index.find("a.mov"));
    EXPECT_FALSE(index.find(".hidden.mov"));
    EXPECT_FALSE(index.find("c.mov"));
    EXPECT_FALSE(index.find("pipe.mov"));
}

TEST_F(NameIndexTest, LinksAreFollowedOnceAndLoopsEnd)
{
    make("media/shot.mov");
    // The link points back at its own parent, so a walk that did not remember visited folders
    // would go down media/loop/loop without end.
    ASSERT_TRUE(QFile::link(m_dir.filePath("media"), m_dir.filePath("media/loop")));
    QTemporaryDir elsewhere;
    QFile(elsewhere.filePath("linked.mov")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(elsewhere.path(), m_dir.filePath("mount")));
    const NameIndex index = NameIndex::build(root());
    EXPECT_EQ(index.find("shot.mov"), m_dir.filePath("media/shot.mov"));
    // The path found runs through the link's name, not through the folder it points to.
    EXPECT_EQ(index.find("linked.mov"), m_dir.filePath("mount/linked.mov"));
}

TEST_F(NameIndexTest, AMissingFolderGivesAnEmptyIndexAndCancellingStops)
{
    EXPECT_EQ(NameIndex::build(m_dir.filePath("gone")).size(), 0);
    EXPECT_EQ(NameIndex::build(QString()).size(), 0);
    make("a/1.mov");
    make("b/2.mov");
    // The callback asks to stop from its first call. Only the incomplete mark is checked, not
    // which names were gathered before the stop.
    const NameIndex stopped = NameIndex::build(root(), [] { return true; });
    EXPECT_FALSE(stopped.isComplete());
}

}
