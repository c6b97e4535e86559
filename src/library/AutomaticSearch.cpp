/*
 * Looks for the files of missing items in the background and relinks those it finds.
 * autoLinkMissingMediaOnNewThread gathers the missing items and the settings on the main thread, a
 * worker thread turns them into a Result, and apply takes that back on the main thread. The worker
 * gets copies of paths and settings, not the records, so m_items and m_running need no lock; only
 * the m_stop flag is shared between the threads.
 */
#include "AutomaticSearch.h"

#include "library/MainWindowPort.h"
#include "platform/files/PathRemap.h"
#include "platform/settings/Settings.h"
#include "session/MissingMedia.h"
#include "session/Session.h"

AutomaticSearch::AutomaticSearch(Session& session, MainWindowPort& window)
    : m_session(session)
    , m_window(window)
{
}

AutomaticSearch::~AutomaticSearch()
{
    *m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

bool AutomaticSearch::isConfigured()
{
    return Settings::autoSearchForMissingMedia.value() || !PathRemap::fromList(Settings::pathRemaps.value()).isEmpty();
}

void AutomaticSearch::autoLinkMissingMediaOnNewThread()
{
    if (m_running)
        return;
    const QList<PlaylistPtr>& shown = m_session.playlistArrayController().arrangedObjects();
    if (!MissingMedia::anyMissing(shown))
        return;
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first.
    if (m_worker.joinable())
        m_worker.join();

    m_running = true;
    m_sessionLoads = m_session.sessionLoads();
    m_items.clear();
    for (const PlaylistPtr& playlist : shown)
        for (const MoviePtr& movie : playlist->movieList())
            if (movie->isMissing())
                m_items << movie;

    // Position i here belongs to m_items[i]; apply pairs results with items by that index alone,
    // so the order must not change in between.
    const QStringList paths = MissingMedia::storedPaths(m_items);
    const QList<PathRemap> remaps = PathRemap::fromList(Settings::pathRemaps.value());
    const QString folder = Settings::autoSearchForMissingMedia.value() ? Settings::autoSearchPath.value() : QString();
    m_worker = std::thread([this, paths, remaps, folder, stop = m_stop] {
        auto result = std::make_shared<Result>();
        for (const QString& path : paths)
            result->remapped << PathRemap::locate(path, remaps);
        result->index = NameIndex::build(folder, [stop] { return stop->load(); });
        // Qt drops the queued call if this object is destroyed before it is delivered.
        QMetaObject::invokeMethod(this, [this, result] { apply(*result); }, Qt::QueuedConnection);
    });
}

void AutomaticSearch::apply(const Result& result)
{
    m_running = false;
    if (m_worker.joinable())
        m_worker.join();
    const QList<MoviePtr> items = std::move(m_items);
    m_items.clear();

    QList<MoviePtr> remapped;
    QList<std::optional<QString>> targets;
    QList<MoviePtr> rest;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // With results for items 0 and 2 but none for item 1, items 0 and 2 are relinked to their
        // targets and item 1 is searched by name.
        if (result.remapped.value(i)) {
            remapped << items.at(i);
            targets << result.remapped.value(i);
        } else {
            rest << items.at(i);
        }
    }
    const qsizetype relinked = MissingMedia::relinkToTargets(remapped, targets) + MissingMedia::relinkByName(rest, result.index);

    // A session loaded while the walk ran gets a search of its own.
    if (m_session.sessionLoads() == m_sessionLoads)
        m_session.setFilepathsHaveBeenChecked(true);
    if (relinked > 0) {
        MissingMedia::updateStatus(m_session.playlistArrayController().arrangedObjects());
        m_window.reloadTables();
    }
    emit finished(relinked);
    if (!m_session.filepathsHaveBeenChecked() && isConfigured())
        autoLinkMissingMediaOnNewThread();
}
