/*
 * Turns files and folders into items of the selected playlist or of new playlists, and adds the
 * playlists of a session file. The ways to add files and folders meet in itemsFor, which has
 * withSequences fold numbered stills into one entry per sequence, drops what isAcceptedMedia
 * refuses and numbers the rest. The items then go through the session's movieArrayController
 * instead of being put into a playlist directly.
 */
#include "MediaAdder.h"

#include "library/MainWindowPort.h"
#include "platform/files/FileTypes.h"
#include "platform/files/FrameSequence.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "session/SessionFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

bool MediaAdder::isAcceptedMedia(const QString& path)
{
    const FileTypes::Classes classes = FileTypes::classify(path);
    if (classes.testFlag(FileTypes::AudiovisualContent))
        return true;
    return Settings::allowImageFiles.value() && (classes.testFlag(FileTypes::Image) || classes.testFlag(FileTypes::Pdf));
}

bool MediaAdder::isSequenceFrame(const QString& path)
{
    return Settings::treatNumberedStillsAsSequences.value() && FrameSequences::find(path).has_value();
}

// Lists everything below the folder, subfolders themselves included, in no sorted order, and
// leaves the choice of media to itemsFor. Hidden entries are skipped and links to folders are not
// followed.
QStringList MediaAdder::walkFolder(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

// Replaces the frames of a sequence by one entry that names its first file, at the place where a
// frame of it was first met. If paths holds frames 5, 6 and 7 of a sequence that starts at 1, the
// result is one entry for frame 1. Other paths pass unchanged.
QList<MediaAdder::Entry> MediaAdder::withSequences(const QStringList& paths)
{
    QList<Entry> entries;
    const bool sequences = Settings::treatNumberedStillsAsSequences.value();
    QHash<QString, std::shared_ptr<const FrameSequences::SequencesByName>> folders;
    QSet<QString> listed;
    for (const QString& path : paths) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        if (!sequences || slash < 0 || !FrameSequences::splitName(name)) {
            entries << Entry {path, false};
            continue;
        }
        const QString folder = path.left(slash);
        auto known = folders.find(folder);
        // Each folder is scanned once per call, however many frames it holds. The scan takes
        // absolutePath and not the key, which is empty for a file directly under "/".
        if (known == folders.end())
            known = folders.insert(folder, FrameSequences::sequencesInFolder(QFileInfo(path).absolutePath()));
        const auto sequence = (*known)->value(name);
        if (!sequence) {
            entries << Entry {path, false};
            continue;
        }
        const QString first = sequence->firstFilePath();
        if (!listed.contains(first)) {
            listed.insert(first);
            entries << Entry {first, true};
        }
    }
    return entries;
}

QList<MoviePtr> MediaAdder::itemsFor(const QStringList& paths, qint64 sortOrder)
{
    QList<MoviePtr> items;
    for (const auto& [path, sequence] : withSequences(paths)) {
        // A sequence skips the media test, so its stills are taken even while allowImageFiles is
        // off. Refused files use up no sort number.
        if (!sequence && !isAcceptedMedia(path))
            continue;
        MoviePtr movie = Movie::initWithString(path);
        movie->setSortOrder(sortOrder++);
        items << movie;
    }
    return items;
}

void MediaAdder::addMediaFilesToSelectedPlaylist(const QStringList& paths)
{
    Interaction& interaction = m_interaction;
    interaction.showProgress("Adding Media Files...", QString(), 0);
    interaction.bringToFront();

    // New items are numbered after those shown: with 3 in the list, the first new one gets 4.
    qint64 n = m_session.movieArrayController().arrangedObjects().size();
    if (!paths.isEmpty())
        n += 1;
    // Without a selected playlist nothing is added, but the steps below still run, as the progress
    // display has to be closed.
    if (m_session.selectedPlaylist())
        m_session.movieArrayController().addObjects(itemsFor(paths, n));

    m_session.movieArrayController().setSelectionIndex(0);
    m_window.reloadTables();
    interaction.hideProgress();
    m_window.hideItemDropTexts();
}

