/*
 * Has trtool write single frames of a stored session and checks chosen pixels for grade, stroke,
 * mask and colour management. The fixture saves a session with one brightened movie that carries a
 * yellow stroke on some frames; still asks for a frame of it and run passes free arguments. trtool
 * runs as a process of its own, so it sees only the session file, the settings folder and the OCIO
 * variable, and a change to the test's objects counts only after the session is written again.
 * Skipped without the trtool program.
 */
#include "support/ColourTestConfiguration.h"
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"

#include "model/DrawingDictionary.h"
#include "platform/settings/DefaultsStore.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

// trtool still, as a pipeline pulls annotated, graded frames of a session:
// numbered 96 x 54 frames, black around white digits.
class StillCommandTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";
        movie = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        // Lifts the black around the digits, so that a corner pixel tells a graded frame from an
        // ungraded one.
        movie->setBrightness(0.3);
        movie->setCIFilters();
        // A yellow stroke across the middle row on frames 10 to 20.
        const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(10, 11, 24.0f);
        Stroke stroke;
        // The stroke lies on row 27 of 54 from x 10 to 86, which is why the tests look for yellow
        // at x 20 and for background in the corner.
        stroke.points = {{10, 27}, {86, 27}};
        stroke.colour = Qt::yellow;
        stroke.width = 4;
        bookmark->setDrawings(DrawingDictionary::ofStroke(stroke));
        movie->mutableBookmarkStore() << bookmark;
        auto playlist = Playlist::create();
        playlist->setName("Reel 1");
        playlist->mutableMovieList() << movie;
        QString error;
        ASSERT_TRUE(SessionFile::writeSession(path("review.trs"), {playlist}, &error)) << error.toStdString();
    }

    int run(const QStringList& args)
    {
        QProcessEnvironment environment = TrtoolRun::environmentWithSettingsIn(path("config"));
        // With ocio empty the variable is removed, so that a configuration set on the machine
        // running the tests cannot change the colours.
        if (ocio.isEmpty())
            environment.remove("OCIO");
        else
            environment.insert("OCIO", ocio);
        const TrtoolRun::Result result = TrtoolRun::run(QStringList {"still", path("review.trs")} + args, environment);
        errors = result.errors;
        return result.exitCode;
    }
    // Asks for a frame of the session's only item and writes it to out.png; the extra options
    // follow the fixed ones. As the file is reused, a picture has to be loaded before the next
    // call.
    int still(qint64 frame, const QStringList& more = {})
    {
        return run(QStringList {"--playlist", "Reel 1", "--item", "1", "--frame", QString::number(frame), "-o",
                                path("out.png")}
                   + more);
    }

    MoviePtr movie;
    QString errors;
    // The colour configuration trtool finds in its environment.
    QString ocio;
};

