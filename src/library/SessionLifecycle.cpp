/*
 * Moves a session between memory and its .trs files. Imports from the panel, a drop or the recent
 * list end in one routine, which reads the whole file before it touches the session, then appends,
 * selects, rechecks file paths and hands over to the legacy upgrade. Saves and exports share one
 * write that reports its own failure, so a caller needs only its result. The session path is held
 * both in the session and in the settings, and a save to a new file or an import that takes over
 * the path sets both.
 */
#include "SessionLifecycle.h"

#include "library/FilePathRefresher.h"
#include "model/DatedName.h"
#include "platform/files/ApplicationSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/LegacyUpgrade.h"
#include "session/Session.h"
#include "session/SessionFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {
void storeSessionPath(const QString& path)
{
    // A null path, the mark of a session without a file, removes the setting instead of storing an
    // empty value.
    if (path.isNull())
        Settings::sessionPath.remove();
    else
        Settings::sessionPath.set(path);
}
}

SessionLifecycle::SessionLifecycle(Session& session, Interaction& interaction, FilePathRefresher& filePathRefresher,
                                   LegacyUpgrade& legacyUpgrade)
    : m_session(session)
    , m_interaction(interaction)
    , m_filePathRefresher(filePathRefresher)
    , m_legacyUpgrade(legacyUpgrade)
{
}

QString SessionLifecycle::urlForAppSupportDirectory()
{
    return ApplicationSupport::folder();
}

QString SessionLifecycle::tempSessionPath()
{
    return TemporarySession::path();
}

bool SessionLifecycle::write(const QString& path, const QList<PlaylistPtr>& playlists)
{
    QString error;
    // The compare is saved only with the playlists that hold both its items.
    std::optional<CompareChoice> compare = m_session.compareChoice();
    // Both compared items must be found in the playlists being written, though not in the same
    // one. Exporting one playlist that holds the first item while the other sits in an unselected
    // playlist drops the compare from the file; the session's own choice stays, as only the local
    // copy is reset.
    const auto holds = [&playlists](const MoviePtr& movie) {
        return std::any_of(playlists.begin(), playlists.end(),
                           [&movie](const PlaylistPtr& playlist) { return playlist->movieList().contains(movie); });
    };
    if (compare && (!holds(compare->item) || !holds(compare->other)))
        compare.reset();
    if (SessionFile::writeSession(path, playlists, &error, compare)) {
        // Noted only after a successful write, so a failed save never enters the recent list.
        noteRecentSession(path);
        return true;
    }
    m_interaction.informAboutFile(path, "The session could not be saved.", error);
    return false;
}

bool SessionLifecycle::saveTempSession()
{
    storeSessionPath(m_session.currentSessionPath());
    const auto& selection = m_session.playlistArrayController().selectionIndexes();
    // With several playlists selected only the first index is kept; with none selected no index is
    // written.
    const std::optional<qint64> selected = selection.isEmpty() ? std::nullopt : std::optional<qint64>(selection.first());
    const TemporarySession::Written written =
        m_temporarySession.write(m_session.playlists(), selected, Session::versions());
    // Three outcomes: kept nowhere gives an alert and false; kept in the fallback folder gives an
    // alert that names both places but still returns true; kept in the usual place says nothing.
    if (!written.kept) {
        m_interaction.informAboutFile(tempSessionPath(), "The session could not be kept for the next start.",
                                      written.failure);
    } else if (!written.primaryFailure.isEmpty()) {
        m_interaction.informAboutFile(
            written.path, "The session was kept in another folder.",
            QString("It could not be written to \"%1\": %2\n\nIt was written to \"%3\" instead; the next start "
                    "resumes it from there.")
                .arg(tempSessionPath(), written.primaryFailure, written.path));
    }
    storeSessionPath(m_session.currentSessionPath());
    return written.kept;
}

void SessionLifecycle::adopt(const SessionFile::Contents& contents)
{
    // Contents without playlists leave the present ones in place. The replacement comes before the
    // selection below, because the stored index counts rows of the new list.
    if (contents.hasPlaylists)
        m_session.replacePlaylists(contents.playlists);
    m_session.setLastSelectedPlaylist(contents.lastSelectedPlaylistIndex);
    m_session.setCompareChoice(contents.compare);
    // A file that stores no index selects row 0.
    m_session.playlistArrayController().setSelectionIndex(static_cast<int>(contents.lastSelectedPlaylistIndex.value_or(0)));
}

