/*
 * Carries out drops on the playlist table, the item table and the tiles. Payload::fromMimeData
 * decodes the drag and validateDrop says whether the position is allowed; then tableAcceptDrop or
 * collectionAcceptDrop picks one action. Files are split by kind and handed to the bundle, session
 * or media features, while row sets lead to a reorder or to a copy, move or instance into another
 * playlist. Row sets are plain positions in the shown lists, so they have to be turned into
 * records before anything changes those lists.
 */
#include "DragAndDrop.h"

#include "library/FilePathRefresher.h"
#include "library/MainWindowPort.h"
#include "library/MediaAdder.h"
#include "library/MovieBundleImporter.h"
#include "library/PlaylistOperations.h"
#include "library/SessionLifecycle.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
const QString tooManyPlaylists = QStringLiteral("Too many playlists selected");

// Records at the given rows of a list, in ascending row order; rows past its end are skipped.
template<typename T>
QList<T> atRows(const QList<T>& list, const IndexSet& rows)
{
    QList<T> objects;
    for (quint64 row : rows.indexes())
        if (row < quint64(list.size()))
            objects << list.at(static_cast<qsizetype>(row));
    return objects;
}

// The stored list after the shown objects were put in a new order: the shown
// objects take the places shown objects had, hidden ones keep theirs.
template<typename T>
QList<T> mergedOrder(const QList<T>& stored, const QList<T>& shownBefore, const QList<T>& shownAfter)
{
    // Stored A, h, B, C with h hidden, and the shown A, B, C reordered to C, A, B, gives C, h, A,
    // B. Items hidden by a search thus keep their places when the visible ones are moved.
    QList<T> result = stored;
    QList<T> remaining = shownBefore;
    qsizetype next = 0;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const qsizetype at = remaining.indexOf(result.at(i));
        if (at < 0)
            continue;
        // Blanking the matched entry lets each shown occurrence be used once. A record standing
        // twice in the list then takes two places, and next cannot run past the end of shownAfter.
        remaining[at] = nullptr;
        result[i] = shownAfter.at(next++);
    }
    return result;
}
}

DragAndDrop::Payload DragAndDrop::Payload::fromMimeData(const QMimeData& data)
{
    Payload payload;
    if (data.hasFormat(movieRowsType))
        payload.movieRows = unarchivedRows(data.data(movieRowsType));
    if (data.hasFormat(playlistRowsType))
        payload.playlistRows = unarchivedRows(data.data(playlistRowsType));
    // Links that are not local files are skipped, so a drag holding nothing else gives an empty
    // payload, which validateDrop refuses.
    if (data.hasUrls())
        for (const QUrl& url : data.urls())
            if (url.isLocalFile())
                payload.filePaths << url.toLocalFile();
    return payload;
}

QByteArray DragAndDrop::archivedRows(const QList<int>& rows)
{
    QList<quint64> indexes;
    for (int row : rows)
        if (row >= 0)
            indexes << quint64(row);
    return KeyedArchiver::archivedDataWithRootObject(QVariant::fromValue(IndexSet::fromIndexes(indexes)));
}

std::optional<IndexSet> DragAndDrop::unarchivedRows(const QByteArray& bytes)
{
    const QVariant root = KeyedUnarchiver::unarchiveObjectWithData(bytes);
    // Bytes that do not unarchive to an index set count as no rows at all, the same as if the
    // format were absent from the drag.
    if (!root.canConvert<IndexSet>())
        return std::nullopt;
    return root.value<IndexSet>();
}

bool DragAndDrop::validateDrop(Target target, const Payload& payload, bool ontoRow)
{
    if (payload.isEmpty())
        return false;
    switch (target) {
    case Target::Tiles:
        return true;
    case Target::PlaylistTable:
        // When items and other content come together, the items decide which position is allowed.
        return payload.movieRows ? ontoRow : !ontoRow;
    case Target::ItemTable:
        return !payload.playlistRows && !ontoRow;
    }
    return false;
}

