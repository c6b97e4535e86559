#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QString>
#include <QStringList>

class MainWindowPort;
class Session;

// The find panel's search over the file names or paths of every item of every
// ordinary playlist, and the stepping from match to match across playlists,
// wrapping around. Holds the find state; the window's find panel shows it.
// Main thread only.
class Finder {
public:
    Finder(Session& session, MainWindowPort& window);

    void showFindPanel(const Sender& sender);
    void setFindScope(const Sender& sender);
    // Find: collects the matches for findString and shows the first.
    void addItemsToFoundArray(const Sender& sender);
    void selectNextFoundMovie(const Sender& sender);
    void selectPreviousFoundMovie(const Sender& sender);

    // Empties the find field, the count text and both result lists.
    void clearResultsAndField();

    const QString& findString() const { return m_findString; }
    void setFindString(const QString& v);
    const QString& validFindString() const { return m_validFindString; }
    const QStringList& foundMovies() const { return m_foundMovies; }
    const QList<MoviePtr>& foundMovieObjects() const { return m_foundMovieObjects; }
    const QList<int>& foundPlaylists() const { return m_foundPlaylists; }
    qint64 currentFoundPlaylistIndex() const { return m_currentFoundPlaylistIndex; }
    const QString& foundText() const { return m_foundText; }

private:
    bool matches(const Movie& movie) const;
    bool shownItemMatches(int row) const;
    void selectFoundPlaylist(qint64 position);
    void showMatch(int row);
    void clearResults();
    void resultsChanged();

    Session& m_session;
    MainWindowPort& m_window;
    QString m_findString;
    QString m_validFindString;
    QStringList m_foundMovies;
    QList<MoviePtr> m_foundMovieObjects;
    QList<int> m_foundPlaylists;
    qint64 m_currentFoundPlaylistIndex = 0;
    QString m_foundText;
};