void SessionLifecycle::loadTempSession(const Sender&)
{
    // When there is no file to resume, the session simply stays as it is and no message appears.
    if (const std::optional<QString> file = TemporarySession::fileToResume()) {
        QString error;
        if (const auto contents = SessionFile::read(*file, &error)) {
            adopt(*contents);
            // Any path other than the usual one means the last write went to the fallback folder,
            // so the user is told where the session came from.
            if (*file != tempSessionPath())
                m_interaction.informAboutFile(
                    *file, "The previous session was resumed from another folder.",
                    QString("When Tellreel last quit, it could not write to \"%1\", so the session was kept in "
                            "\"%2\".")
                        .arg(QFileInfo(tempSessionPath()).absolutePath(), *file));
        } else {
            resumeAfterDamage(*file, error);
        }
    }
    updatePlaylistsWithNewVariables();
}

// The damaged file is moved aside first, so that nothing written later can cost it.
void SessionLifecycle::resumeAfterDamage(const QString& damaged, const QString& reason)
{
    const TemporarySession::MovedAside aside = m_temporarySession.moveAside(damaged);
    QString informative = reason + "\n\n"
        + (aside.moved ? QString("The damaged file was kept as \"%1\".").arg(QFileInfo(aside.path).fileName())
                       : QString("The damaged file could not be moved aside (%1); it will not be written over.")
                             .arg(aside.reason));
    const QString earlierPath = TemporarySession::previousCopyPath();
    QString earlierError;
    // The earlier copy is read only when it exists and is not the damaged file itself. One that
    // cannot be read counts the same as none, so the alert below then offers nothing to resume.
    const std::optional<SessionFile::Contents> earlier =
        earlierPath != damaged && QFileInfo::exists(earlierPath) ? SessionFile::read(earlierPath, &earlierError)
                                                                  : std::nullopt;
    const QString message = QStringLiteral("The previous session could not be resumed.");
    if (!earlier) {
        m_interaction.runAlert({message, informative, {"OK"}, Interaction::Style::Warning, false, damaged});
        return;
    }
    informative += QString("\n\nAn earlier copy of the session, written %1, can be resumed instead.")
                       .arg(QLocale().toString(QFileInfo(earlierPath).lastModified(), QLocale::ShortFormat));
    const int answer = m_interaction.runAlert(
        {message, informative, {"Resume Earlier Copy", "Start Empty"}, Interaction::Style::Warning, false, damaged});
    // Answer 0 is the first button, "Resume Earlier Copy". Any other answer adopts nothing.
    if (answer == 0)
        adopt(*earlier);
}

void SessionLifecycle::removeTempFiles(const Sender&)
{
    QFile::remove(tempSessionPath());
}

std::optional<QString> SessionLifecycle::askForSessionFile(const QString& title, const QString& suggestedName)
{
    Interaction::SaveRequest request;
    request.title = title;
    request.prompt = "Save";
    request.allowedExtensions = {"trs"};
    request.canCreateDirectories = true;
    request.fileName = suggestedName;
    const auto answer = m_interaction.runSavePanel(request);
    if (!answer)
        return std::nullopt;
    return answer->path;
}

void SessionLifecycle::saveSession(const Sender&)
{
    const QString current = m_session.currentSessionPath();
    // A session saved before goes straight back to its file, provided the containing folder still
    // exists; the file itself may be gone. An untitled session or a vanished folder, such as an
    // unmounted disk, leads to the save panel instead. A failed write does not open the panel,
    // since the failure has already been reported.
    if (!Session::isUntitled(current)) {
        const QFileInfo folder(QFileInfo(current).absolutePath());
        if (folder.exists() && folder.isDir()) {
            write(current, m_session.playlists());
            return;
        }
    }
    saveToChosenFile(QString());
}

