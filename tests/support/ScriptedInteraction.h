/*
 * Takes the user's place in tests. Each panel call first appends its request to a list and then
 * takes the front of the matching answer queue, so a test enqueues its answers before it triggers
 * an action and reads the lists afterwards. A task's work runs on a second thread while the caller
 * blocks, and its Progress writes titles back into the same object under one shared lock.
 */
#pragma once

#include "platform/ui/Interaction.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QQueue>

#include <atomic>
#include <functional>
#include <thread>

// An Interaction for tests: records every alert and dialog and answers from
// queues. An alert with no queued answer gets 0 (the first button); a panel
// with no queued answer is cancelled. A task runs on a thread of its own and
// is waited for; its titles are recorded with the progress titles, and it is
// cancelled once it has set cancelAfterTitles titles (never when negative).
class ScriptedInteraction : public Interaction {
public:
    QList<Alert> alerts;
    QList<OpenRequest> openRequests;
    QList<SaveRequest> saveRequests;
    // Button indexes, used up in call order: 1 picks the alert's second button. An answer left
    // over goes to the next alert, whichever that is.
    QQueue<int> alertAnswers;
    QQueue<QStringList> openAnswers;
    // A queued nullopt cancels just as an empty queue does, so a test can cancel one panel and
    // still answer the next.
    QQueue<std::optional<SaveResult>> saveAnswers;
    QQueue<std::optional<QStringList>> fieldsAnswers;
    QList<FieldsRequest> fieldsRequests;
    // Each answer edits the options shown and says whether they were confirmed.
    QQueue<std::function<bool(QList<Option>&)>> optionsAnswers;
    QList<OptionsRequest> optionsRequests;
    QStringList progressTitles;
    // Counted afresh for each task, and runTask sets the first title itself: 1 cancels before the
    // work starts, 2 at the first title the work sets.
    int cancelAfterTitles = -1;
    int tasksRun = 0;
    QString clipboardHtml;
    QList<QStringList> revealed;
    bool progressVisible = false;
    // Back at 0 once each busy call has had its matching idle call.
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
    std::optional<QStringList> runFieldsPanel(const FieldsRequest& request) override
    {
        fieldsRequests << request;
        return fieldsAnswers.isEmpty() ? std::nullopt : fieldsAnswers.dequeue();
    }
    std::optional<QList<Option>> runOptionsPanel(const OptionsRequest& request) override
    {
        optionsRequests << request;
        QList<Option> options = request.options;
        // The emptiness test comes first because dequeue needs an entry. The answer edits the
        // local copy, as the request is const, and false cancels.
        if (optionsAnswers.isEmpty() || !optionsAnswers.dequeue()(options))
            return std::nullopt;
        return options;
    }
    bool runTask(const Task& task) override
    {
        ++tasksRun;
        Progress progress(*this);
        progress.setTitle(task.title);
        // Capturing by reference works because join returns before task and progress go out of
        // scope.
        std::thread worker([&] { task.work(progress); });
        worker.join();
        // Read after the work has ended, so a task that reaches the limit with its last title
        // counts as cancelled even though it ran to its end.
        return !progress.isCancelled();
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
    void copyHtml(const QString& html, const QString& plainText) override
    {
        clipboardHtml = html;
        clipboardText = plainText;
    }
    void revealInFileManager(const QStringList& paths) override { revealed << paths; }
    void bringToFront() override { ++frontRequests; }

    class Progress final : public TaskProgress {
    public:
        explicit Progress(ScriptedInteraction& owner) : m_owner(owner) {}
        void setTitle(const QString& title) override
        {
            const QMutexLocker lock(&taskMutex());
            m_owner.progressTitles << title;
            if (m_owner.cancelAfterTitles >= 0 && ++m_titles >= m_owner.cancelAfterTitles)
                m_cancelled = true;
        }
        void setText(const QString&) override {}
        bool isCancelled() const override { return m_cancelled; }

    private:
        ScriptedInteraction& m_owner;
        int m_titles = 0;
        // Atomic because isCancelled reads it without the lock; once true it stays true.
        std::atomic<bool> m_cancelled {false};
    };

    QStringList alertMessages() const
    {
        QStringList messages;
        for (const Alert& alert : alerts)
            messages << alert.message;
        return messages;
    }

private:
    static QMutex& taskMutex()
    {
        // A QMutex member would take away the class's assignment, which SessionFixture uses to
        // reset its interaction to a fresh object. This one is shared by all instances instead.
        static QMutex mutex;
        return mutex;
    }
};
