/*
 * Generates a short run of numbered stills with one file missing and asks trtool about it through
 * single files of the run. The first test checks the description that probe prints as JSON, the
 * second that frame counts from the start of the sequence, whichever file is named. Skipped
 * without the trtool program.
 */
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// trtool on a numbered-still sequence: probe describes it, frame reads any frame from any file.
class SequenceCommandsTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";
        QDir().mkpath(path("plates"));
        // Eight files from 997 on give 997 to 1004, so the unpadded numbers grow from three digits
        // to four within the sequence. Removing 1001 afterwards leaves seven files and one gap.
        ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=24", "-frames:v", "8",
                                               "-start_number", "997", path("plates") + "/bg.%d.png"}));
        ASSERT_TRUE(QFile::remove(path("plates/bg.1001.png")));
    }
    QByteArray run(const QStringList& arguments, int* exitCode)
    {
        const TrtoolRun::Result result = TrtoolRun::run(arguments, TrtoolRun::environmentWithSettingsIn(path("config")));
        *exitCode = result.exitCode;
        return result.output;
    }
};

TEST_F(SequenceCommandsTest, ProbePrintsThePatternRangeAndGaps)
{
    int exitCode = -1;
    // The file named lies in the middle, right after the gap, so the range has to be gathered in
    // both directions and across the hole.
    const QJsonObject json = QJsonDocument::fromJson(run({"probe", path("plates/bg.1002.png")}, &exitCode)).object();
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(json["filenameString"].toString(), "bg.[997-1004].png");
    // The duration spans the whole range, gap included: 1004 - 997 + 1 = 8, not the seven files
    // present.
    EXPECT_EQ(json["mMovieDurationFrames"].toInt(), 8);
    const QJsonObject sequence = json["sequence"].toObject();
    EXPECT_EQ(sequence["pattern"].toString(), "bg.[997-1004].png");
    EXPECT_EQ(sequence["firstFrame"].toInt(), 997);
    EXPECT_EQ(sequence["lastFrame"].toInt(), 1004);
    EXPECT_EQ(sequence["missingFrames"].toInt(), 1);
    // A gap is a pair of first and last missing number; a single lost frame gives the same number
    // twice.
    EXPECT_EQ(sequence["gaps"].toArray(), (QJsonArray {QJsonArray {1001, 1001}}));
}

TEST_F(SequenceCommandsTest, FrameReadsTheSequencesFrameFromAnyOfItsFiles)
{
    int exitCode = -1;
    run({"frame", path("plates/bg.1004.png"), "3", path("third.png")}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    // Frame 3 is the third number of the range, 997 + 2 = 999, not counted from the file named.
    // Both images are converted to one format first, as QImage's comparison also takes the format
    // into account.
    EXPECT_EQ(QImage(path("third.png")).convertToFormat(QImage::Format_RGB32),
              QImage(path("plates/bg.999.png")).convertToFormat(QImage::Format_RGB32));
    // The range holds eight frames, so 9 is the first number beyond it.
    run({"frame", path("plates/bg.997.png"), "9", path("ninth.png")}, &exitCode);
    EXPECT_NE(exitCode, 0) << "past the last frame";
}