DragAndDrop::SortedPaths DragAndDrop::sortPaths(const QStringList& paths)
{
    SortedPaths sorted;
    for (const QString& path : paths) {
        // Folders are told apart before the media check, so they are taken whatever their name. A
        // file that is not accepted media is left out without a message; callers notice only when
        // both lists stay empty.
        if (QFileInfo(path).isDir())
            sorted.folders << path;
        else if (MediaAdder::isAcceptedMedia(path))
            sorted.files << path;
    }
    return sorted;
}

QStringList DragAndDrop::openMovieBundles(const QStringList& paths)
{
    QStringList bundles;
    QStringList rest;
    // The suffix is compared case sensitively, here and for session files. An empty return value
    // tells the callers that the drop held nothing but bundles.
    for (const QString& path : paths)
        (QFileInfo(path).suffix() == QLatin1String("trm") ? bundles : rest) << path;
    if (!bundles.isEmpty())
        m_features.movieBundleImporter.openMovieBundles(bundles);
    return rest;
}

bool DragAndDrop::importSessions(const QStringList& paths)
{
    QStringList sessions;
    for (const QString& path : paths)
        if (QFileInfo(path).suffix() == QLatin1String("trs"))
            sessions << path;
    // One session file is enough to return true, and tableAcceptDrop then adds no media from the
    // same drop.
    if (sessions.isEmpty())
        return false;
    m_features.sessionLifecycle.dragSessionImportFiles(sessions);
    return true;
}

bool DragAndDrop::dropFilesOnItems(const SortedPaths& sorted)
{
    const PlaylistPtr selected = m_session.selectedPlaylist();
    // The media adder works on the selected playlist, so a new playlist is made when there is none
    // to receive the files or the selection is a divider. It takes the name of the first dropped
    // folder; with loose files alone it keeps the name it was created with.
    if (m_session.playlists().isEmpty() || (selected && selected->playlistType() == Playlist::kindDivider)
        || !selected) {
        PlaylistPtr playlist = Playlist::create();
        if (!sorted.folders.isEmpty())
            playlist->setName(QFileInfo(sorted.folders.first()).fileName());
        m_session.playlistArrayController().addObject(playlist);
    }
    Interaction& interaction = m_interaction;
    interaction.showProgress("Adding Media Files...", QString(), 0);
    MediaAdder& adder = m_features.mediaAdder;
    if (!sorted.folders.isEmpty())
        adder.addMediaFoldersToSelectedPlaylist(sorted.folders);
    if (!sorted.files.isEmpty())
        adder.addMediaFilesToSelectedPlaylist(sorted.files);
    m_session.movieArrayController().setSelectionIndex(0);
    m_session.setSessionIsModified(true);
    interaction.hideProgress();
    return true;
}

void DragAndDrop::reorderShownItems(const IndexSet& rows, int to)
{
    auto& items = m_session.movieArrayController();
    QList<MoviePtr>* stored = items.contentList();
    // A copy, because mergedOrder needs the order from before the move as well as the new one.
    const QList<MoviePtr> before = items.arrangedObjects();
    QList<MoviePtr> after = before;
    // Moving rows 0 and 2 of A, B, C, D to insertion index 4 gives B, D, A, C. The index counts
    // positions before the move, and moveRows lowers it for each row taken from above it.
    moveRows(after, rows, to);
    *stored = mergedOrder(*stored, before, after);
    // Numbers the whole stored list from 1, hidden items included, so that the sort by sort order
    // below reproduces the merged order. Numbering only the shown items would let them collide
    // with the hidden ones.
    qint64 order = 1;
    for (const MoviePtr& movie : *stored)
        movie->setSortOrder(order++);
    m_window.clearSortIndicator();
    m_session.sortItemsBySortOrder();
    m_window.reloadTables();
}

