/*
 * Checks how paths are classified by extension, and how a stored reference finds its file again. A
 * reference is made while the file exists, then resolved after the file has been renamed, moved or
 * never existed; a failed resolve yields no value.
 */
#include "platform/files/FileTypes.h"
#include "platform/files/LocationReference.h"
#include "support/TestEnvironment.h"

#include <QFile>

using namespace FileTypes;

TEST(FileTypesTest, ExtensionsClassifyIntoTypeClasses)
{
    // The flags are compared as a whole, so a still that also came out as AudiovisualContent would
    // fail. Unknown and absent extensions give the empty set.
    const struct {
        const char* path;
        Classes expected;
    } cases[] = {
        {"/a/clip.mov", Movie | AudiovisualContent},
        {"/a/clip.MP4", Movie | AudiovisualContent},
        {"/a/clip.mxf", Movie | AudiovisualContent},
        {"/a/clip.mkv", Movie | AudiovisualContent},
        {"/a/broadcast.ts", Movie | AudiovisualContent},
        {"/a/00001.MTS", Movie | AudiovisualContent},
        {"/a/00001.m2ts", Movie | AudiovisualContent},
        {"/a/dialogue.wav", Audio | AudiovisualContent},
        {"/a/still.png", Image},
        {"/a/plate.0001.dpx", Image},
        {"/a/plate.exr", Image},
        {"/a/script.pdf", Pdf},
        {"/a/session.trs", {}},
        {"/a/notes.txt", {}},
        {"/a/noextension", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify(c.path), c.expected) << c.path;
}

class LocationReferenceTest : public TestEnvironment {};

TEST_F(LocationReferenceTest, ResolvesByPathThenByIdentityInTheSameFolder)
{
    const QString file = makeFile("media/a.mov", 3);
    const QByteArray reference = LocationReference::make(file);
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(LocationReference::resolve(reference), file);

    // The remembered path is now dead, so the file must be recognised under its new name among its
    // neighbours.
    ASSERT_TRUE(QFile::rename(file, path("media/b.mov")));
    EXPECT_EQ(LocationReference::resolve(reference), path("media/b.mov"));

    // Creates the target folder, which a rename would not do.
    makeFile("elsewhere/x");
    ASSERT_TRUE(QFile::rename(path("media/b.mov"), path("elsewhere/b.mov")));
    EXPECT_FALSE(LocationReference::resolve(reference).has_value());
}

TEST_F(LocationReferenceTest, GarbageAndMissingFilesDoNotResolve)
{
    EXPECT_TRUE(LocationReference::make(path("nothing.mov")).isEmpty());
    EXPECT_FALSE(LocationReference::resolve(QByteArray()).has_value());
    // The length is explicit because the literal alone would end at its leading zero byte and
    // repeat the empty case above.
    EXPECT_FALSE(LocationReference::resolve(QByteArray("\x00\x01garbage", 9)).has_value());
    // The file exists, so only the lost tail can make resolving fail.
    QByteArray truncated = LocationReference::make(makeFile("c.mov"));
    truncated.chop(5);
    EXPECT_FALSE(LocationReference::resolve(truncated).has_value());
}
