/*
 * Checks how file names that differ only in a frame number are gathered into sequences. Most cases
 * work on plain lists of names and need no disk: a list is grouped as a whole, or one member is
 * used to look up its sequence. The folder test at the end runs the same lookup against real
 * directory entries, where the kind of entry matters too.
 */
#include "platform/files/FrameSequence.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {
// A group as one line: "pattern pad N" for a sequence, the name for a single file.
QStringList describeGroups(const QStringList& names)
{
    QStringList lines;
    // Groups keep the order in which they are returned, so the comparisons below also fix that
    // order: a sequence stands where its first member stood in the input.
    for (const FrameSequences::Group& g : FrameSequences::group(names)) {
        if (g.sequence)
            lines << QStringLiteral("%1 pad %2").arg(g.sequence->patternName()).arg(g.sequence->padding);
        else
            lines << g.single;
    }
    return lines;
}

// Both ends are included. The padding is a minimum width: rightJustified does not cut longer
// numbers, so 1000 with padding 3 stays 1000.
QStringList numbered(const QString& prefix, qint64 from, qint64 to, int padding, const QString& suffix)
{
    QStringList names;
    for (qint64 n = from; n <= to; ++n)
        names << prefix + QString::number(n).rightJustified(padding, '0') + suffix;
    return names;
}
}

