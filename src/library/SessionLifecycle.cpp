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

namespace {
void storeSessionPath(const QString& path)
{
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
    return urlForAppSupportDirectory() + "/" + QString("%1_tellreelSession.trs").arg(ApplicationSupport::loginName());
}

bool SessionLifecycle::write(const QString& path, const QList<PlaylistPtr>& playlists)
{
    QString error;
    if (SessionFile::writeSession(path, playlists, &error))
        return true;
    m_interaction.inform("The session could not be saved.", error);
    return false;
}

void SessionLifecycle::saveTempSession()
{
    storeSessionPath(m_session.currentSessionPath());
    const auto& selection = m_session.playlistArrayController().selectionIndexes();
    const std::optional<qint64> selected = selection.isEmpty() ? std::nullopt : std::optional<qint64>(selection.first());
    QString error;
    if (!SessionFile::writeTemporarySession(tempSessionPath(), m_session.playlists(), selected, Session::versions(), &error))
        m_interaction.inform("The session could not be kept for the next start.", error);
    storeSessionPath(m_session.currentSessionPath());
}

void SessionLifecycle::loadTempSession(const Sender&)
{
    const QString path = tempSessionPath();
    if (QFileInfo::exists(path)) {
        QString error;
        if (const auto contents = SessionFile::read(path, &error)) {
            if (contents->hasPlaylists)
                m_session.replacePlaylists(contents->playlists);
            m_session.setLastSelectedPlaylist(contents->lastSelectedPlaylistIndex);
            m_session.playlistArrayController().setSelectionIndex(
                static_cast<int>(contents->lastSelectedPlaylistIndex.value_or(0)));
        } else {
            m_interaction.inform("The previous session could not be resumed.", error);
        }
    }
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
    const auto answer = m_interaction.runSavePanel(request);
    if (!answer)
        return std::nullopt;
    return answer->path;
}

void SessionLifecycle::saveSession(const Sender&)
{
    const QString current = m_session.currentSessionPath();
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

void SessionLifecycle::exportSelectedPlaylists(const QString& suggestedName)
{
    const auto chosen = askForSessionFile("Save Playlist As...", suggestedName);
    if (!chosen)
        return;
    QList<PlaylistPtr> selected;
    for (int index : m_session.playlistArrayController().selectionIndexes())
        selected << m_session.playlistArrayController().arrangedObjects().at(index);
    write(*chosen, selected);
}

void SessionLifecycle::exportSessionAsReviewed(const Sender&)
{
    const PlaylistPtr first = m_session.selectedPlaylist();
    if (!first)
        return;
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
    Interaction::OpenRequest request;
    request.title = "Import Session";
    request.allowedExtensions = {"trs"};
    request.canChooseFiles = true;
    request.allowsMultipleSelection = false;
    const QStringList chosen = m_interaction.runOpenPanel(request);
    if (!chosen.isEmpty() && QFileInfo(chosen.first()).suffix() == QLatin1String("trs"))
        dragSessionImport(chosen.first());
}

void SessionLifecycle::reportUnreadable(const QString& reason)
{
    m_interaction.inform("The session file could not be imported.", reason);
}

void SessionLifecycle::append(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists) {
        m_session.playlistArrayController().addObject(playlist);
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
    auto& playlistController = m_session.playlistArrayController();
    playlistController.setSelectsInsertedObjects(false);

    if (!m_session.playlists().isEmpty() && !m_suppressMultipleSessionImportDialog) {
        const int answer = interaction.runAlert(
            {"Replace Current Session?", QString(), {"Replace Session", "Add To Session", "Cancel"}, Interaction::Style::Warning, false});
        if (answer == 2) {
            playlistController.setSelectsInsertedObjects(true);
            selectFirstTileIfAny();
            return;
        }
        if (answer == 0) {
            m_session.removeAllPlaylists();
            append(contents->playlists);
            selectFirstPlaylist();
            m_session.setCurrentSessionPath(path);
            storeSessionPath(path);
        } else {
            append(contents->playlists);
        }
        selectFirstTileIfAny();
    } else {
        append(contents->playlists);
        selectFirstPlaylist();
        Settings::sessionTitle.set(QFileInfo(path).completeBaseName());
        m_session.setCurrentSessionPath(path);
        storeSessionPath(path);
    }
    m_session.setFilepathsHaveBeenChecked(false);
    playlistController.setSelectsInsertedObjects(true);

    updatePlaylistsWithNewVariables();
    m_filePathRefresher.updateAllFilePaths(Sender::none());
    m_legacyUpgrade.checkMovies(Sender::none());
}

void SessionLifecycle::dragSessionImportFiles(const QStringList& paths)
{
    m_suppressMultipleSessionImportDialog = paths.size() >= 2;
    for (const QString& path : paths)
        dragSessionImport(path);
    m_suppressMultipleSessionImportDialog = false;
}

void SessionLifecycle::updatePlaylistsWithNewVariables()
{
    for (const PlaylistPtr& playlist : m_session.playlists()) {
        if (!playlist->playlistType().isNull())
            continue;
        playlist->setPlaylistType(playlist->isDivider().value_or(false) ? Playlist::kindDivider : Playlist::kindPlaylist);
    }
}

void SessionLifecycle::selectFirstTileIfAny()
{
    if (!m_session.movieArrayController().arrangedObjects().isEmpty())
        m_session.movieArrayController().setSelectionIndex(0);
}
