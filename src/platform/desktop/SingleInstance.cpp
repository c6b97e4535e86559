#include "SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr int timeoutMs = 2000;
constexpr quint32 maximumMessageBytes = 16 * 1024 * 1024;
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_name(serverName.isEmpty() ? QStringLiteral("tellreel-%1").arg(::getuid()) : std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOffToRunningInstance(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream << arguments;
    }
    QDataStream out(&socket);
    out << quint32(message.size());
    socket.write(message);
    socket.waitForBytesWritten(timeoutMs);
    // Wait for the running instance to take the message before going away.
    socket.waitForReadyRead(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left by a crashed instance: nobody answered on it above.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < qint64(sizeof(quint32)))
                return;
            quint32 size = 0;
            QDataStream header(socket->peek(sizeof(quint32)));
            header >> size;
            if (size > maximumMessageBytes) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < qint64(sizeof(quint32) + size))
                return;
            socket->read(sizeof(quint32));
            QStringList arguments;
            QDataStream in(socket->read(size));
            in >> arguments;
            socket->write("ok");
            socket->flush();
            if (in.status() == QDataStream::Ok)
                emit argumentsReceived(arguments);
        });
    }
}