void DragAndDrop::reorderPlaylists(const IndexSet& rows, int to)
{
    auto& playlists = m_session.playlistArrayController();
    const QList<PlaylistPtr> before = playlists.arrangedObjects();
    QList<PlaylistPtr> after = before;
    moveRows(after, rows, to);
    // The order of playlists is the order of this list itself, so no numbering is needed, but the
    // shown list has to be rebuilt from it.
    m_session.playlists() = mergedOrder(m_session.playlists(), before, after);
    playlists.rearrangeObjects();
}

bool DragAndDrop::dropItemsOnPlaylist(const IndexSet& rows, int row, Qt::KeyboardModifiers modifiers)
{
    const QList<PlaylistPtr> shown = m_session.playlistArrayController().arrangedObjects();
    if (row < 0 || row >= shown.size())
        return false;
    const PlaylistPtr target = shown.at(row);
    // A row of another kind, such as a divider, cannot hold items. The drop still counts as
    // handled, though nothing is added or moved.
    if (target->playlistType() != Playlist::kindPlaylist) {
        m_window.reloadTables();
        finish();
        return true;
    }
    // The rows name positions in the list shown now; take the records before
    // clearing the search field changes that list.
    auto& items = m_session.movieArrayController();
    const QList<MoviePtr> dragged = atRows(items.arrangedObjects(), rows);
    // Empty when each dragged row lies past the end of the shown list; the user is then not asked
    // anything.
    if (dragged.isEmpty())
        return false;
    Interaction& interaction = m_interaction;
    const QString searchText = m_window.searchText();

    if (PlaylistOperations::asksForInstances(modifiers)) {
        // The answer is the position of the pressed button, so 0 is Instance. Cancelling returns
        // before the search field is cleared, which leaves nothing to restore.
        const int answer = interaction.runAlert({QString("Instance items to \"%1\"?").arg(target->name()), QString(),
                                                 {"Instance", "Cancel"}, Interaction::Style::Informational});
        if (answer != 0)
            return false;
        m_window.setSearchText(QString());
        for (const MoviePtr& movie : dragged) {
            // An instance is the same record standing in a further list, so its count goes up by
            // one for each entry added. The copies made in the other branch are records of their
            // own.
            movie->addICount();
            target->mutableMovieList() << movie;
        }
    } else {
        const int answer = interaction.runAlert(
            {"Add To Playlist", "Would you like to Copy or Move these items?", {"Copy", "Move", "Cancel"}});
        if (answer != 0 && answer != 1)
            return false;
        m_window.setSearchText(QString());
        // Taken before the loop, since the list grows with each copy. With 5 items in the target,
        // a copy numbered 1 gets sort order 6 and the next one 7.
        const qint64 n = target->movieList().size();
        for (const MoviePtr& copy : PlaylistOperations::numberedCopies(dragged)) {
            copy->setSortOrder(n + copy->sortOrder());
            target->mutableMovieList() << copy;
        }
        // A move is the copy above plus taking the originals out of the list they came from. Their
        // instance counts drop to match, and the items left behind are renumbered to close the
        // gaps.
        if (answer == 1) {
            for (const MoviePtr& movie : dragged)
                movie->removeICount();
            items.removeObjects(dragged);
            m_features.playlistOperations.renumberShownItems();
        }
    }
    // Puts back the user's search, which both branches cleared before changing the lists.
    m_window.setSearchText(searchText);
    m_features.filePathRefresher.updateAllFilePaths(Sender::none());
    items.rearrangeObjects();
    m_window.reloadTables();
    return true;
}

void DragAndDrop::finish()
{
    m_window.closeFindPanel();
    m_interaction.bringToFront();
}

