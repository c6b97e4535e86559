#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the desktop's logout, a terminal's Ctrl-C) into a
// signal on the main thread, so they run the ordinary quit sequence.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};
