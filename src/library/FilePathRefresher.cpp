/*
 * Updates the missing state of the shown playlists before the tables redraw to show it, and starts
 * any automatic search last.
 */
#include "FilePathRefresher.h"

#include "library/AutomaticSearch.h"
#include "library/MainWindowPort.h"
#include "session/MissingMedia.h"
#include "session/Session.h"

void FilePathRefresher::updateAllFilePaths(const Sender&)
{
    MissingMedia::updateStatus(m_session.playlistArrayController().arrangedObjects());
    m_window.reloadTables();
    if (!m_session.filepathsHaveBeenChecked() && AutomaticSearch::isConfigured())
        m_automaticSearch.autoLinkMissingMediaOnNewThread();
}
