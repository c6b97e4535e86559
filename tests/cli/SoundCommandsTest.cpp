/*
 * Runs trtool's wav and remux commands on generated movies and recognises the resulting sound by
 * its pitch. The wav test goes through the choices between the movie's own sound, a linked file
 * and none; the remux test checks that new sound leaves frames and timecode as they were. Failing
 * runs are also checked for leaving no output file. Skipped without the trtool program.
 */
#include "support/GeneratedMedia.h"
#include "support/GeneratedSound.h"
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"

#include <QFileInfo>

// trtool wav and remux, as a pipeline replaces a movie's sound without the viewer.
class SoundCommandsTest : public TestEnvironment {
protected:
    using Kind = GeneratedMedia::Kind;
    // The status starts at -1, a value no case expects, so a result that was never filled in
    // cannot pass for a success.
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };

    void SetUp() override
    {
        TestEnvironment::SetUp();
        if (TrtoolRun::program().isEmpty())
            GTEST_SKIP() << "trtool is not built next to the tests";
    }
    Run run(const QStringList& args)
    {
        const TrtoolRun::Result result = TrtoolRun::run(args, TrtoolRun::environmentWithSettingsIn(path("config")), 120000);
        return {result.exitCode, QString::fromUtf8(result.output), result.errors};
    }
};

TEST_F(SoundCommandsTest, WavWritesTheOwnTheLinkedOrNoSound)
{
    const QString movie = GeneratedMedia::path(Kind::WithAudio);
    // The frequency says whose sound was written: 440 is the movie's own tone, 1000 the linked
    // one. A linked file wins over the movie's own sound, with or without --no-own-audio.
    struct Case {
        const char* name;
        QStringList options;
        int status;
        double frequency;
        const char* error;
    };
    for (const Case& c : {Case {"own", {}, 0, 440, ""},
                          Case {"linked", {"--audio", GeneratedSound::shortTone()}, 0, 1000, ""},
                          Case {"linked without own", {"--audio", GeneratedSound::shortTone(), "--no-own-audio"}, 0, 1000, ""},
                          Case {"none", {"--no-own-audio"}, 1, 0, "has no sound"},
                          Case {"unreadable link", {"--audio", path("gone.wav")}, 1, 0, "cannot open"}}) {
        // Each case has its own output name, so a file left by an earlier case cannot satisfy or
        // spoil the check for existence.
        const QString out = path(QStringLiteral("%1.wav").arg(c.name));
        const Run result = run(QStringList {"wav", movie} + c.options + QStringList {"-o", out});
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.error)) << c.name << ": " << result.err.toStdString();
        // A refused case must leave no file behind, and there is then no sound to decode.
        if (c.status != 0) {
            EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
            continue;
        }
        const std::vector<float> sound = GeneratedSound::decoded(out, 48000);
        // Two seconds at 48000 samples each make 96000, for the linked tone too: the movie sets
        // the length.
        EXPECT_EQ(sound.size(), 96000u) << c.name << ": the movie's two seconds";
        // The tolerance of 15 is small against the 560 between the two tones, so one cannot be
        // taken for the other.
        EXPECT_NEAR(GeneratedSound::frequency(sound, 48000, 24000, 48000), c.frequency, 15) << c.name;
    }
}

TEST_F(SoundCommandsTest, RemuxKeepsFramesAndTimecodeAndRefusesWhatItCannotWrite)
{
    // Two kinds of timecode and two containers give four remuxes, each compared with its own
    // source.
    for (const Kind kind : {Kind::Timecode25, Kind::TimecodeDropFrame}) {
        const QString movie = GeneratedMedia::path(kind);
        for (const char* extension : {"mov", "mp4"}) {
            const QString out = path(QStringLiteral("%1 (New Audio).%2").arg(QFileInfo(movie).baseName(), extension));
            const Run result = run({"remux", movie, "--audio", GeneratedSound::shortTone(), "-o", out});
            ASSERT_EQ(result.status, 0) << result.err.toStdString();
            // Equal hashes for the frames show that replacing the sound did not alter the picture.
            EXPECT_EQ(GeneratedMedia::frameHashes(out), GeneratedMedia::frameHashes(movie)) << out.toStdString();
            const Run source = run({"timecode", movie});
            const Run written = run({"timecode", out});
            EXPECT_EQ(source.status, 0);
            // Comparing the printed timecode of both files avoids fixing a start value here and
            // covers the drop-frame notation as well.
            EXPECT_EQ(written.out, source.out) << out.toStdString() << ": " << written.err.toStdString();
            EXPECT_NEAR(GeneratedSound::frequency(GeneratedSound::decoded(out, 48000), 48000, 4800, 19200), 1000, 15);
        }
    }
    const QString movie = GeneratedMedia::path(Kind::WithAudio);
    // A missing --audio is wrong usage and gives 2, whereas an output type that cannot be written
    // gives 1 and a message naming the two that can.
    EXPECT_EQ(run({"remux", movie, "-o", path("no-audio.mov")}).status, 2);
    const Run refused = run({"remux", movie, "--audio", GeneratedSound::shortTone(), "-o", path("out.avi")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(".mov or .mp4")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.avi")));
}
