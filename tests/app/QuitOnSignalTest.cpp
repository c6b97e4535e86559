/*
 * The built application runs here as a child process with private folders, receives a second file
 * while running, and is then ended with SIGTERM. The test first waits until a hand-off is
 * delivered, because a signal sent earlier could arrive before the application is ready to handle
 * it. One environment object serves both the child and the hand-off, so that both look in the same
 * runtime and temporary folders. After the exit, the session file left in the fallback folder is
 * read back and its items are counted.
 */
#include "platform/desktop/SingleInstance.h"
#include "session/SessionFile.h"
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {
// Sets environment variables for the life of the object, as the started application has them.
class ScopedEnvironment {
public:
    // The old values are saved before they are overwritten, for the destructor to put back. The
    // change applies to the whole test process, so the object should live no longer than the code
    // that needs it.
    explicit ScopedEnvironment(const QProcessEnvironment& environment)
    {
        for (const QString& name : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
            m_saved.insert(name, qgetenv(name.toLatin1()));
            qputenv(name.toLatin1(), environment.value(name).toLocal8Bit());
        }
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            qputenv(it.key().toLatin1(), it.value());
    }

private:
    QMap<QString, QByteArray> m_saved;
};
}

// The application itself, started as a user starts it, with its own folders.
class QuitOnSignalTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        m_tellreel = QCoreApplication::applicationDirPath() + "/../src/tellreel";
        // A skip in SetUp also keeps the test body from running, so a build without the
        // application reports a skip and not a failure.
        if (!QFileInfo(m_tellreel).isExecutable())
            GTEST_SKIP() << "tellreel is not built next to the tests";
        for (const char* folder : {"config", "state", "tmp", "runtime"})
            QDir().mkpath(path(folder));
        // The XDG rules ask for a runtime folder that its owner alone can access.
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // A leak report at exit would change the exit code, which the test expects to be 0.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        environment.insert("XDG_CONFIG_HOME", path("config"));
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("XDG_STATE_HOME", path("state"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("TMPDIR", path("tmp"));
    }

    // Hands the running application a file once it serves its event loop: proof that it has started.
    bool waitUntilServing(const QString& file)
    {
        // The probe runs in this process, so it finds the child only with the child's folders in
        // place.
        const ScopedEnvironment same(environment);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            // Each attempt uses a new probe, about every 100 ms for up to 60 seconds. Success has
            // a side effect: the file really is delivered and becomes part of the session.
            SingleInstance probe;
            if (probe.handOffToRunningInstance({file}) == SingleInstance::HandOff::Delivered)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QString m_tellreel;
    QProcessEnvironment environment;
};

TEST_F(QuitOnSignalTest, AnUnwritableDataFolderSendsTheSessionToTheFallbackAndTheProcessExitsPromptly)
{
    // A data folder under a plain file cannot be made, whoever runs the test.
    makeFile("blocker", 1);
    // Set before the process is given its environment, since QProcess keeps its own copy.
    environment.insert("XDG_DATA_HOME", path("blocker/data"));
    const QString first = GeneratedMedia::path(GeneratedMedia::Kind::H264BFrames);
    const QString second = GeneratedMedia::path(GeneratedMedia::Kind::ProRes);

    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(m_tellreel, {first});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitUntilServing(second)) << app.readAllStandardError().toStdString();

    QElapsedTimer quitting;
    quitting.start();
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(10000)) << "the quit waits on nobody";
    const qint64 milliseconds = quitting.elapsed();
    RecordProperty("quitMilliseconds", static_cast<int>(milliseconds));
    const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
    // Left unhandled, SIGTERM would kill the process and Qt would report a crash exit, so a normal
    // exit shows that the signal was turned into an orderly quit.
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << "the session was kept";
    EXPECT_TRUE(errors.contains("The session was kept in another folder.")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("blocker/data")) << "the reason names the folder";

    const QString fallback = path("state/Tellreel");
    const QStringList files = QDir(fallback).entryList({"*_tellreelSession.trs"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << errors.toStdString();
    QString error;
    const auto contents = SessionFile::read(QDir(fallback).filePath(files.first()), &error);
    ASSERT_TRUE(contents) << error.toStdString();
    ASSERT_EQ(contents->playlists.size(), 1);
    EXPECT_EQ(contents->playlists.first()->movieList().size(), 2) << "both files, the second handed over while running";
}
