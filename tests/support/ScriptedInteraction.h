#pragma once

#include "platform/ui/Interaction.h"

#include <QList>
#include <QMap>
#include <QQueue>

// An Interaction for tests: records every alert and dialog and answers from
// queues. An alert with no queued answer gets 0 (the first button); a panel
// with no queued answer is cancelled.
class ScriptedInteraction : public Interaction {
public:
    QList<Alert> alerts;
    QList<OpenRequest> openRequests;
    QList<SaveRequest> saveRequests;
    QQueue<int> alertAnswers;
    QQueue<QStringList> openAnswers;
    QQueue<std::optional<SaveResult>> saveAnswers;
    QStringList progressTitles;
    bool progressVisible = false;
    int busyDepth = 0;
    QString clipboardText;
    QMap<QString, QByteArray> clipboardData;
    int frontRequests = 0;

    int runAlert(const Alert& alert) override
    {
        alerts << alert;
        return alertAnswers.isEmpty() ? 0 : alertAnswers.dequeue();
    }
    QStringList runOpenPanel(const OpenRequest& request) override
    {
        openRequests << request;
        return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
    }
    std::optional<SaveResult> runSavePanel(const SaveRequest& request) override
    {
        saveRequests << request;
        return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
    }
    void showProgress(const QString& title, const QString&, int) override
    {
        progressTitles << title;
        progressVisible = true;
    }
    void updateProgress(int, const QString&) override {}
    void hideProgress() override { progressVisible = false; }
    void setBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }
    void copyText(const QString& text) override { clipboardText = text; }
    void copyData(const QString& mimeType, const QByteArray& data) override { clipboardData[mimeType] = data; }
    QByteArray pastedData(const QString& mimeType) override { return clipboardData.value(mimeType); }
    void bringToFront() override { ++frontRequests; }

    QStringList alertMessages() const
    {
        QStringList messages;
        for (const Alert& alert : alerts)
            messages << alert.message;
        return messages;
    }
};
