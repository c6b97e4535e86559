/*
 * Searches the ordinary playlists for a text and moves the selection from match to match. A search
 * records the matching items and the positions of the playlists that hold them; stepping then
 * tests the rows of the selected playlist again and moves through those positions at either end.
 * Stepping works only while the find text equals the text of the last successful search. Changes
 * to the find state are followed by a request to the window to refresh its find panel.
 */
#include "Finder.h"

#include "library/MainWindowPort.h"
#include "platform/settings/Settings.h"
#include "session/Session.h"

Finder::Finder(Session& session, MainWindowPort& window)
    : m_session(session)
    , m_window(window)
    , m_findString(QStringLiteral(""))
{
}

// Keeps the earlier results and m_validFindString, so a changed text stops the stepping without
// losing the found items.
void Finder::setFindString(const QString& v)
{
    m_findString = v;
    resultsChanged();
}

bool Finder::matches(const Movie& movie) const
{
    // The scope is read at each test, so stepping follows the current setting. An empty find
    // string would match every item, which is why the search turns it away beforehand.
    const bool namesOnly = Settings::findInputScope.value() == QLatin1String("Search Filenames");
    const QString& text = namesOnly ? movie.filenameString() : movie.filepathString();
    return text.contains(m_findString, Qt::CaseInsensitive);
}

// The row counts within the arranged items of the selected playlist and must be in range.
bool Finder::shownItemMatches(int row) const
{
    return matches(*m_session.movieArrayController().arrangedObjects().at(row));
}

// Leaves m_validFindString alone; the empty m_foundPlaylists is enough to stop the stepping.
void Finder::clearResults()
{
    m_foundMovies.clear();
    m_foundMovieObjects.clear();
    m_foundPlaylists.clear();
}

void Finder::clearResultsAndField()
{
    clearResults();
    m_findString = QStringLiteral("");
    m_foundText = QStringLiteral("");
    resultsChanged();
}

void Finder::resultsChanged()
{
    m_window.refreshFindPanel();
}

void Finder::showFindPanel(const Sender&)
{
    clearResults();
    // Works as a toggle: a visible panel is closed, and so is one requested while the main window
    // is hidden. Closing drops the results but keeps the find text.
    if (!m_window.isFindPanelVisible() && m_window.isVisible()) {
        m_findString = QStringLiteral("");
        m_foundText = QStringLiteral("");
        m_window.showFindPanel();
    } else {
        m_window.closeFindPanel();
    }
    resultsChanged();
}

void Finder::setFindScope(const Sender&)
{
    // Matches collected under the old scope would not fit the new one, so the search starts over
    // with an empty field.
    clearResultsAndField();
}

void Finder::addItemsToFoundArray(const Sender&)
{
    clearResults();
    m_currentFoundPlaylistIndex = 0;
    m_validFindString = QStringLiteral("");
    if (m_findString.isEmpty()) {
        m_foundText = QStringLiteral("");
        resultsChanged();
        return;
    }
    const QList<PlaylistPtr> shown = m_session.playlistArrayController().arrangedObjects();
    for (int p = 0; p < shown.size(); ++p) {
        if (shown.at(p)->playlistType() != Playlist::kindPlaylist)
            continue;
        for (const MoviePtr& movie : shown.at(p)->movieList()) {
            if (!matches(*movie))
                continue;
            const bool namesOnly = Settings::findInputScope.value() == QLatin1String("Search Filenames");
            m_foundMovies << (namesOnly ? movie->filenameString() : movie->filepathString());
            m_foundMovieObjects << movie;
            // Matches of one playlist arrive together, so comparing with the last entry is enough
            // to avoid duplicates: matches in playlists 0, 0 and 2 give {0, 2}.
            if (m_foundPlaylists.isEmpty() || m_foundPlaylists.last() != p)
                m_foundPlaylists << p;
        }
    }
    if (m_foundMovieObjects.isEmpty()) {
        m_foundText = QStringLiteral("No Matches Found");
        resultsChanged();
        return;
    }
    // Set only once there are matches, so a failed search leaves stepping disabled.
    m_validFindString = m_findString;
    m_foundText = m_foundMovieObjects.size() == 1 ? QStringLiteral("1 Match")
                                                  : QString::asprintf("%ld Matches", long(m_foundMovieObjects.size()));
    resultsChanged();

    m_session.playlistArrayController().setSelectionIndex(m_foundPlaylists.first());
    const auto& items = m_session.movieArrayController();
    // The selected row itself is tested first; an index of -1, for no selection, becomes 0.
    for (int row = std::max(0, items.selectionIndex()); row < items.arrangedObjects().size(); ++row) {
        if (shownItemMatches(row)) {
            showMatch(row);
            return;
        }
    }
}

void Finder::selectFoundPlaylist(qint64 position)
{
    // The position indexes m_foundPlaylists, not the playlist table: with {0, 2}, position 1
    // selects playlist 2.
    m_currentFoundPlaylistIndex = position;
    m_session.playlistArrayController().setSelectionIndex(m_foundPlaylists.at(position));
}

void Finder::showMatch(int row)
{
    m_session.movieArrayController().setSelectionIndex(row);
    m_window.scrollToSelection();
}

void Finder::selectNextFoundMovie(const Sender&)
{
    if (m_validFindString != m_findString || m_foundPlaylists.isEmpty())
        return;
    auto& items = m_session.movieArrayController();
    auto scanForward = [&](int row) {
        for (; row < items.arrangedObjects().size(); ++row) {
            if (shownItemMatches(row)) {
                showMatch(row);
                return true;
            }
        }
        return false;
    };
    const int start = items.selectionIndex() < 0 ? 0 : items.selectionIndex();
    if (scanForward(start + 1))
        return;

    int row = 0;
    // Past the last found playlist the search wraps to position 0. With {0, 2} and position 1, 1 +
    // 1 reaches the size 2. A single found playlist wraps to itself.
    if (m_currentFoundPlaylistIndex + 1 >= m_foundPlaylists.size()) {
        selectFoundPlaylist(0);
        items.setSelectionIndex(0);
        if (!items.arrangedObjects().isEmpty() && shownItemMatches(0)) {
            showMatch(0);
            return;
        }
        // Row 0 has just been tested, so the scan goes on from row 1.
        row = 1;
    } else {
        selectFoundPlaylist(m_currentFoundPlaylistIndex + 1);
        items.setSelectionIndex(0);
    }
    scanForward(row);
}

void Finder::selectPreviousFoundMovie(const Sender&)
{
    if (m_validFindString != m_findString || m_foundPlaylists.isEmpty())
        return;
    auto& items = m_session.movieArrayController();
    const int count = static_cast<int>(items.arrangedObjects().size());
    int row = items.selectionIndex() < 0 ? count - 1 : items.selectionIndex();
    while (row > 0) {
        --row;
        if (shownItemMatches(row)) {
            showMatch(row);
            return;
        }
    }

    selectFoundPlaylist(m_currentFoundPlaylistIndex == 0 ? m_foundPlaylists.size() - 1
                                                         : m_currentFoundPlaylistIndex - 1);
    // Counted again because the selected playlist has changed and the earlier count belongs to the
    // previous one.
    row = static_cast<int>(items.arrangedObjects().size()) - 1;
    for (; row >= 0; --row) {
        // Row 0 is accepted even without a match, so a playlist with rows always ends with one
        // selected.
        if (shownItemMatches(row) || row == 0) {
            showMatch(row);
            return;
        }
    }
}
