/*
 * Starts the trtool program with a table of argument lists and compares its exit status and both
 * output streams with what each row expects. It then checks the version line and walks the command
 * list in the help text. The fixture's run() gives each process settings from a folder of the
 * test's own and hands the result back as strings.
 */
#include "platform/Version.h"
#include "support/TestEnvironment.h"
#include "support/TrtoolRun.h"


// trtool follows the conventions of command-line tools: help on standard output
// with status 0, usage errors on standard error with 2, failures with 1.
class TrtoolUsageTest : public TestEnvironment {
protected:
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList& args)
    {
        const TrtoolRun::Result result = TrtoolRun::run(args, TrtoolRun::environmentWithSettingsIn(path("config")));
        return {result.exitCode, QString::fromUtf8(result.output), result.errors};
    }
};

TEST_F(TrtoolUsageTest, HelpVersionUsageErrorsAndFailuresEachHaveTheirStreamAndStatus)
{
    if (TrtoolRun::program().isEmpty())
        GTEST_SKIP() << "trtool is not built next to the tests";
    const struct {
        QStringList args;
        int status;
        const char* out;  // what standard output holds
        const char* err;  // what standard error holds
    } cases[] = {
        {{"--help"}, 0, "commands:", ""},
        {{"-h"}, 0, "commands:", ""},
        {{"help"}, 0, "commands:", ""},
        {{"frame", "--help"}, 0, "usage: trtool frame FILE N OUT.png\n\nwrite frame N", ""},
        {{}, 2, "", "usage: trtool COMMAND"},
        {{"bogus"}, 2, "", "unknown command \"bogus\""},
        {{"frame"}, 2, "", "usage: trtool frame"},
        {{"frame", path("none.mov"), "1", path("x.png")}, 1, "", "cannot open"},
    };
    for (const auto& c : cases) {
        const Run result = run(c.args);
        const QString what = c.args.join(' ');
        EXPECT_EQ(result.status, c.status) << what.toStdString();
        // Only a fragment is looked for in each stream; that the other stream stays empty is
        // checked by the branch on the status.
        EXPECT_TRUE(result.out.contains(c.out)) << what.toStdString() << ": " << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << what.toStdString() << ": " << result.err.toStdString();
        if (c.status == 0)
            EXPECT_TRUE(result.err.isEmpty()) << what.toStdString();
        else
            EXPECT_TRUE(result.out.isEmpty()) << what.toStdString();
    }

    const Run version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QString("trtool %1\n").arg(Version::text));

    // Every command in the usage text has a line saying what it does.
    const QStringList lines = run({"--help"}).out.split('\n');
    // indexOf gives -1 when no line is exactly "commands:", which the + 1 turns into 0 and the
    // assertion below rejects.
    const qsizetype first = lines.indexOf("commands:") + 1;
    ASSERT_GT(first, 0);
    int commands = 0;
    // A command takes two lines, its name at i and its description at i + 1, and an empty line
    // ends the list.
    for (qsizetype i = first; i < lines.size() && !lines.at(i).isEmpty(); i += 2) {
        EXPECT_TRUE(lines.at(i).startsWith("  ")) << lines.at(i).toStdString();
        // Stops before lines.at(i + 1) reads past the end.
        ASSERT_LT(i + 1, lines.size());
        EXPECT_TRUE(lines.at(i + 1).startsWith("      ") && lines.at(i + 1).trimmed().size() > 10)
            << lines.at(i).toStdString() << " has no description";
        ++commands;
    }
    // The loop checks just the lines it reaches, so without a lower bound a list cut short would
    // pass.
    EXPECT_GE(commands, 8);
}
