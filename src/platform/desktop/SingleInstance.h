#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running instance per user and display. A second start hands its arguments (files and
// tellreel:// links) to the first over a local socket and exits; the first emits
// argumentsReceived on the main thread.
//
// The socket is "tellreel-<display>" (WAYLAND_DISPLAY, else DISPLAY) in the user's private
// runtime folder (PrivateRuntimeFolder), so two logins of one user, or two displays, keep
// their own instances, and no other user can take the name first. A connection is served
// only when its peer has our user id (SO_PEERCRED); others are closed unread.
//
// A message is a 4-byte big-endian length and a QDataStream of the QStringList, at most
// maximumMessageBytes long. The running instance answers "ok", or "refused: " and the reason
// (a longer message is refused from its length, and never more than that many bytes are
// buffered); the second start writes a refusal on standard error. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maximumMessageBytes = qint64(1) << 20;

    enum class HandOff {
        NoRunningInstance,  // start as the running instance
        Delivered,          // the running instance took the arguments: exit
        Refused,            // it refused them, as standard error says: exit with a failure
    };

    // serverName defaults to the socket for this user and display; tests give their own
    // (a path, or a name placed in the temporary folder).
    explicit SingleInstance(QString serverName = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    HandOff handOffToRunningInstance(const QStringList& arguments);

    // Starts listening for later starts. False when the socket cannot be made (also when
    // there is no private folder for it).
    bool listen();

    const QString& serverName() const { return m_name; }

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();
    void readMessage(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};
