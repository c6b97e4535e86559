#pragma once

#include "model/Playlist.h"
#include "platform/ui/Sender.h"
#include "session/SessionFile.h"
#include "session/TemporarySession.h"

#include <QString>
#include <QStringList>

class FilePathRefresher;
class Interaction;
class LegacyUpgrade;
class Session;

// Saving, exporting, importing and resuming sessions, and the temporary
// session that carries work from one run to the next. A write goes to a new
// file renamed over the old one; a failed write or an unreadable file is
// reported naming the file and the reason, and changes nothing.
//
// A temporary session that cannot be read is moved aside before anything can
// be written over it, and the copy from the write before is offered instead;
// one that cannot be written where it belongs goes to a fallback folder, and
// the next start says where it came from (TemporarySession).
class SessionLifecycle {
public:
    SessionLifecycle(Session& session, Interaction& interaction, FilePathRefresher& filePathRefresher,
                     LegacyUpgrade& legacyUpgrade);

    // The application-support folder, created when missing.
    static QString urlForAppSupportDirectory();
    // "<login>_tellreelSession.trs" in that folder.
    static QString tempSessionPath();

    // Writes the temporary session; false when it could be written nowhere.
    bool saveTempSession();
    void loadTempSession(const Sender& sender);
    void removeTempFiles(const Sender& sender);
    void saveSession(const Sender& sender);
    void saveSessionAs(const Sender& sender);
    void exportSessionAsReviewed(const Sender& sender);
    void exportSelectedPlaylistsAsSession(const Sender& sender);
    void importSession(const Sender& sender);
    void dragSessionImport(const QString& path);
    // "Open Recent": imports a session file saved or imported before, as
    // dragSessionImport does; one that is no longer there is reported and
    // dropped from the list.
    void openRecentSession(const QString& path);
    // The session files last saved or imported, most recent first.
    static QStringList recentSessions();
    static constexpr int recentSessionsKept = 10;
    // Several session files dropped at once: each appended without a question.
    void dragSessionImportFiles(const QStringList& paths);
    void updatePlaylistsWithNewVariables();
    // True while several dropped session files are appended without the question.
    bool suppressMultipleSessionImportDialog() const { return m_suppressMultipleSessionImportDialog; }

private:
    bool write(const QString& path, const QList<PlaylistPtr>& playlists);
    std::optional<QString> askForSessionFile(const QString& title, const QString& suggestedName);
    void saveToChosenFile(const QString& suggestedName);
    void exportSelectedPlaylists(const QString& suggestedName);
    void append(const QList<PlaylistPtr>& playlists);
    void selectFirstPlaylist();
    void reportUnreadable(const QString& path, const QString& reason);
    void selectFirstTileIfAny();
    static void noteRecentSession(const QString& path);
    void adopt(const SessionFile::Contents& contents);
    void resumeAfterDamage(const QString& damaged, const QString& reason);

    Session& m_session;
    Interaction& m_interaction;
    FilePathRefresher& m_filePathRefresher;
    LegacyUpgrade& m_legacyUpgrade;
    TemporarySession m_temporarySession;
    bool m_suppressMultipleSessionImportDialog = false;
};
