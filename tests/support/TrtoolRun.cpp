/*
 * Finds trtool relative to the test binary, runs it to its end as a child process and hands back
 * its exit code, raw output and decoded errors.
 */
#include "TrtoolRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace TrtoolRun {

QString program()
{
    const QString trtool = QCoreApplication::applicationDirPath() + "/../src/trtool";
    return QFileInfo(trtool).isExecutable() ? trtool : QString();
}

QProcessEnvironment environmentWithSettingsIn(const QString& configFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configFolder);
    return environment;
}

Result run(const QStringList& arguments, const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function must return a Result.
    EXPECT_TRUE(process.waitForFinished(timeoutMs)) << "trtool " << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

}