void SessionLifecycle::saveSessionAs(const Sender&)
{
    const QString current = m_session.currentSessionPath();
    // completeBaseName() cuts only the last suffix, so "cut.v2.trs" suggests "cut.v2". A file
    // named just ".trs" leaves nothing, and the untitled name is suggested instead.
    const QString suggested = current.isNull() ? Session::untitled : QFileInfo(current).completeBaseName();
    saveToChosenFile(suggested.isEmpty() ? Session::untitled : suggested);
}

// The file chosen becomes the session's only once the session is written to it.
void SessionLifecycle::saveToChosenFile(const QString& suggestedName)
{
    const auto chosen = askForSessionFile("Save Session As...", suggestedName);
    if (!chosen || !write(*chosen, m_session.playlists()))
        return;
    m_session.setCurrentSessionPath(*chosen);
    storeSessionPath(*chosen);
}

// Writes a copy of the selected playlists. Unlike a save under a new name, it leaves the session's
// own path alone, though the write still puts the file among the recent sessions.
void SessionLifecycle::exportSelectedPlaylists(const QString& suggestedName)
{
    const auto chosen = askForSessionFile("Save Playlist As...", suggestedName);
    if (!chosen)
        return;
    QList<PlaylistPtr> selected;
    // The selection counts rows as the controller arranges them, so the playlists are looked up
    // there and not in the session's own list.
    for (int index : m_session.playlistArrayController().selectionIndexes())
        selected << m_session.playlistArrayController().arrangedObjects().at(index);
    write(*chosen, selected);
}

void SessionLifecycle::exportSessionAsReviewed(const Sender&)
{
    const PlaylistPtr first = m_session.selectedPlaylist();
    if (!first)
        return;
    // The first selected playlist only lends its name; every selected playlist goes into the file.
    exportSelectedPlaylists(QString("%1_reviewed_%2").arg(first->name(), DatedName::yyMMdd(QDate::currentDate())));
}

void SessionLifecycle::exportSelectedPlaylistsAsSession(const Sender&)
{
    const PlaylistPtr first = m_session.selectedPlaylist();
    if (!first)
        return;
    exportSelectedPlaylists(first->name());
}

void SessionLifecycle::importSession(const Sender&)
{
    const QStringList chosen =
        m_interaction.runOpenPanel(Interaction::OpenRequest::files("Import Session", QString(), false, {"trs"}));
    if (!chosen.isEmpty() && QFileInfo(chosen.first()).suffix() == QLatin1String("trs"))
        dragSessionImport(chosen.first());
}

void SessionLifecycle::reportUnreadable(const QString& path, const QString& reason)
{
    m_interaction.informAboutFile(path, "The session file could not be imported.", reason);
}

void SessionLifecycle::append(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists) {
        m_session.playlistArrayController().addObject(playlist);
        // Movies that arrive without a bookmark array get an empty one; an existing array is left
        // untouched.
        for (const MoviePtr& movie : playlist->movieList())
            if (!movie->hasMovieBookmarkArray())
                movie->setMMovieBookmarkArray(QList<MovieBookmarkPtr>());
    }
}

void SessionLifecycle::selectFirstPlaylist()
{
    if (!m_session.playlists().isEmpty())
        m_session.playlistArrayController().setSelectionIndex(0);
}