TEST_F(StillCommandTest, TheFrameWithItsGradeItsStrokesAndTheMask)
{
    // Frame 15 lies within the bookmark's 10 to 20, so grade and stroke are both in the picture.
    ASSERT_EQ(still(15), 0) << errors.toStdString();
    const QImage graded(path("out.png"));
    ASSERT_EQ(graded.size(), QSize(96, 54));
    EXPECT_EQ(graded.pixel(20, 27), qRgb(255, 255, 0)) << "the stroke, not graded";
    EXPECT_GT(qRed(graded.pixel(2, 2)), 100) << "black lifted by the brightness";

    // Twice the width doubles the height to 108 and moves the sampled points along: (2, 2) becomes
    // (4, 4) and (20, 27) becomes (40, 54).
    ASSERT_EQ(still(15, {"--ungraded", "--width", "192"}), 0) << errors.toStdString();
    const QImage ungraded(path("out.png"));
    EXPECT_EQ(ungraded.size(), QSize(192, 108));
    EXPECT_LT(qRed(ungraded.pixel(4, 4)), 10);
    EXPECT_EQ(ungraded.pixel(40, 54), qRgb(255, 255, 0));

    ASSERT_EQ(still(50), 0) << errors.toStdString();
    EXPECT_NE(QImage(path("out.png")).pixel(20, 27), qRgb(255, 255, 0)) << "no bookmark on frame 50";

    // The mask as the user's settings show it: 96 / 2.35 = 40 rows unmasked, 7 masked above and below.
    QDir().mkpath(path("config/Tellreel"));
    // The file lies in the folder that run hands to trtool as its place for settings, so the
    // process started next finds the mask there.
    QSettings settings(path("config/Tellreel/Tellreel.conf"), QSettings::IniFormat);
    settings.setValue("showMask", true);
    settings.setValue("movieMaskOpacity", 1.0);
    // QSettings may hold changes back, so they are written out before the other process reads the
    // file.
    settings.sync();
    ASSERT_EQ(still(50), 0) << errors.toStdString();
    const QImage masked(path("out.png"));
    // Rows 0 to 6 and 47 to 53 are masked, so rows 2 and 51 are black and row 27 is not. The
    // brightness alone would have left these corners lifted, so the black comes from the mask.
    EXPECT_EQ(masked.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(masked.pixel(2, 51), qRgb(0, 0, 0));
    EXPECT_GT(qRed(masked.pixel(2, 27)), 100);
}

TEST_F(StillCommandTest, WrongNamesAndNumbersAreReportedAndWriteNothing)
{
    // Status 1 is for requests that are well formed but do not fit the session: a playlist, item
    // or frame it does not have.
    EXPECT_EQ(run({"--playlist", "Reel 2", "--item", "1", "--frame", "1", "-o", path("out.png")}), 1);
    EXPECT_TRUE(errors.contains("no playlist named \"Reel 2\"")) << errors.toStdString();
    EXPECT_EQ(run({"--playlist", "Reel 1", "--item", "2", "--frame", "1", "-o", path("out.png")}), 1);
    EXPECT_TRUE(errors.contains("has 1 items, not 2")) << errors.toStdString();
    EXPECT_EQ(still(101), 1);
    EXPECT_TRUE(errors.contains("frame 101 is outside 1..100")) << errors.toStdString();
    // Item 0 and a missing --item are wrong as arguments, whatever the session holds, and give 2.
    EXPECT_EQ(run({"--playlist", "Reel 1", "--item", "0", "--frame", "1", "-o", path("out.png")}), 2);
    EXPECT_EQ(run({"--playlist", "Reel 1", "--frame", "1", "-o", path("out.png")}), 2);
    // Looks back on all the runs above: not one of them may have left a picture.
    EXPECT_FALSE(QFileInfo::exists(path("out.png")));
    // The request itself is good and fails only at writing, as the missing folder is not created.
    EXPECT_EQ(run({"--playlist", "Reel 1", "--item", "1", "--frame", "1", "-o", path("no/such/folder/out.png")}), 1);
    EXPECT_TRUE(errors.contains("cannot write " + path("no/such/folder/out.png"))) << errors.toStdString();
}

TEST_F(StillCommandTest, ColourManagedThroughTheConfigurationOfTheEnvironment)
{
    ocio = ColourTestConfiguration::write(path("colour"));
    // Loads out.png anew at each call, so it always describes the latest run that wrote a picture.
    const auto cornerRed = [this] { return qRed(QImage(path("out.png")).pixel(2, 2)); };
    ASSERT_EQ(still(15, {"--ungraded", "--unmanaged"}), 0) << errors.toStdString();
    // The corner's value with neither grade nor management is the reference that the later
    // expectations are computed from.
    const int encoded = cornerRed();
    ASSERT_LT(encoded, 10);

    // The generated movie is "linear" by the default role: the log view encodes it.
    ASSERT_EQ(still(15, {"--ungraded"}), 0) << errors.toStdString();
    EXPECT_NEAR(cornerRed(), 0, 1) << "0 and below encode as log's floor";
    EXPECT_EQ(QImage(path("out.png")).pixel(20, 27), qRgb(255, 255, 0)) << "the stroke is not colour-managed";

    // The Raw view adds no encoding, so the result shows the input space alone. Read as linear,
    // the corner keeps its value; read as log, it becomes logToLinear of the same value, taken as
    // a fraction of 255.
    const struct {
        QStringList options;
        double linear;
    } cases[] = {
        {{"--input-space", "log"}, ColourTestConfiguration::logToLinear(encoded / 255.0f)},
        {{"--input-space", "linear"}, encoded / 255.0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(still(15, QStringList {"--ungraded", "--view", "Raw"} + c.options), 0) << errors.toStdString();
        EXPECT_NEAR(cornerRed(), c.linear * 255, 1.5) << c.options.join(' ').toStdString();
    }

    // The item's own space from the session, through the log view: log in, log out.
    movie->setColourSpace("log");
    QString error;
    auto playlist = Playlist::create();
    playlist->setName("Reel 1");
    playlist->mutableMovieList() << movie;
    ASSERT_TRUE(SessionFile::writeSession(path("review.trs"), {playlist}, &error)) << error.toStdString();
    ASSERT_EQ(still(15, {"--ungraded"}), 0) << errors.toStdString();
    EXPECT_NEAR(cornerRed(), encoded, 1);
}

TEST_F(StillCommandTest, ColourNamesAndConfigurationsThatDoNotWorkAreReported)
{
    // The first column picks the configuration: "good" and "broken" name files made below,
    // anything else leaves trtool without one. Where a name is unknown, the expected message also
    // lists the views or displays there are.
    const struct {
        const char* configuration;
        QStringList options;
        const char* message;
    } cases[] = {
        {"", {"--view", "Raw"}, "there is no colour configuration"},
        {"good", {"--view", "Nope"}, "has no view \"Nope\" (it has Film, Raw)"},
        {"good", {"--display", "Cinema"}, "has no display \"Cinema\" (it has Monitor)"},
        {"good", {"--input-space", "nowhere"}, "has no colour space \"nowhere\""},
        {"good", {"--look", "Cold"}, "has no look \"Cold\""},
        {"broken", {}, "broken.ocio"},
    };
    const QString good = ColourTestConfiguration::write(path("colour"));
    QFile broken(path("broken.ocio"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The list opened after roles is never closed, so the file cannot be parsed as YAML; the error
    // has to name the file.
    broken.write("ocio_profile_version: 2\nroles: [\n");
    broken.close();
    for (const auto& c : cases) {
        ocio = QString(c.configuration) == "good" ? good : QString(c.configuration) == "broken" ? broken.fileName() : "";
        // Removing the picture before each run makes the check below speak for that case alone.
        QFile::remove(path("out.png"));
        EXPECT_EQ(still(15, c.options), 1) << c.message;
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.png"))) << c.message;
    }
    ocio = good;
    // The configuration works and has this view, so the refusal comes from the two options
    // contradicting each other, which counts as wrong usage.
    EXPECT_EQ(still(15, {"--unmanaged", "--view", "Raw"}), 2);
}
