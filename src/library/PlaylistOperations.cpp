/*
 * Carries out the main window's playlist and item commands by changing the session's two array
 * controllers and then bringing the window up to date. Items can be shared between playlists as
 * instances, so code that shares or removes them adjusts their instance counts, while copies start
 * as separate items without instances. The sortOrder numbers hold an item's place, and several
 * commands rewrite them from the order shown. New playlists rely on the playlist controller
 * selecting what is inserted, a setting that dividers switch off for a moment and must restore.
 */
#include "PlaylistOperations.h"

#include "library/FilePathRefresher.h"
#include "library/Finder.h"
#include "library/MainWindowPort.h"
#include "model/DatedName.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "session/SessionFile.h"

#include <QDate>

namespace {
const QString cantBeUndone = QStringLiteral("This can't be undone");

// Keeps the first appearance of each item, in playlist order: lists (a, b) and (b, c) give a, b,
// c. An item shared by several playlists as an instance would otherwise be copied once for each.
// The search is linear, so the cost grows with the square of the number of items.
QList<MoviePtr> uniqueItems(const QList<PlaylistPtr>& playlists)
{
    QList<MoviePtr> items;
    for (const PlaylistPtr& playlist : playlists)
        for (const MoviePtr& movie : playlist->movieList())
            if (!items.contains(movie))
                items << movie;
    return items;
}
}

// Keeps references only and owns none of these objects; they must outlive this one.
PlaylistOperations::PlaylistOperations(Session& session, Interaction& interaction, MainWindowPort& window, Finder& finder,
                                       FilePathRefresher& filePathRefresher)
    : m_session(session)
    , m_interaction(interaction)
    , m_window(window)
    , m_finder(finder)
    , m_filePathRefresher(filePathRefresher)
{
}

// One of the three keys is enough; Shift alone does not count.
bool PlaylistOperations::asksForInstances(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The sources keep their own counts and numbers; only the copies are changed.
QList<MoviePtr> PlaylistOperations::numberedCopies(const QList<MoviePtr>& movies)
{
    QList<MoviePtr> copies = SessionFile::copies(movies);
    qint64 order = 1;
    for (const MoviePtr& copy : copies) {
        // A copy arrives with the count of its source. Setting it to 1 first makes removeICount
        // start from the same value for each copy, however many instances the source had.
        copy->setICount(1);
        copy->removeICount();
        copy->setSortOrder(order++);
    }
    return copies;
}

// Name and type are set before the playlist is inserted, so whatever reacts to the insertion sees
// it complete. The scroll and focus calls come last because they work on the selection the
// insertion makes.
void PlaylistOperations::appendSelectedPlaylist(const QString& name, const QString& type)
{
    PlaylistPtr playlist = Playlist::create();
    playlist->setName(name);
    playlist->setPlaylistType(type);
    m_session.playlistArrayController().addObject(playlist);
    m_window.scrollPlaylistTableToSelection();
    m_window.focusPlaylistTable();
}

void PlaylistOperations::addEmptyPlaylist(const Sender&)
{
    appendSelectedPlaylist(Playlist::untitledName, Playlist::kindPlaylist);
}

void PlaylistOperations::addDatedPlaylist(const Sender&)
{
    appendSelectedPlaylist(DatedName::yyMMdd(QDate::currentDate()), Playlist::kindPlaylist);
}

void PlaylistOperations::addEmptySmartlist(const Sender&)
{
    appendSelectedPlaylist(QStringLiteral("Untitled Smartlist"), Playlist::kindSmartlist);
    m_window.reloadTables();
}

void PlaylistOperations::appendDivider(const QString& name)
{
    PlaylistPtr divider = Playlist::create();
    divider->setName(name);
    divider->setPlaylistType(Playlist::kindDivider);
    divider->setIsDivider(true);
    auto& playlists = m_session.playlistArrayController();
    // Has to be read before the divider is added, since afterwards the session is no longer empty.
    const bool select = m_session.playlists().isEmpty();
    playlists.setSelectsInsertedObjects(select);
    playlists.addObject(divider);
    // The setting is shared by later insertions. Left at false, new playlists would not be
    // selected, and found instances would not go into the playlist just made for them.
    playlists.setSelectsInsertedObjects(true);
    m_window.focusPlaylistTable();
}

void PlaylistOperations::addDivider(const Sender&)
{
    appendDivider(QStringLiteral("=================="));
}

void PlaylistOperations::addDatedDivider(const Sender&)
{
    appendDivider(QString("====== %1 ======").arg(DatedName::yyMMdd(QDate::currentDate())));
}

// Closes the gaps a removal leaves: items numbered 1, 3, 4 become 1, 2, 3. The rearranging comes
// after the loop so that the list is sorted with the finished numbers.
void PlaylistOperations::renumberShownItems()
{
    qint64 order = 1;
    for (const MoviePtr& movie : m_session.movieArrayController().arrangedObjects())
        movie->setSortOrder(order++);
    m_session.movieArrayController().rearrangeObjects();
}

void PlaylistOperations::removeSelectedMovies(const Sender&)
{
    Interaction& interaction = m_interaction;
    auto& items = m_session.movieArrayController();
    const QList<MoviePtr> selected = items.selectedObjects();
    if (selected.isEmpty()) {
        interaction.runAlert({"Select a movie and try again", QString(), {"Okay"}});
        return;
    }
    const bool one = selected.size() == 1;
    const int answer = interaction.runAlert({one ? "Remove Selected Movie?" : "Remove Selected Movies?", cantBeUndone,
                                             {one ? "Remove Movie" : "Remove Movies", "Cancel"}});
    // The answer is the index of the button, so 0 is the removing one and anything else leaves the
    // items alone. The other questions in this file work the same way.
    if (answer != 0)
        return;

    // Other playlists may hold the same item as an instance, so its count drops for the place it
    // loses here.
    for (const MoviePtr& movie : selected)
        movie->removeICount();
    items.removeObjects(selected);
    const QList<PlaylistPtr> playlists = m_session.playlistArrayController().selectedObjects();
    // Numbers are rewritten only when a single playlist is selected; with several, the remaining
    // items keep the numbers they have.
    if (playlists.size() == 1)
        renumberShownItems();
    m_window.displayDropText();
    m_window.reloadTables();
    m_window.closeFindPanel();

    // Evaluated after the removal, and the paths are updated only if a selected playlist has a
    // status above AllFound.
    const bool missing = std::any_of(playlists.begin(), playlists.end(),
                                     [](const PlaylistPtr& p) { return p->status() > Playlist::AllFound; });
    if (missing)
        m_filePathRefresher.updateAllFilePaths(Sender::none());
}

// The shared last step of removal, which never asks; callers must have settled that. Counts drop
// once for each place an item loses, so an item in two of the removed playlists is lowered twice.
// This must come before the playlists leave the controller.
void PlaylistOperations::removePlaylists(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists)
        for (const MoviePtr& movie : playlist->movieList())
            movie->removeICount();
    m_session.playlistArrayController().removeObjects(playlists);
    m_window.displayDropText();
    m_window.closeFindPanel();
}

