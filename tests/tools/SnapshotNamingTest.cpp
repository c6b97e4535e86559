/*
 * Checks the naming and sizing rules for snapshots with tables of inputs, without a viewer or a
 * file. baseName makes the stem from the movie's file name or the user's own name, fileType turns
 * the stored format into an extension, and fileName joins them with a number as the template asks.
 * An unrecognised scale, template or format falls back to a default.
 */
#include "tools/SnapshotNaming.h"

#include <gtest/gtest.h>

using namespace SnapshotNaming;

TEST(SnapshotNamingTest, OutputSizesFollowTheScaleSetting)
{
    // The width counts only for Set Width, where the height follows the window's ratio and is cut
    // to a whole number: 256 x 600 / 1000 = 153.6 gives 153.
    const struct {
        const char* scale;
        qint64 width;
        QSize expected;
    } cases[] = {
        {"Same As Window", 0, {1000, 600}},
        {"Half Window Size", 0, {500, 300}},
        {"Quarter Window Size", 0, {250, 150}},
        {"Set Width (maintains window ratio)", 256, {256, 153}},
        {"Set Width (maintains window ratio)", 2048, {2048, 1228}},
        {"something older", 0, {1000, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outputSize({1000, 600}, c.scale, c.width), c.expected) << c.scale << " " << c.width;
}

TEST(SnapshotNamingTest, NamesFollowTheTemplateWithAtLeastFourDigits)
{
    // Spaces become underscores, and numbers are padded to four digits but not cut: 7 gives 0007
    // and 12345 stays. An unknown template puts the snapshot number first, so number 3 at frame 42
    // gives 0003.
    const struct {
        const char* file;
        const char* source;
        const char* format;
        qint64 frame;
        qint64 number;
        const char* type;
        const char* expected;
    } cases[] = {
        {"Shot 12 take 3.mov", "Same As Source", "filename.frameNumber.ext", 7, 1, "JPEG", "Shot_12_take_3.0007.jpg"},
        {"A001_C002.mov", "Same As Source", "filename.frameNumber.ext", 42, 1, "JPEG", "A001_C002.0042.jpg"},
        {"A001_C002.mov", "Same As Source", "filename.snapshotNumber.ext", 42, 1, "PNG", "A001_C002.0001.png"},
        {"A001_C002.mov", "Same As Source", "older template", 42, 3, "TIFF", "0003.A001_C002.tif"},
        {"A001_C002.mov", "Same As Source", "filename.frameNumber.ext", 12345, 1, "JPEG", "A001_C002.12345.jpg"},
        {"any.mov", "User Defined", "filename.frameNumber.ext", 2, 1, "JPEG", "my_shot.0002.jpg"},
        {"noextension", "Same As Source", "filename.frameNumber.ext", 1, 1, "BMP", "noextension.0001.jpg"},
    };
    for (const auto& c : cases) {
        const QString base = baseName(c.file, c.source, "my shot");
        EXPECT_EQ(fileName(base, c.format, c.frame, c.number, fileType(c.type).extension), c.expected) << c.file;
    }
    // A compare's name: A's base, "_vs_", B's file name without its extension.
    EXPECT_EQ(fileName(compareBaseName(baseName("sh010 v002.mov", "Same As Source", ""), "sh010 v003.mov"),
                       "filename.frameNumber.ext", 12, 1, "jpg"),
              "sh010_v002_vs_sh010_v003.0012.jpg");
    EXPECT_EQ(compareBaseName("my_shot", "noextension"), "my_shot_vs_noextension");
    EXPECT_EQ(fileType("TIFF").writerFormat, "TIFF");
    EXPECT_EQ(fileType("unknown").writerFormat, "JPEG") << "an unknown stored format writes JPEG";
    EXPECT_FALSE(countsSnapshots("filename.frameNumber.ext"));
    EXPECT_TRUE(countsSnapshots("filename.snapshotNumber.ext"));
}
