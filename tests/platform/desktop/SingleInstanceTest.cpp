/*
 * Exercises the hand-off between two starts of the program over a local socket. The first start
 * calls listen() and reports what it receives through argumentsReceived. A later start calls
 * handOffToRunningInstance() and learns from the returned HandOff whether its arguments were
 * taken. Both ends live in this one process, so each test has to keep the event loop turning while
 * the other end waits for its answer. Two tests skip the sending half of the class and write raw
 * bytes: a four-byte big-endian length followed by a serialized QStringList.
 */
#include "platform/desktop/SingleInstance.h"
#include "support/TestEnvironment.h"

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using HandOff = SingleInstance::HandOff;

// The random part keeps a test from meeting a listener left by another test or by a parallel run.
QString uniqueName()
{
    return "tellreel-test-" + QUuid::createUuid().toString(QUuid::Id128);
}

// The second start runs on a thread of its own, as it would in a process of its own, while
// the first serves it from this thread's event loop.
HandOff handOffFromAnotherStart(const QString& name, const QStringList& arguments)
{
    // The lambda writes this local by reference, which is valid only because the function does not
    // return before the thread has ended.
    HandOff result = HandOff::NoRunningInstance;
    QThread* second = QThread::create([&] { result = SingleInstance(name).handOffToRunningInstance(arguments); });
    second->start();
    // A plain wait() here would stop the event loop that the first start needs in order to answer,
    // so the wait is cut into turns of at most 20 ms.
    while (!second->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Joining the thread makes its write to result visible here, and a QThread must not be deleted
    // while it still runs.
    second->wait();
    delete second;
    return result;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old state is read before the value is changed. Whether the variable existed is kept
    // apart from its content, so that a variable set to nothing is not mistaken for an unset one
    // later.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // A null value removes the variable, whereas an empty but non-null one would set it to
        // nothing.
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // Nested objects for one variable unwind in reverse order, so each puts back what the one
    // outside it had set.
    ~ScopedEnvironment() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}

TEST(SingleInstanceTest, ASecondStartHandsItsArgumentsToTheFirst)
{
    ensureApplication();
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.handOffToRunningInstance({"/x.mov"}), HandOff::NoRunningInstance) << "nobody is listening yet";
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    const QStringList arguments {"/media/clip.mov", "tellreel://open?x=1"};
    EXPECT_EQ(handOffFromAnotherStart(name, arguments), HandOff::Delivered);
    // This has to be an ASSERT, because the next line takes the first element of the list.
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

TEST(SingleInstanceTest, EachRuntimeFolderAndDisplayHasItsOwnInstance)
{
    ensureApplication();
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    QTemporaryDir open;
    // QTemporaryDir creates its folder for the owner alone. The wider mode turns this one into the
    // folder that is refused at the end of the test.
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    // Unset for the whole test, so that the starts differ only in runtime folder and DISPLAY.
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", QByteArray());

    ScopedEnvironment runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeA.path()));
    ScopedEnvironment display("DISPLAY", ":7");
    SingleInstance first;
    EXPECT_TRUE(first.serverName().startsWith(runtimeA.path() + "/")) << first.serverName().toStdString();
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    // One start differs in folder, one in display, and neither may find the first. The last names
    // screen 0 of the same display, ":7.0" against ":7", and has to reach it.
    const struct {
        QByteArray runtimeDir;
        QByteArray display;
        HandOff expected;
    } starts[] = {
        {QFile::encodeName(runtimeB.path()), ":7", HandOff::NoRunningInstance},
        {QFile::encodeName(runtimeA.path()), ":8", HandOff::NoRunningInstance},
        {QFile::encodeName(runtimeA.path()), ":7.0", HandOff::Delivered},
    };
    for (const auto& start : starts) {
        ScopedEnvironment startRuntime("XDG_RUNTIME_DIR", start.runtimeDir);
        ScopedEnvironment startDisplay("DISPLAY", start.display);
        // The name is worked out here while both variables are in force, and is then passed on
        // explicitly. The thread therefore does not depend on the environment itself.
        const QString name = SingleInstance().serverName();
        EXPECT_EQ(handOffFromAnotherStart(name, {"/a.mov"}), start.expected) << start.runtimeDir.data() << " " << start.display.data();
    }
    // Of the three starts only the ":7.0" one was delivered.
    EXPECT_EQ(received.count(), 1);

    // A runtime folder others may enter is not used.
    ScopedEnvironment unsafe("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    const QString fallback = SingleInstance().serverName();
    EXPECT_FALSE(fallback.startsWith(open.path())) << fallback.toStdString();
    struct stat folder {};
    // Dropping the last path component leaves the folder of the socket, as "/x/y/name" gives
    // "/x/y". The mask then removes the file type bits, and 0700 means that the owner alone may
    // enter.
    ASSERT_EQ(::stat(QFile::encodeName(fallback.section('/', 0, -2)).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST(SingleInstanceTest, OversizedMessagesAreRefusedFromTheirLength)
{
    ensureApplication();
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(2000));
    // One byte over the limit is the smallest length that must be refused.
    const qint64 announced = SingleInstance::maximumMessageBytes + 1;
    char header[4];
    qToBigEndian(quint32(announced), header);
    socket.write(header, 4);
    socket.write(QByteArray(64 * 1024, 'x'));
    socket.flush();
    QByteArray answer;
    // Server and client share this thread: processEvents lets the server work, then the socket
    // waits for its reply. The rounds end when the server hangs up, or after 100 of them, so a
    // silent server fails the test instead of hanging it. Reading after the wait also picks up an
    // answer that arrives together with the disconnect.
    for (int i = 0; i < 100 && socket.state() == QLocalSocket::ConnectedState; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.waitForReadyRead(20);
        answer += socket.readAll();
    }
    EXPECT_TRUE(answer.startsWith("refused: ")) << answer.toStdString();
    EXPECT_NE(socket.state(), QLocalSocket::ConnectedState);

    // Our own second start refuses to send such a message and says so.
    testing::internal::CaptureStderr();
    // QDataStream writes a QString as two bytes per character, so half the limit plus one
    // character is already too much. With a limit of 1000, 501 characters would take 1002 bytes.
    const QStringList huge {QString(SingleInstance::maximumMessageBytes / 2 + 1, 'a')};
    EXPECT_EQ(handOffFromAnotherStart(name, huge), HandOff::Refused);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not take"), std::string::npos);
    EXPECT_EQ(received.count(), 0);
}

TEST(SingleInstanceTest, ConnectionsFromOtherUsersAreClosedUnread)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    ensureApplication();
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString name = folder.filePath("instance");
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    // Folder and socket are opened to everybody, so the file system lets the other user connect
    // and the refusal has to come from the listener itself.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0777), 0);
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream << QStringList {"/a.mov"};
    }
    char header[4];
    // The length is taken before the header is prepended, so it counts the body alone.
    qToBigEndian(quint32(message.size()), header);
    message.prepend(header, 4);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof(address.sun_path));

    // Exits 0 when it was answered "ok", 1 when not, 2 when it could not connect.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(2);
        [[maybe_unused]] const ssize_t sent = ::write(fd, message.constData(), size_t(message.size()));
        char answer[2] = {};
        ::_exit(::read(fd, answer, 2) == 2 && answer[0] == 'o' && answer[1] == 'k' ? 0 : 1);
    }
    int status = 0;
    // WNOHANG keeps the parent free to serve the socket; a blocking wait would leave the child
    // reading forever.
    while (::waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(WIFEXITED(status));
    // Exactly 1 is needed: 2 would mean that the child never got through to the listener, and so
    // would prove nothing about the refusal.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(received.count(), 0);
}