// The cases run from harmless to costly: playlists that are all without items go at once, then a
// single divider, and the rest needs a confirmation. One empty playlist selected together with one
// of three items therefore still asks.
void PlaylistOperations::removeSelectedPlaylists(const Sender&)
{
    const QList<PlaylistPtr> selected = m_session.playlistArrayController().selectedObjects();
    if (selected.isEmpty())
        return;
    // Asks unless nothing is lost: a filter that hides every item does not make a playlist empty.
    const bool allEmpty = std::all_of(selected.begin(), selected.end(),
                                      [](const PlaylistPtr& p) { return p->movieList().isEmpty(); });
    if (allEmpty) {
        removeSelectedPlaylistsWithoutWarning(Sender::none());
        return;
    }
    if (selected.size() == 1 && selected.first()->playlistType() == Playlist::kindDivider) {
        removePlaylists(selected);
        return;
    }
    const bool one = selected.size() == 1;
    const int answer = m_interaction.runAlert(
        {one ? "Remove Selected Playlist?" : "Remove Selected Playlists?", cantBeUndone,
         {one ? "Remove Playlist" : "Remove Playlists", "Cancel"}});
    if (answer != 0)
        return;
    removePlaylists(selected);
    // When the last playlist is gone, the stored title, the session's title and its path are reset
    // together so that they agree.
    if (m_session.playlists().isEmpty()) {
        Settings::sessionTitle.set(Session::untitled);
        m_session.setTitle(Session::untitled);
        m_session.setCurrentSessionPath(Session::untitled);
    }
}

// Reads the selection again instead of taking a list, so the selection must still be the one the
// caller checked.
void PlaylistOperations::removeSelectedPlaylistsWithoutWarning(const Sender&)
{
    const QList<PlaylistPtr> selected = m_session.playlistArrayController().selectedObjects();
    if (!selected.isEmpty())
        removePlaylists(selected);
}

// The sender's title decides: the exact text "Clear Session" leads to the question, and another
// title removes the playlists at once. Changing that menu text changes the behaviour here.
void PlaylistOperations::removeAllPlaylists(const Sender& sender)
{
    if (sender.title == QLatin1String("Clear Session"))
        clearSession();
    else
        m_session.removeAllPlaylists();
}

void PlaylistOperations::clearSession()
{
    if (m_session.playlists().isEmpty())
        m_session.untitle();
    const int answer = m_interaction.runAlert({"Clear this session?", cantBeUndone, {"Clear Session", "Cancel"}});
    if (answer != 0)
        return;
    m_session.playlistArrayController().removeObjects(m_session.playlists());
    m_session.untitle();
    m_window.closeFindPanel();
}

