/*
 * Moves playlists between the controller and session files. A save writes to the current path or
 * to one the user picks, while an export writes the selected playlists without touching the
 * current path. An import reads the file whole, then replaces, extends or fills the playlist list
 * and runs the follow-up checks on file paths and movies. The temporary session has its own
 * methods, which write, load and remove it at a fixed path. The controller holds the state, and
 * the session path is mirrored in the settings.
 */
#include "SessionLifecycle.h"

#include "app/LegacyUpgrade.h"
#include "app/PlaylistController.h"
#include "app/SessionFile.h"
#include "library/FilePathRefresher.h"
#include "library/PlaylistOperations.h"
#include "library/MainWindowViews.h"
#include "model/DatedName.h"
#include "platform/files/ApplicationSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {
const QString untitledSession = QStringLiteral("Untitled Session");

// A null path means no session file and removes the setting; an empty but non-null one is stored
// as it is.
void storeSessionPath(const QString& path)
{
    if (path.isNull())
        Settings::sessionPath.remove();
    else
        Settings::sessionPath.set(path);
}

// The placeholder name counts as no file, so saving then asks for one.
bool isUntitled(const QString& path)
{
    return path.isEmpty() || path == untitledSession;
}
}

QString SessionLifecycle::urlForAppSupportDirectory()
{
    return ApplicationSupport::folder();
}

QString SessionLifecycle::tempSessionPath()
{
    // The name varies by login name. Saving, loading and removing go through this one method so
    // that they agree on the file.
    return urlForAppSupportDirectory() + "/" + QString("%1_tellreelSession.trs").arg(ApplicationSupport::loginName());
}

bool SessionLifecycle::write(const QString& path, const QList<PlaylistPtr>& playlists)
{
    QString error;
    if (SessionFile::writeSession(path, playlists, &error))
        return true;
    m_controller.interaction().inform("The session could not be saved.", error);
    return false;
}

void SessionLifecycle::saveTempSession()
{
    storeSessionPath(m_controller.currentSessionPath());
    const auto& selection = m_controller.playlistArrayController().selectionIndexes();
    // Just the first selected index is kept. With nothing selected the file gets no index, and
    // loadTempSession() then selects row 0.
    const std::optional<qint64> selected = selection.isEmpty() ? std::nullopt : std::optional<qint64>(selection.first());
    const SessionFile::Versions versions {m_controller.majorVersion(), m_controller.minorVersion(),
                                          m_controller.patchVersion(), m_controller.build()};
    QString error;
    if (!SessionFile::writeTemporarySession(tempSessionPath(), m_controller.playlists(), selected, versions, &error))
        m_controller.interaction().inform("The session could not be kept for the next start.", error);
    storeSessionPath(m_controller.currentSessionPath());
}

void SessionLifecycle::loadTempSession(const Sender&)
{
    const QString path = tempSessionPath();
    if (QFileInfo::exists(path)) {
        QString error;
        if (const auto contents = SessionFile::read(path, &error)) {
            // The list is replaced before the index is applied, since the index counts positions
            // in the loaded list.
            if (contents->hasPlaylists)
                m_controller.replacePlaylists(contents->playlists);
            m_controller.setLastSelectedPlaylist(contents->lastSelectedPlaylistIndex);
            m_controller.playlistArrayController().setSelectionIndex(
                static_cast<int>(contents->lastSelectedPlaylistIndex.value_or(0)));
        } else {
            m_controller.interaction().inform("The previous session could not be resumed.", error);
        }
    }
    // Runs even when no file was found or read, so playlists already in the controller get a type
    // too.
    updatePlaylistsWithNewVariables();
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
    const auto answer = m_controller.interaction().runSavePanel(request);
    if (!answer)
        return std::nullopt;
    return answer->path;
}

void SessionLifecycle::saveSession(const Sender&)
{
    const QString current = m_controller.currentSessionPath();
    if (!isUntitled(current)) {
        // The test is on the folder, not the file: a deleted file is written anew, while a missing
        // folder, such as one on an unmounted disk, leads to the save panel.
        const QFileInfo folder(QFileInfo(current).absolutePath());
        if (folder.exists() && folder.isDir()) {
            write(current, m_controller.playlists());
            return;
        }
    }
    saveToChosenFile(QString());
}

void SessionLifecycle::saveSessionAs(const Sender&)
{
    const QString current = m_controller.currentSessionPath();
    // completeBaseName drops the last extension alone: /reels/cut.v2.trs suggests cut.v2. A path
    // that yields no base name falls back to the untitled name.
    const QString suggested = current.isNull() ? untitledSession : QFileInfo(current).completeBaseName();
    saveToChosenFile(suggested.isEmpty() ? untitledSession : suggested);
}

// The file chosen becomes the session's only once the session is written to it.
void SessionLifecycle::saveToChosenFile(const QString& suggestedName)
{
    const auto chosen = askForSessionFile("Save Session As...", suggestedName);
    if (!chosen || !write(*chosen, m_controller.playlists()))
        return;
    m_controller.setCurrentSessionPath(*chosen);
    storeSessionPath(*chosen);
}

// Writes the playlists in the order of the selection indexes and leaves the session path alone, so
// a later save still goes to the session's own file.
void SessionLifecycle::exportSelectedPlaylists(const QString& suggestedName)
{
    const auto chosen = askForSessionFile("Save Playlist As...", suggestedName);
    if (!chosen)
        return;
    QList<PlaylistPtr> selected;
    for (int index : m_controller.playlistArrayController().selectionIndexes())
        selected << m_controller.playlistArrayController().arrangedObjects().at(index);
    write(*chosen, selected);
}