void MediaAdder::addMediaFoldersToSelectedPlaylist(const QStringList& folders)
{
    QStringList entries;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).suffix() == QLatin1String("trm"))
            continue;
        entries << walkFolder(folder);
    }
    addMediaFilesToSelectedPlaylist(entries);
}

void MediaAdder::createPlaylistsWithFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        PlaylistPtr playlist = Playlist::create();
        playlist->setName(QFileInfo(folder).fileName());
        // The playlist is added before its items, since these go through movieArrayController and
        // rely on it being the selected one.
        m_session.playlistArrayController().addObject(playlist);

        qint64 n = m_session.movieArrayController().arrangedObjects().size();
        m_window.reloadTables();
        m_window.hidePlaylistDropText();

        const QStringList entries = walkFolder(folder);
        if (!entries.isEmpty())
            n += 1;
        const QList<MoviePtr> items = itemsFor(entries, n);
        // A folder without media keeps its new, empty playlist, and the item drop hints are left
        // alone.
        if (!items.isEmpty()) {
            m_session.movieArrayController().addObjects(items);
            m_window.hideItemDropTexts();
        }
        m_session.movieArrayController().setSelectionIndex(0);
    }
    m_window.reloadTables();
}

void MediaAdder::addMediaFromOpenDialog(const Sender&)
{
    // With several playlists selected there is no single target, so the dialog is not opened.
    if (m_session.playlistArrayController().selectionIndexes().size() > 1)
        return;
    const QStringList chosen =
        m_interaction.runOpenPanel(Interaction::OpenRequest::files("Choose Media Files To Add", "Add To Playlist", true));
    QStringList accepted;
    for (const QString& path : chosen) {
        const FileTypes::Classes classes = FileTypes::classify(path);
        const bool stillAllowed = Settings::allowImageFiles.value()
            && (classes.testFlag(FileTypes::Image) || classes.testFlag(FileTypes::Pdf));
        // One frame is enough to pass here: withSequences later turns it into the entry for its
        // sequence. itemsFor tests the other files again.
        if (classes.testFlag(FileTypes::Movie) || stillAllowed || isSequenceFrame(path))
            accepted << path;
    }
    if (!accepted.isEmpty())
        addMediaFilesToSelectedPlaylist(accepted);
}

void MediaAdder::addEmptyFolderlist(const Sender&)
{
    Interaction& interaction = m_interaction;
    // The dialog chooses a session file, whatever older titles said.
    const QStringList chosen = interaction.runOpenPanel(
        Interaction::OpenRequest::files("Choose A Session To Add Playlists From", QString(), false, {"trs"}));
    if (chosen.isEmpty() || QFileInfo(chosen.first()).suffix() != QLatin1String("trs"))
        return;

    // Read before asking, so that a damaged file never costs the current session.
    QString error;
    const std::optional<SessionFile::Contents> contents = SessionFile::read(chosen.first(), &error);
    if (!contents) {
        interaction.informAboutFile(
            chosen.first(), QString("The session \"%1\" could not be read.").arg(QFileInfo(chosen.first()).fileName()),
            error);
        return;
    }
    if (!m_session.playlists().isEmpty()) {
        const int answer = interaction.runAlert(
            {"Replace Current Session?", QString(), {"Replace Session", "Add To Session", "Cancel"}});
        // The answer is the button's position: 0 replaces, 1 adds, and anything else leaves the
        // session as it is.
        if (answer == 0)
            m_session.removeAllPlaylists();
        else if (answer != 1)
            return;
    }
    for (const PlaylistPtr& playlist : contents->playlists)
        m_session.playlistArrayController().addObject(playlist);
    // Falls back to the first playlist when the session has no last selected one.
    m_session.playlistArrayController().setSelectionIndex(
        static_cast<int>(m_session.lastSelectedPlaylist().value_or(0)));
}