void PlaylistOperations::removeEmptyPlaylists(const Sender&)
{
    QList<PlaylistPtr> empty;
    // Dividers hold no items either, so they are excluded by type. The playlists are gathered
    // first and removed afterwards, because removing them inside the loop would change the list
    // being walked. Without items there are no instance counts to lower.
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().arrangedObjects())
        if (playlist->movieList().isEmpty() && playlist->playlistType() != Playlist::kindDivider)
            empty << playlist;
    m_session.playlistArrayController().removeObjects(empty);
}

// Instances are the found items themselves, shared with the playlists they came from, so a later
// change shows in both places. Copies are separate items with their own numbering.
void PlaylistOperations::createPlaylistWithFoundsItems(const Sender& sender)
{
    Finder& finder = m_finder;
    if (finder.foundMovieObjects().isEmpty())
        return;
    auto& playlists = m_session.playlistArrayController();
    // Taken before the find field is cleared at the end, since the playlist's name needs it.
    const QString text = finder.findString();
    PlaylistPtr playlist = Playlist::create();
    if (asksForInstances(sender.modifiers)) {
        QList<MoviePtr> items;
        for (const MoviePtr& movie : finder.foundMovieObjects())
            if (!items.contains(movie))
                items << movie;
        playlist->setName(QString("Instances of \"%1\"").arg(text));
        // The playlist goes in first and becomes selected, because the item controller then adds
        // the items to the selected playlist. In the copies branch the list is filled directly, so
        // it can be set before the insertion.
        playlists.addObject(playlist);
        m_window.scrollPlaylistTableToSelection();
        for (const MoviePtr& movie : items) {
            // Each shared item gains one instance for its new place, matching the one that is
            // dropped when it is removed.
            movie->addICount();
            m_session.movieArrayController().addObject(movie);
        }
    } else {
        playlist->setName(QString("Copies of \"%1\"").arg(text));
        playlist->setMovieList(numberedCopies(finder.foundMovieObjects()));
        playlists.addObject(playlist);
        m_window.scrollPlaylistTableToSelection();
    }
    m_filePathRefresher.updateAllFilePaths(Sender::none());
    m_session.movieArrayController().setSelectionIndexes({});
    finder.clearResultsAndField();
    m_window.closeFindPanel();
}

// Playlists (a, b) and (b, c) give one new playlist with copies of a, b, c numbered 1 to 3; the
// sources stay as they are. If there are no items at all, no playlist is made, but the paths are
// still updated and the last row is still selected.
void PlaylistOperations::combineIntoNewPlaylist(const QList<PlaylistPtr>& playlists)
{
    const QList<MoviePtr> copies = numberedCopies(uniqueItems(playlists));
    if (!copies.isEmpty()) {
        PlaylistPtr combined = Playlist::create();
        combined->setName(QStringLiteral("Combined Playlists"));
        combined->setMovieList(copies);
        m_session.playlistArrayController().addObject(combined);
    }
    m_filePathRefresher.updateAllFilePaths(Sender::none());
    auto& list = m_session.playlistArrayController();
    // Selects the last row, index 3 for 4 playlists. An empty list is skipped because the index
    // would be -1.
    if (!list.arrangedObjects().isEmpty())
        list.setSelectionIndex(static_cast<int>(list.arrangedObjects().size()) - 1);
    m_window.scrollPlaylistTableToSelection();
}

// Takes the playlists as the controller currently arranges them, so their order decides the order
// of the copies.
void PlaylistOperations::addAllItemsToNewPlaylist(const Sender&)
{
    combineIntoNewPlaylist(m_session.playlistArrayController().arrangedObjects());
}

void PlaylistOperations::addSelectedItemsToNewPlaylist(const Sender&)
{
    const QList<PlaylistPtr> selected = m_session.playlistArrayController().selectedObjects();
    if (selected.size() < 2) {
        m_interaction.runAlert({"Select More Than One Playlist", QString(), {"Okay"}});
        return;
    }
    combineIntoNewPlaylist(selected);
}

// Drops the sorting of both tables but leaves the sortOrder numbers alone, unlike
// bakeCurrentSortOrder, which rewrites them.
void PlaylistOperations::removeSorting(const Sender&)
{
    m_window.clearSortIndicator();
    m_session.movieArrayController().setSortDescriptors({});
    m_session.playlistArrayController().setSortDescriptors({});
}

// Makes the order now on screen the lasting one: items shown as c, a, b get 1, 2, 3. The numbers
// must be written before the sort by sortOrder, which would otherwise bring back the old order.
void PlaylistOperations::bakeCurrentSortOrder(const Sender&)
{
    qint64 order = 1;
    for (const MoviePtr& movie : m_session.movieArrayController().arrangedObjects())
        movie->setSortOrder(order++);
    m_window.clearSortIndicator();
    m_session.sortItemsBySortOrder();
}