void SessionLifecycle::exportSessionAsReviewed(const Sender&)
{
    const PlaylistPtr first = m_controller.selectedPlaylist();
    if (!first)
        return;
    exportSelectedPlaylists(QString("%1_reviewed_%2").arg(first->name(), DatedName::yyMMdd(QDate::currentDate())));
}

void SessionLifecycle::exportSelectedPlaylistsAsSession(const Sender&)
{
    const PlaylistPtr first = m_controller.selectedPlaylist();
    if (!first)
        return;
    exportSelectedPlaylists(first->name());
}

void SessionLifecycle::importSession(const Sender&)
{
    Interaction::OpenRequest request;
    request.title = "Import Session";
    request.allowedExtensions = {"trs"};
    request.canChooseFiles = true;
    request.allowsMultipleSelection = false;
    const QStringList chosen = m_controller.interaction().runOpenPanel(request);
    // The panel's answer is checked again, and the extension must be trs in lower case.
    if (!chosen.isEmpty() && QFileInfo(chosen.first()).suffix() == QLatin1String("trs"))
        dragSessionImport(chosen.first());
}

void SessionLifecycle::reportUnreadable(const QString& reason)
{
    m_controller.interaction().inform("The session file could not be imported.", reason);
}

// Adds to what is there; clearing the list first is the caller's job. Movies lacking a bookmark
// array get an empty one.
void SessionLifecycle::append(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists) {
        m_controller.playlistArrayController().addObject(playlist);
        for (const MoviePtr& movie : playlist->movieList())
            if (!movie->hasMovieBookmarkArray())
                movie->setMMovieBookmarkArray(QList<MovieBookmarkPtr>());
    }
}

void SessionLifecycle::selectFirstPlaylist()
{
    if (!m_controller.playlists().isEmpty())
        m_controller.playlistArrayController().setSelectionIndex(0);
}

void SessionLifecycle::dragSessionImport(const QString& path)
{
    Interaction& interaction = m_controller.interaction();
    if (!QFileInfo(path).isReadable()) {
        interaction.runAlert({"This file can not be read.\nPlease check you have correct file permissions.", QString(),
                              {"Okay"}, Interaction::Style::Warning, false});
        return;
    }
    // Read before anything changes, so a damaged file leaves the session as it was.
    QString error;
    const auto contents = SessionFile::read(path, &error);
    if (!contents) {
        reportUnreadable(error);
        return;
    }

    interaction.bringToFront();
    auto& playlistController = m_controller.playlistArrayController();
    // Switched off so that adding playlists doesn't move the selection. Both ways out from here
    // on, the cancel branch and the end, must switch it on again.
    playlistController.setSelectsInsertedObjects(false);

    // An empty session, or a batch from dragSessionImportFiles(), is filled without asking.
    if (!m_controller.playlists().isEmpty() && !m_controller.suppressMultipleSessionImportDialog()) {
        const int answer = interaction.runAlert(
            {"Replace Current Session?", QString(), {"Replace Session", "Add To Session", "Cancel"}, Interaction::Style::Warning, false});
        // Answers are positions in the button list: 0 replaces, 1 adds, 2 cancels.
        if (answer == 2) {
            playlistController.setSelectsInsertedObjects(true);
            if (!m_controller.movieArrayController().arrangedObjects().isEmpty())
                m_controller.views().selectFirstTile();
            return;
        }
        if (answer == 0) {
            m_controller.playlistOperations().removeAllPlaylists(Sender::none());
            append(contents->playlists);
            selectFirstPlaylist();
            m_controller.setCurrentSessionPath(path);
            storeSessionPath(path);
        } else {
            // The added playlists join the open session, so its path stays.
            append(contents->playlists);
        }
        if (!m_controller.movieArrayController().arrangedObjects().isEmpty())
            m_controller.views().selectFirstTile();
    } else {
        append(contents->playlists);
        selectFirstPlaylist();
        Settings::sessionTitle.set(QFileInfo(path).completeBaseName());
        m_controller.setCurrentSessionPath(path);
        storeSessionPath(path);
    }
    m_controller.setFilepathsHaveBeenChecked(false);
    playlistController.setSelectsInsertedObjects(true);

    updatePlaylistsWithNewVariables();
    m_controller.filePathRefresher().updateAllFilePaths(Sender::none());
    m_controller.legacyUpgrade().checkMovies(Sender::none());
}

void SessionLifecycle::dragSessionImportFiles(const QStringList& paths)
{
    // Two or more files suppress the replace question for the whole batch. The flag must be
    // cleared after the loop, or the next single import would skip the question too.
    m_controller.setSuppressMultipleSessionImportDialog(paths.size() >= 2);
    for (const QString& path : paths)
        dragSessionImport(path);
    m_controller.setSuppressMultipleSessionImportDialog(false);
}

// Gives playlists without a type one derived from isDivider, with an unset flag read as a plain
// playlist. Types already present are kept, so repeated calls change nothing.
void SessionLifecycle::updatePlaylistsWithNewVariables()
{
    for (const PlaylistPtr& playlist : m_controller.playlists()) {
        if (!playlist->playlistType().isNull())
            continue;
        playlist->setPlaylistType(playlist->isDivider().value_or(false) ? Playlist::kindDivider : Playlist::kindPlaylist);
    }
}
