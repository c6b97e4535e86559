/*
 * Sorts a mixed list of paths by kind and hands each group to the feature that adds or imports it.
 * A path is first tested by reasonNotTaken; refused ones are set aside with their reason and
 * reported in a single alert after the others have been handled. Media files go through addMedia,
 * which also moves the selection and may open the viewer.
 */
#include "FileOpener.h"

#include "library/MediaAdder.h"
#include "library/MovieBundleImporter.h"
#include "library/SessionLifecycle.h"
#include "platform/files/FileTypes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "viewer/ViewerLoader.h"

#include <QFileInfo>

FileOpener::FileOpener(Session& session, Interaction& interaction, MediaAdder& mediaAdder,
                       SessionLifecycle& sessionLifecycle, MovieBundleImporter& movieBundleImporter,
                       ViewerLoader& viewerLoader)
    : m_session(session)
    , m_interaction(interaction)
    , m_mediaAdder(mediaAdder)
    , m_sessionLifecycle(sessionLifecycle)
    , m_movieBundleImporter(movieBundleImporter)
    , m_viewerLoader(viewerLoader)
{
}

// The result is true even for a refused path; the refusal shows only in the alert.
bool FileOpener::processFile(const QString& path)
{
    openFiles({path});
    return true;
}

// An empty string means the path is taken; any other result is the text shown to the user.
QString FileOpener::reasonNotTaken(const QString& path)
{
    const QFileInfo info(path);
    // Tested before the kind, since a missing "a.trs" would otherwise pass on its suffix alone.
    if (!info.exists())
        return QStringLiteral("there is no such file");
    const FileTypes::Classes classes = FileTypes::classify(path);
    if (info.isDir() || info.suffix() == QLatin1String("trs") || info.suffix() == QLatin1String("trm")
        || classes.testFlag(FileTypes::Movie))
        return {};
    if (classes.testFlag(FileTypes::Image) || classes.testFlag(FileTypes::Pdf)) {
        // With image files switched off, a frame of an image sequence is still taken.
        if (Settings::allowImageFiles.value() || MediaAdder::isSequenceFrame(path))
            return {};
        return QStringLiteral("still images and PDF documents are not accepted (Preferences, General)");
    }
    return QStringLiteral("not a movie, still image or PDF document");
}

void FileOpener::openFiles(const QStringList& paths)
{
    // notTaken and reasons are filled in step, as reportNotTaken pairs them by index.
    QStringList media, folders, sessions, bundles, notTaken, reasons;
    for (const QString& path : paths) {
        if (const QString reason = reasonNotTaken(path); !reason.isEmpty()) {
            notTaken << path;
            reasons << reason;
            continue;
        }
        const QFileInfo info(path);
        // Tested before isDir, so a directory named "a.trm" is opened as a bundle and not added as
        // a folder.
        if (info.suffix() == QLatin1String("trm"))
            bundles << path;
        else if (info.isDir())
            folders << path;
        else if (info.suffix() == QLatin1String("trs"))
            sessions << path;
        else
            media << path;
    }
    // Media goes first, while the playlist selection is still the one from before the call; the
    // steps below may add playlists.
    if (!media.isEmpty())
        addMedia(media);
    if (!folders.isEmpty())
        m_mediaAdder.createPlaylistsWithFolders(folders);
    if (sessions.size() == 1)
        m_sessionLifecycle.dragSessionImport(sessions.first());
    else if (!sessions.isEmpty())
        m_sessionLifecycle.dragSessionImportFiles(sessions);
    if (!bundles.isEmpty())
        m_movieBundleImporter.openMovieBundles(bundles);
    if (!notTaken.isEmpty())
        reportNotTaken(notTaken, reasons);
}

// Into the selected playlist (a new one in an empty session), the first new item selected.
void FileOpener::addMedia(const QStringList& paths)
{
    // The add below works on the selected playlist, so an empty session needs one first.
    if (m_session.playlists().isEmpty())
        m_session.playlistArrayController().addObject(Playlist::create());
    // Read before the add: with 5 items shown, the first new one lands at index 5.
    const int shown = static_cast<int>(m_session.movieArrayController().arrangedObjects().size());
    m_mediaAdder.addMediaFilesToSelectedPlaylist(paths);
    m_session.movieArrayController().setSelectionIndex(shown);
    // Comes after the selection is set, so that the viewer is asked to load with the new item
    // already selected.
    if (Settings::openWithLaunchesViewer.value())
        m_viewerLoader.loadMovieWindow(Sender::none());
}

void FileOpener::reportNotTaken(const QStringList& paths, const QStringList& reasons)
{
    QStringList lines;
    // Gives lines such as "notes.txt: there is no such file". Both values are filled in by one
    // call, so a "%2" in a file name stays as it is.
    for (qsizetype i = 0; i < paths.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(QFileInfo(paths.at(i)).fileName(), reasons.at(i));
    // One file is named in the message; several are only counted there and named in the lines
    // below it.
    const QString message = paths.size() == 1
        ? QStringLiteral("\"%1\" was not added.").arg(QFileInfo(paths.first()).fileName())
        : QStringLiteral("%1 files were not added.").arg(paths.size());
    m_interaction.runAlert({message, lines.join(QLatin1Char('\n')), {"OK"}, Interaction::Style::Warning, false,
                            paths.first()});
}