bool DragAndDrop::tableAcceptDrop(Target target, const Payload& payload, int row, bool ontoRow,
                                  Qt::KeyboardModifiers modifiers)
{
    Interaction& interaction = m_interaction;
    const qsizetype selectedPlaylists = m_session.playlistArrayController().selectionIndexes().size();
    // Checked before anything else, so dragged items are refused on both tables while several
    // playlists are selected. Only the wording depends on the target.
    if (selectedPlaylists >= 2 && payload.movieRows) {
        if (target == Target::PlaylistTable)
            interaction.runAlert({tooManyPlaylists, "Select only one playlist and try again",
                                  {"Sorry guv - won't do it again"}});
        else
            interaction.runAlert({tooManyPlaylists, "Select one and try again", {"Okay"}});
        return false;
    }

    // Files take precedence: a payload that also carries rows is treated as a file drop.
    if (payload.hasFiles()) {
        const QStringList paths = openMovieBundles(payload.filePaths);
        // The order matters: bundles have already been taken out, importSessions runs only if
        // paths are left, and media are added only if it found no session. A drop of bundles alone
        // goes straight to finish.
        if (!paths.isEmpty() && !importSessions(paths)) {
            interaction.setBusyCursor(true);
            const SortedPaths sorted = sortPaths(paths);
            // This early return has to restore the cursor itself, as it skips the reset further
            // down.
            if (sorted.folders.isEmpty() && sorted.files.isEmpty()) {
                interaction.setBusyCursor(false);
                return false;
            }
            if (target == Target::PlaylistTable) {
                // Dropped folders become playlists, while the loose files share one new playlist
                // instead of joining the one selected before.
                if (!sorted.folders.isEmpty())
                    m_features.mediaAdder.createPlaylistsWithFolders(sorted.folders);
                if (!sorted.files.isEmpty()) {
                    m_features.playlistOperations.addEmptyPlaylist(Sender::none());
                    m_features.mediaAdder.addMediaFilesToSelectedPlaylist(sorted.files);
                }
            } else {
                dropFilesOnItems(sorted);
            }
            interaction.setBusyCursor(false);
        }
        finish();
        return true;
    }
    if (payload.playlistRows && !payload.movieRows && target == Target::PlaylistTable) {
        reorderPlaylists(*payload.playlistRows, row);
        finish();
        return true;
    }
    if (payload.movieRows && target == Target::ItemTable) {
        reorderShownItems(*payload.movieRows, row);
        finish();
        return true;
    }
    // Items dropped between playlist rows match no case and are refused below.
    if (payload.movieRows && target == Target::PlaylistTable && ontoRow)
        return dropItemsOnPlaylist(*payload.movieRows, row, modifiers);
    return false;
}

bool DragAndDrop::collectionAcceptDrop(const Payload& payload, int index)
{
    Interaction& interaction = m_interaction;
    if (payload.hasFiles()) {
        const QStringList paths = openMovieBundles(payload.filePaths);
        if (paths.isEmpty())
            return true;
        // The first path left decides. If it is a session, that one is imported and the other
        // paths are not looked at.
        if (QFileInfo(paths.first()).suffix() == QLatin1String("trs")) {
            m_features.sessionLifecycle.dragSessionImport(paths.first());
            return true;
        }
        interaction.setBusyCursor(true);
        const SortedPaths sorted = sortPaths(paths);
        // Kept in a variable so that the busy cursor is reset on one path, whether or not anything
        // was accepted.
        const bool accepted = !sorted.folders.isEmpty() || !sorted.files.isEmpty();
        if (accepted)
            dropFilesOnItems(sorted);
        interaction.setBusyCursor(false);
        return accepted;
    }
    if (payload.movieRows) {
        // Tiles show the items of a playlist, so the index is an insertion position among the
        // shown items, as on the item table.
        if (m_session.playlistArrayController().selectionIndexes().size() < 2) {
            reorderShownItems(*payload.movieRows, index);
            return true;
        }
        interaction.runAlert({tooManyPlaylists, "Select only one and try again", {"Okay"}});
        return false;
    }
    return false;
}
