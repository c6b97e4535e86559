#pragma once

#include "model/GradeValues.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "session/ArrayController.h"
#include "session/SessionFile.h"

#include <QObject>
#include <QString>

#include <optional>

// The session every feature shares: the playlists, the main window's two list
// controllers (the playlists, and the items of the selected playlist, which
// follow the playlist selection), the session's file and title, the modified
// flag, the playlist index a resumed temporary session selects, the build's
// version numbers and the copied grade. Records are shared, not owned: a
// Movie in two playlists is one object in two lists. Main thread only.
class Session : public QObject {
    Q_OBJECT
public:
    static inline const QString untitled = QStringLiteral("Untitled Session");

    explicit Session(QObject* parent = nullptr);

    QList<PlaylistPtr>& playlists() { return m_playlists; }
    const QList<PlaylistPtr>& playlists() const { return m_playlists; }
    ArrayController<Playlist>& playlistArrayController() { return m_playlistArrayController; }
    const ArrayController<Playlist>& playlistArrayController() const { return m_playlistArrayController; }
    ArrayController<Movie>& movieArrayController() { return m_movieArrayController; }
    const ArrayController<Movie>& movieArrayController() const { return m_movieArrayController; }
    PlaylistPtr selectedPlaylist() const { return m_playlistArrayController.firstSelectedObject(); }

    // Makes `playlists` the session, as a resumed temporary session does.
    void replacePlaylists(const QList<PlaylistPtr>& playlists);
    // Removes every playlist shown and forgets the session's file.
    void removeAllPlaylists();
    // The session has no file any more: its path becomes "Untitled Session", here and in the settings.
    void untitle();
    // The item list in review order (sortOrder, ascending).
    void sortItemsBySortOrder();

    // nil (empty) and "Untitled Session" both mean the session has no file yet.
    const QString& currentSessionPath() const { return m_currentSessionPath; }
    void setCurrentSessionPath(const QString& v) { m_currentSessionPath = v; }
    static bool isUntitled(const QString& path) { return path.isEmpty() || path == untitled; }

    // The title the main window shows; emits titleChanged.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    bool sessionIsModified() const { return m_sessionIsModified; }
    void setSessionIsModified(bool v) { m_sessionIsModified = v; }
    // Whether the automatic search for missing media has run on the session
    // loaded last; cleared when a session is loaded or imported.
    bool filepathsHaveBeenChecked() const { return m_filepathsHaveBeenChecked; }
    void setFilepathsHaveBeenChecked(bool v);
    // Counts the clearings of the flag, so a search that finishes after another
    // session was loaded can tell.
    quint64 sessionLoads() const { return m_sessionLoads; }
    const std::optional<qint64>& lastSelectedPlaylist() const { return m_lastSelectedPlaylist; }
    void setLastSelectedPlaylist(std::optional<qint64> v) { m_lastSelectedPlaylist = v; }

    // The version of this build, written into temporary sessions.
    static SessionFile::Versions versions();

    // The grade values copied from one item, to be pasted on others, each
    // narrowed to single precision; neutral until the first copy, for the whole run.
    GradeValues& copiedGrade() { return m_copiedGrade; }

    // The last compare of two of the session's items, saved with it; none without one.
    const std::optional<CompareChoice>& compareChoice() const { return m_compareChoice; }
    void setCompareChoice(std::optional<CompareChoice> choice) { m_compareChoice = std::move(choice); }

signals:
    void titleChanged(const QString& title);

private:
    void followPlaylistSelection();

    QList<PlaylistPtr> m_playlists;
    ArrayController<Playlist> m_playlistArrayController;
    ArrayController<Movie> m_movieArrayController;
    QString m_currentSessionPath;
    QString m_title = untitled;
    bool m_sessionIsModified = false;
    bool m_filepathsHaveBeenChecked = false;
    quint64 m_sessionLoads = 0;
    std::optional<qint64> m_lastSelectedPlaylist;
    GradeValues m_copiedGrade;
    std::optional<CompareChoice> m_compareChoice;
};
