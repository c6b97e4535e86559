#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One running instance per user. A second start hands its arguments (files and
// tellreel:// links) to the first over a local socket and exits; the first
// emits argumentsReceived on the main thread.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // serverName defaults to one per user; tests give their own.
    explicit SingleInstance(QString serverName = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance took the arguments: the caller should exit.
    bool handOffToRunningInstance(const QStringList& arguments);

    // Starts listening for later starts. False when the socket cannot be made.
    bool listen();

    const QString& serverName() const { return m_name; }

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