TEST(FrameSequenceTest, NamesGroupIntoSequencesAndSingles)
{
    // The padding is the narrowest width in use, and numbers may outgrow it: 998 to 1001 has pad
    // 3, 9998 to 10000 pad 4. A name such as a.1000.exr fits both pad 3 and pad 4; beside a.999
    // and a.0999 it joins the zero-padded one, and a.999 stays single. A hyphen is a minus sign
    // after a dot but a separator after a letter. A sequence needs at least two files, and numbers
    // longer than 9 digits do not count as frames.
    const struct {
        const char* what;
        QStringList names;
        QStringList expected;
    } cases[] = {
        {"padded", {"shot.1001.exr", "shot.1002.exr", "shot.1003.exr"}, {"shot.[1001-1003].exr pad 4"}},
        {"unpadded across 999/1000", {"a.998.png", "a.999.png", "a.1000.png", "a.1001.png"}, {"a.[998-1001].png pad 3"}},
        {"padded across 0999/1000", {"a.0998.dpx", "a.0999.dpx", "a.1000.dpx"}, {"a.[0998-1000].dpx pad 4"}},
        {"range ending at 0999 continues", numbered("p.", 1, 999, 4, ".exr") + QStringList {"p.1000.exr"},
         {"p.[0001-1000].exr pad 4"}},
        {"across 9999/10000", {"a.9998.exr", "a.9999.exr", "a.10000.exr"}, {"a.[9998-10000].exr pad 4"}},
        {"padded 5 across 09999/10000", {"a.09998.exr", "a.09999.exr", "a.10000.exr"}, {"a.[09998-10000].exr pad 5"}},
        {"unpadded from 1", {"f1.png", "f2.png", "f10.png"}, {"f[1-10].png pad 1"}},
        {"underscore", {"shot_0001.tif", "shot_0002.tif"}, {"shot_[0001-0002].tif pad 4"}},
        {"no separator", {"name1001.dpx", "name1002.dpx"}, {"name[1001-1002].dpx pad 4"}},
        {"negative frames", {"s.-0002.exr", "s.-0001.exr", "s.0000.exr", "s.0001.exr"}, {"s.[-0002-0001].exr pad 4"}},
        {"hyphen after a letter separates", {"shot-0001.exr", "shot-0002.exr"}, {"shot-[0001-0002].exr pad 4"}},
        {"gaps", {"g.0141.png", "g.0143.png", "g.0150.png"}, {"g.[0141-0150].png pad 4"}},
        {"a lone numbered file is a still", {"shot.1001.exr", "other.jpg"}, {"shot.1001.exr", "other.jpg"}},
        {"mixed extensions", {"a.0001.exr", "a.0002.dpx", "a.0003.exr"}, {"a.[0001-0003].exr pad 4", "a.0002.dpx"}},
        {"two sequences in one folder", {"a.0001.exr", "b.0001.exr", "a.0002.exr", "b.0002.exr"},
         {"a.[0001-0002].exr pad 4", "b.[0001-0002].exr pad 4"}},
        {"movies never form sequences", {"take.0001.mov", "take.0002.mov", "take_3.mp4", "take_4.mp4"},
         {"take.0001.mov", "take.0002.mov", "take_3.mp4", "take_4.mp4"}},
        {"padded and unpadded of the same name", {"a.999.exr", "a.0999.exr", "a.1000.exr"},
         {"a.999.exr", "a.[0999-1000].exr pad 4"}},
        {"more than 9 digits is no frame number", {"IMG_2024010112.jpg", "IMG_2024010113.jpg"},
         {"IMG_2024010112.jpg", "IMG_2024010113.jpg"}},
        {"9 digits", {"a.100000000.exr", "a.100000001.exr"}, {"a.[100000000-100000001].exr pad 9"}},
        {"no number before the extension", {"plate.exr", "plate_v2a.exr", "notes.txt"},
         {"plate.exr", "plate_v2a.exr", "notes.txt"}},
        {"name that is only a number", {"0001.png", "0002.png"}, {"[0001-0002].png pad 4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeGroups(c.names), c.expected) << c.what;
}

TEST(FrameSequenceTest, GapsAreRecordedAndCountedInTheLength)
{
    // Ten names, 141 to 150, less three leaves seven files with holes at 145 and 147 to 148.
    QStringList names = numbered("g.", 141, 150, 4, ".png");
    names.removeAll("g.0145.png");
    names.removeAll("g.0147.png");
    names.removeAll("g.0148.png");
    const auto sequence = FrameSequences::sequenceOf("g.0150.png", names, "/f");
    ASSERT_TRUE(sequence);
    // The length spans first to last, 150 - 141 + 1 = 10, holes included; only filePaths() leaves
    // them out.
    EXPECT_EQ(sequence->length(), 10);
    EXPECT_EQ(sequence->missingCount(), 3);
    // Neighbouring missing frames merge into one range, and the numbers are written without
    // padding.
    EXPECT_EQ(sequence->gapsText(), "145, 147-148");
    EXPECT_FALSE(sequence->contains(145));
    // A path is built from the pattern even for a frame that is missing, so a caller must ask
    // contains() to know whether the frame is there.
    EXPECT_EQ(sequence->filePath(145), "/f/g.0145.png");
    EXPECT_EQ(sequence->firstFilePath(), "/f/g.0141.png");
    EXPECT_EQ(sequence->filePaths().size(), 7);
}

TEST(FrameSequenceTest, AnyMemberFindsItsSequenceAndOthersNone)
{
    const QStringList names = {"a.998.png", "a.999.png", "a.1000.png", "b.0001.png", "c.mov"};
    EXPECT_EQ(FrameSequences::sequenceOf("a.1000.png", names)->patternName(), "a.[998-1000].png");
    EXPECT_EQ(FrameSequences::sequenceOf("a.998.png", names)->first(), 998);
    EXPECT_FALSE(FrameSequences::sequenceOf("b.0001.png", names));
    EXPECT_FALSE(FrameSequences::sequenceOf("c.mov", names));
    // The name would continue the sequence 998 to 1000, but the lookup starts only from names in
    // the list.
    EXPECT_FALSE(FrameSequences::sequenceOf("a.1001.png", names)) << "a name that is not there";
}

class FrameSequenceFolderTest : public TestEnvironment {};

TEST_F(FrameSequenceFolderTest, FindReadsTheFolderAndSkipsWhatIsNoRegularFile)
{
    for (const QString& name : {"s.0001.exr", "s.0002.exr", "s.0004.exr"})
        makeFile("plates/" + name, 4);
    // The directory's name fits the pattern as frame 5. Were it counted, last() would be 5 instead
    // of 4.
    QDir(path("plates")).mkdir("s.0005.exr");
    const auto sequence = FrameSequences::find(path("plates/s.0002.exr"));
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->folder, QDir(path("plates")).absolutePath());
    EXPECT_EQ(sequence->first(), 1);
    EXPECT_EQ(sequence->last(), 4) << "a folder named like a frame is not one";
    EXPECT_EQ(sequence->gapsText(), "3");
    // Fits the pattern too, but no such file is on disk.
    EXPECT_FALSE(FrameSequences::find(path("plates/s.0009.exr")));
}