void SessionLifecycle::dragSessionImport(const QString& path)
{
    Interaction& interaction = m_interaction;
    if (!QFileInfo(path).isReadable()) {
        interaction.runAlert({"This file can not be read.\nPlease check you have correct file permissions.", QString(),
                              {"Okay"}, Interaction::Style::Warning, false, path});
        return;
    }
    // Read before anything changes, so a damaged file leaves the session as it was.
    QString error;
    const auto contents = SessionFile::read(path, &error);
    if (!contents) {
        reportUnreadable(path, error);
        return;
    }

    interaction.bringToFront();
    auto& playlistController = m_session.playlistArrayController();
    // Keeps the selection from following each appended playlist. Every way out from here on must
    // switch it back on, including the cancelled one.
    playlistController.setSelectsInsertedObjects(false);

    // The question is asked only when there is something to replace and a single file is being
    // imported.
    if (!m_session.playlists().isEmpty() && !m_suppressMultipleSessionImportDialog) {
        const int answer = interaction.runAlert(
            {"Replace Current Session?", QString(), {"Replace Session", "Add To Session", "Cancel"}, Interaction::Style::Warning, false});
        if (answer == 2) {
            playlistController.setSelectsInsertedObjects(true);
            selectFirstTileIfAny();
            return;
        }
        // Placed after the cancel check, so a cancelled import does not count as recent.
        noteRecentSession(path);
        if (answer == 0) {
            // Replacing also takes over the file's compare choice and path, so the next save goes
            // to the imported file.
            m_session.removeAllPlaylists();
            append(contents->playlists);
            m_session.setCompareChoice(contents->compare);
            selectFirstPlaylist();
            m_session.setCurrentSessionPath(path);
            storeSessionPath(path);
        } else {
            // Adding keeps the session's path and compare choice, so a later save still writes to
            // the file it had before.
            append(contents->playlists);
        }
        selectFirstTileIfAny();
    } else {
        // Reached when the session has no playlists, or for each file of a drop of several. In
        // such a drop every file sets the path in turn, and the last one imported keeps it.
        noteRecentSession(path);
        append(contents->playlists);
        m_session.setCompareChoice(contents->compare);
        selectFirstPlaylist();
        // The window shows the session title, so it follows the setting.
        Settings::sessionTitle.set(QFileInfo(path).completeBaseName());
        m_session.setTitle(Settings::sessionTitle.value());
        m_session.setCurrentSessionPath(path);
        storeSessionPath(path);
    }
    // The new items' paths have not been looked at yet, so the mark is cleared before the
    // refresher runs.
    m_session.setFilepathsHaveBeenChecked(false);
    playlistController.setSelectsInsertedObjects(true);

    // Must follow the appending, as it walks the playlists now in the session.
    updatePlaylistsWithNewVariables();
    m_filePathRefresher.updateAllFilePaths(Sender::none());
    m_legacyUpgrade.checkMovies(Sender::none());
}

void SessionLifecycle::openRecentSession(const QString& path)
{
    // A folder at this path counts as missing too. The entry is removed by exact text, which
    // matches because the list stores absolute paths.
    if (!QFileInfo(path).isFile()) {
        QStringList recent = recentSessions();
        recent.removeAll(path);
        Settings::recentSessionFiles.set(recent);
        m_interaction.informAboutFile(path, QString("The session \"%1\" could not be found.").arg(QFileInfo(path).fileName()),
                                      QString("\"%1\" is no longer there, so it was taken off the list of recent "
                                              "sessions.")
                                          .arg(path));
        return;
    }
    dragSessionImport(path);
}

QStringList SessionLifecycle::recentSessions()
{
    return Settings::recentSessionFiles.value();
}

void SessionLifecycle::noteRecentSession(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentSessions();
    // Removing before prepending moves a known file to the front without a duplicate. With ten
    // entries kept, an eleventh file pushes out the oldest.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    Settings::recentSessionFiles.set(recent.mid(0, recentSessionsKept));
}

void SessionLifecycle::dragSessionImportFiles(const QStringList& paths)
{
    // One dropped file still asks its question; two or more do not. The flag is cleared after the
    // loop so that the next single import asks again.
    m_suppressMultipleSessionImportDialog = paths.size() >= 2;
    for (const QString& path : paths)
        dragSessionImport(path);
    m_suppressMultipleSessionImportDialog = false;
}

void SessionLifecycle::updatePlaylistsWithNewVariables()
{
    for (const PlaylistPtr& playlist : m_session.playlists()) {
        // Only playlists without a type are filled in, so repeated calls change nothing more. A
        // missing divider flag counts as an ordinary playlist.
        if (!playlist->playlistType().isNull())
            continue;
        playlist->setPlaylistType(playlist->isDivider().value_or(false) ? Playlist::kindDivider : Playlist::kindPlaylist);
    }
}

void SessionLifecycle::selectFirstTileIfAny()
{
    // Index 0 exists only when the list has items.
    if (!m_session.movieArrayController().arrangedObjects().isEmpty())
        m_session.movieArrayController().setSelectionIndex(0);
}
