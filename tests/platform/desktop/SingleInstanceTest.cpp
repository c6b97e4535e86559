#include "platform/desktop/SingleInstance.h"
#include "support/TestEnvironment.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>

namespace {
QString uniqueName()
{
    return "tellreel-test-" + QUuid::createUuid().toString(QUuid::Id128);
}
}

TEST(SingleInstanceTest, ASecondStartHandsItsArgumentsToTheFirst)
{
    ensureApplication();
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_FALSE(first.handOffToRunningInstance({"/x.mov"})) << "nobody is listening yet";
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    const QStringList arguments {"/media/clip.mov", "tellreel://open?x=1"};
    bool handedOff = false;
    QThread* second = QThread::create([&] { handedOff = SingleInstance(name).handOffToRunningInstance(arguments); });
    second->start();
    while (!second->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second->wait();
    delete second;

    EXPECT_TRUE(handedOff);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

TEST(SingleInstanceTest, OversizedMessagesAreRefused)
{
    ensureApplication();
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(2000));
    const char hugeLength[] = {'\x7f', '\xff', '\xff', '\xff'};
    socket.write(hugeLength, 4);
    socket.flush();
    for (int i = 0; i < 20 && socket.state() == QLocalSocket::ConnectedState; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.waitForDisconnected(20);
    }
    EXPECT_EQ(received.count(), 0);
    EXPECT_NE(socket.state(), QLocalSocket::ConnectedState);
}
