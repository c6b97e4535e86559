#pragma once

#include "session/SessionFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The files that carry the session from one run to the next, and how they are
// kept safe. The temporary session is "<login>_tellreelSession.trs" in the
// application-support folder; beside it, "….previous.trs" is the copy from the
// write before the last one, and an unreadable temporary session is moved
// aside as "….damaged-YYMMdd-HHmmss.trs" (the last five are kept) before
// anything could be written over it. When the folder cannot take the session,
// it goes to the first fallback folder that can (ApplicationSupport), and the
// next start resumes whichever file is newest. Main thread only.
class TemporarySession {
public:
    static QString path();
    static QString previousCopyPath();
    // The temporary session's name in each fallback folder.
    static QStringList fallbackPaths();

    // The file the next start resumes: the newest of the temporary session and
    // its fallbacks; none when there is none.
    static std::optional<QString> fileToResume();

    struct Written {
        bool kept = false;
        QString path;           // where it went
        QString primaryFailure; // why it is not in the application-support folder, if it is not
        QString failure;        // why it went nowhere
    };
    // Writes the session: to its own file (keeping the previous copy first),
    // else to the first fallback that takes it. A successful write to its own
    // file removes the fallbacks, which would otherwise be resumed instead.
    Written write(const QList<PlaylistPtr>& playlists, std::optional<qint64> selectedIndex,
                  const SessionFile::Versions& versions);

    struct MovedAside {
        bool moved = false;
        QString path;   // the new name
        QString reason; // why it could not be moved
    };
    // Moves an unreadable session file aside in its own folder. When it cannot
    // be moved, the temporary session is written elsewhere from then on, so the
    // damaged file is never written over.
    MovedAside moveAside(const QString& damaged, const QDateTime& when = QDateTime::currentDateTime());

    static constexpr int damagedFilesKept = 5;

private:
    QString m_damagedInPlace;
};
