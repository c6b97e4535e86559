#pragma once

#include "model/Movie.h"
#include "platform/files/NameIndex.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class MainWindowPort;
class Session;

// The search for missing media that runs once after a session is loaded
// (`autoLinkMissingMedia`): the stored path remaps first, then, with
// "autoSearchForMissingMedia" on, the name index of the "autoSearchPath"
// folder. The remapped files are checked and the index is built on a worker
// thread that touches no record; its result is posted to the main thread,
// which relinks the items still missing in one pass, sets
// `filepathsHaveBeenChecked` and rechecks the playlists. Nothing is shown to
// the user, whatever the outcome. Main thread only, except the worker.
class AutomaticSearch : public QObject {
    Q_OBJECT
public:
    AutomaticSearch(Session& session, MainWindowPort& window);
    // Stops a running walk and waits for it.
    ~AutomaticSearch() override;

    // Whether loading a session should start a search: a remap is stored or
    // the search is switched on.
    static bool isConfigured();

    // `autoLinkMissingMediaOnNewThread:`: starts the search unless one runs.
    // With no shown playlist missing anything it ends at once and leaves the
    // flag as it was.
    void autoLinkMissingMediaOnNewThread();
    bool isRunning() const { return m_running; }

signals:
    // The search has ended and its relinks are applied.
    void finished(qsizetype relinked);

private:
    struct Result {
        QList<std::optional<QString>> remapped;
        NameIndex index;
    };
    void apply(const Result& result);

    Session& m_session;
    MainWindowPort& m_window;
    QList<MoviePtr> m_items;
    quint64 m_sessionLoads = 0;
    bool m_running = false;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    std::thread m_worker;
};
