/*
 * Passes a list of arguments from a newly started process to the one already running, over a local
 * socket whose default name comes from the private folder and the display.
 * handOffToRunningInstance has to come before listen, which takes a leftover socket of that name
 * for a dead one and removes it. A message is a four-byte big-endian length and a QStringList in
 * QDataStream form; the answer is "ok", or "refused: " with a reason. The sending side blocks with
 * timeouts, while the receiving side runs on signals from the event loop.
 */
#include "SingleInstance.h"

#include "PrivateRuntimeFolder.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <cctype>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Limits each single wait, not the exchange as a whole.
constexpr int timeoutMs = 2000;
constexpr qint64 headerBytes = 4;
const QByteArray accepted = "ok";
const QByteArray refusedPrefix = "refused: ";

// The display as a file name: ":0.0" and ":0" are one display, unusual characters become
// "_", and a long name (WAYLAND_DISPLAY may be a path) is replaced by its hash.
QString displayName()
{
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qgetenv("DISPLAY");
        const qsizetype colon = display.lastIndexOf(':');
        const qsizetype dot = display.lastIndexOf('.');
        // Only a dot behind the last colon starts a screen number: "a.b:0.1" becomes "a.b:0",
        // while the dots of the host name stay.
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
    }
    if (display.isEmpty())
        return QStringLiteral("nodisplay");
    // Linux limits a socket path to about 108 bytes, folder included, so the name has to stay
    // short.
    if (display.size() > 40)
        return QString::fromLatin1(QCryptographicHash::hash(display, QCryptographicHash::Sha256).toHex().left(16));
    QString name;
    // The cast matters because isalnum is undefined for negative values. A slash becomes "_", so
    // the name cannot lead into another folder.
    for (const char c : display)
        name += (std::isalnum(uchar(c)) || c == '-' || c == '.') ? QChar::fromLatin1(c) : QLatin1Char('_');
    return name;
}

// An empty name means there is no folder to use; the hand-off and listen then both give up at
// once.
QString defaultServerName()
{
    const std::optional<QString> folder = PrivateRuntimeFolder::path();
    return folder ? *folder + QStringLiteral("/tellreel-") + displayName() : QString();
}

bool peerIsOwnUser(QLocalSocket* socket)
{
    // The kernel supplies these credentials, so they do not depend on anything the peer sends.
    struct ucred peer {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof(peer) && peer.uid == ::geteuid();
}

void refuse(QLocalSocket* socket, const QString& reason)
{
    socket->write(refusedPrefix + reason.toUtf8());
    // Closes only after the waiting bytes are written, so the reason still goes out; abort would
    // drop it.
    socket->disconnectFromServer();
}

SingleInstance::HandOff reportRefusal(const QString& reason)
{
    std::fprintf(stderr, "Tellreel: the running instance did not take the files and links: %s\n", qPrintable(reason));
    return SingleInstance::HandOff::Refused;
}

}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_name(serverName.isEmpty() ? defaultServerName() : std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::HandOff SingleInstance::handOffToRunningInstance(const QStringList& arguments)
{
    if (m_name.isEmpty())
        return HandOff::NoRunningInstance;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return HandOff::NoRunningInstance;
    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream << arguments;
    }
    if (message.size() > maximumMessageBytes)
        return reportRefusal(QStringLiteral("they take %1 bytes, more than the %2 bytes it accepts")
                                 .arg(message.size()).arg(maximumMessageBytes));
    char header[headerBytes];
    qToBigEndian(quint32(message.size()), header);
    socket.write(header, headerBytes);
    socket.write(message);
    // A wait that fails just ends the loop; what came of the message is judged by the answer
    // below.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    // Wait for the answer before going away. A running instance that is busy answers
    // later; it has the message all the same.
    QByteArray answer;
    // A refusal has no fixed length, so its text is gathered until the connection closes or a wait
    // brings nothing.
    while (!answer.startsWith(accepted) && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    if (answer.startsWith(accepted))
        return HandOff::Delivered;
    if (answer.startsWith(refusedPrefix))
        return reportRefusal(QString::fromUtf8(answer.mid(refusedPrefix.size())));
    if (socket.state() != QLocalSocket::ConnectedState)
        return reportRefusal(QStringLiteral("it closed the connection without an answer"));
    return HandOff::Delivered;
}

bool SingleInstance::listen()
{
    if (m_name.isEmpty())
        return false;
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
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsOwnUser(socket)) {
            socket->abort();
            // The disconnected signal may ask for the deletion as well; Qt allows repeated calls
            // and deletes once.
            socket->deleteLater();
            continue;
        }
        // Room for the largest accepted message and its header: a sender cannot make us buffer
        // more, and a full message still fits.
        socket->setReadBufferSize(headerBytes + maximumMessageBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        // Bytes that arrived before the connection to readyRead may bring no further signal, so
        // they are looked at now.
        readMessage(socket);
    }
}

void SingleInstance::readMessage(QLocalSocket* socket)
{
    if (socket->state() != QLocalSocket::ConnectedState || socket->bytesAvailable() < headerBytes)
        return;
    // Only peeked at, so that when the body is incomplete the next call finds the header still in
    // front.
    const QByteArray header = socket->peek(headerBytes);
    const qint64 size = qFromBigEndian<quint32>(header.constData());
    // Decided from the header alone, before the body has arrived. The 32-bit length is held in 64
    // bits and cannot turn negative.
    if (size > maximumMessageBytes)
        return refuse(socket, QStringLiteral("a message of %1 bytes is more than the %2 bytes accepted").arg(size).arg(maximumMessageBytes));
    if (socket->bytesAvailable() < headerBytes + size)
        return;
    socket->skip(headerBytes);
    QStringList arguments;
    QDataStream in(socket->read(size));
    in >> arguments;
    if (in.status() != QDataStream::Ok)
        return refuse(socket, QStringLiteral("the message is not a list of files and links"));
    // Answered before the signal is emitted, so the sender does not wait for whatever the
    // receivers do with the arguments.
    socket->write(accepted);
    socket->flush();
    emit argumentsReceived(arguments);
}
