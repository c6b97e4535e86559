#include "PlaylistOperations.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "app/SessionFile.h"
#include "library/FilePathRefresher.h"
#include "library/Finder.h"
#include "library/MainWindowViews.h"
#include "model/DatedName.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"

#include <QDate>
#include <QTableView>

namespace {
const QString untitledSession = QStringLiteral("Untitled Session");
const QString cantBeUndone = QStringLiteral("This can't be undone");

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

bool PlaylistOperations::asksForInstances(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

QList<MoviePtr> PlaylistOperations::numberedCopies(const QList<MoviePtr>& movies)
{
    QList<MoviePtr> copies = SessionFile::copies(movies);
    qint64 order = 1;
    for (const MoviePtr& copy : copies) {
        copy->setICount(1);
        copy->removeICount();
        copy->setSortOrder(order++);
    }
    return copies;
}

void PlaylistOperations::appendSelectedPlaylist(const QString& name, const QString& type)
{
    PlaylistPtr playlist = Playlist::create();
    playlist->setName(name);
    playlist->setPlaylistType(type);
    m_controller.playlistArrayController().addObject(playlist);
    m_controller.views().scrollPlaylistTableToSelection();
    m_controller.window()->playlistDropZone()->setFocus();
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
    m_controller.reloadTables();
}

void PlaylistOperations::appendDivider(const QString& name)
{
    PlaylistPtr divider = Playlist::create();
    divider->setName(name);
    divider->setPlaylistType(Playlist::kindDivider);
    divider->setIsDivider(true);
    auto& playlists = m_controller.playlistArrayController();
    const bool select = m_controller.playlists().isEmpty();
    playlists.setSelectsInsertedObjects(select);
    playlists.addObject(divider);
    playlists.setSelectsInsertedObjects(true);
    m_controller.window()->playlistDropZone()->setFocus();
}

void PlaylistOperations::addDivider(const Sender&)
{
    appendDivider(QStringLiteral("=================="));
}

void PlaylistOperations::addDatedDivider(const Sender&)
{
    appendDivider(QString("====== %1 ======").arg(DatedName::yyMMdd(QDate::currentDate())));
}

void PlaylistOperations::renumberShownItems()
{
    qint64 order = 1;
    for (const MoviePtr& movie : m_controller.movieArrayController().arrangedObjects())
        movie->setSortOrder(order++);
    m_controller.movieArrayController().rearrangeObjects();
}

void PlaylistOperations::removeSelectedMovies(const Sender&)
{
    Interaction& interaction = m_controller.interaction();
    auto& items = m_controller.movieArrayController();
    const QList<MoviePtr> selected = items.selectedObjects();
    if (selected.isEmpty()) {
        interaction.runAlert({"Select a movie and try again", QString(), {"Okay"}});
        return;
    }
    const bool one = selected.size() == 1;
    const int answer = interaction.runAlert({one ? "Remove Selected Movie?" : "Remove Selected Movies?", cantBeUndone,
                                             {one ? "Remove Movie" : "Remove Movies", "Cancel"}});
    if (answer != 0)
        return;

    for (const MoviePtr& movie : selected)
        movie->removeICount();
    items.removeObjects(selected);
    const QList<PlaylistPtr> playlists = m_controller.playlistArrayController().selectedObjects();
    if (playlists.size() == 1)
        renumberShownItems();
    m_controller.views().displayDropText(Sender::none());
    m_controller.reloadTables();
    m_controller.finder().closeFindPanel();

    const bool missing = std::any_of(playlists.begin(), playlists.end(),
                                     [](const PlaylistPtr& p) { return p->status() > Playlist::AllFound; });
    if (missing)
        m_controller.filePathRefresher().updateAllFilePaths(Sender::none());
}

void PlaylistOperations::removePlaylists(const QList<PlaylistPtr>& playlists)
{
    for (const PlaylistPtr& playlist : playlists)
        for (const MoviePtr& movie : playlist->movieList())
            movie->removeICount();
    m_controller.playlistArrayController().removeObjects(playlists);
    m_controller.views().displayDropText(Sender::none());
    m_controller.finder().closeFindPanel();
}

void PlaylistOperations::removeSelectedPlaylists(const Sender&)
{
    const QList<PlaylistPtr> selected = m_controller.playlistArrayController().selectedObjects();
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
    const int answer = m_controller.interaction().runAlert(
        {one ? "Remove Selected Playlist?" : "Remove Selected Playlists?", cantBeUndone,
         {one ? "Remove Playlist" : "Remove Playlists", "Cancel"}});
    if (answer != 0)
        return;
    removePlaylists(selected);
    if (m_controller.playlists().isEmpty()) {
        Settings::sessionTitle.set(untitledSession);
        m_controller.window()->setWindowTitle(untitledSession);
        m_controller.setCurrentSessionPath(untitledSession);
    }
}

void PlaylistOperations::removeSelectedPlaylistsWithoutWarning(const Sender&)
{
    const QList<PlaylistPtr> selected = m_controller.playlistArrayController().selectedObjects();
    if (!selected.isEmpty())
        removePlaylists(selected);
}

void PlaylistOperations::removeAllPlaylists(const Sender& sender)
{
    auto untitle = [this] {
        m_controller.setCurrentSessionPath(untitledSession);
        Settings::sessionPath.set(untitledSession);
    };
    auto& playlists = m_controller.playlistArrayController();
    if (m_controller.playlists().isEmpty())
        untitle();
    if (sender.title == QLatin1String("Clear Session")) {
        const int answer = m_controller.interaction().runAlert(
            {"Clear this session?", cantBeUndone, {"Clear Session", "Cancel"}});
        if (answer != 0)
            return;
        playlists.removeObjects(m_controller.playlists());
        untitle();
        m_controller.finder().closeFindPanel();
        return;
    }
    playlists.removeObjects(playlists.arrangedObjects());
    untitle();
}

void PlaylistOperations::removeEmptyPlaylists(const Sender&)
{
    QList<PlaylistPtr> empty;
    for (const PlaylistPtr& playlist : m_controller.playlistArrayController().arrangedObjects())
        if (playlist->movieList().isEmpty() && playlist->playlistType() != Playlist::kindDivider)
            empty << playlist;
    m_controller.playlistArrayController().removeObjects(empty);
}

void PlaylistOperations::createPlaylistWithFoundsItems(const Sender& sender)
{
    Finder& finder = m_controller.finder();
    if (finder.foundMovieObjects().isEmpty())
        return;
    auto& playlists = m_controller.playlistArrayController();
    const QString text = finder.findString();
    PlaylistPtr playlist = Playlist::create();
    if (asksForInstances(sender.modifiers)) {
        QList<MoviePtr> items;
        for (const MoviePtr& movie : finder.foundMovieObjects())
            if (!items.contains(movie))
                items << movie;
        playlist->setName(QString("Instances of \"%1\"").arg(text));
        playlists.addObject(playlist);
        m_controller.views().scrollPlaylistTableToSelection();
        for (const MoviePtr& movie : items) {
            movie->addICount();
            m_controller.movieArrayController().addObject(movie);
        }
    } else {
        playlist->setName(QString("Copies of \"%1\"").arg(text));
        playlist->setMovieList(numberedCopies(finder.foundMovieObjects()));
        playlists.addObject(playlist);
        m_controller.views().scrollPlaylistTableToSelection();
    }
    m_controller.filePathRefresher().updateAllFilePaths(Sender::none());
    m_controller.movieArrayController().setSelectionIndexes({});
    finder.clearResultsAndField();
    finder.closeFindPanel();
}

void PlaylistOperations::combineIntoNewPlaylist(const QList<PlaylistPtr>& playlists)
{
    const QList<MoviePtr> copies = numberedCopies(uniqueItems(playlists));
    if (!copies.isEmpty()) {
        PlaylistPtr combined = Playlist::create();
        combined->setName(QStringLiteral("Combined Playlists"));
        combined->setMovieList(copies);
        m_controller.playlistArrayController().addObject(combined);
    }
    m_controller.filePathRefresher().updateAllFilePaths(Sender::none());
    auto& list = m_controller.playlistArrayController();
    if (!list.arrangedObjects().isEmpty())
        list.setSelectionIndex(static_cast<int>(list.arrangedObjects().size()) - 1);
    m_controller.views().scrollPlaylistTableToSelection();
}

void PlaylistOperations::addAllItemsToNewPlaylist(const Sender&)
{
    combineIntoNewPlaylist(m_controller.playlistArrayController().arrangedObjects());
}

void PlaylistOperations::addSelectedItemsToNewPlaylist(const Sender&)
{
    const QList<PlaylistPtr> selected = m_controller.playlistArrayController().selectedObjects();
    if (selected.size() < 2) {
        m_controller.interaction().runAlert({"Select More Than One Playlist", QString(), {"Okay"}});
        return;
    }
    combineIntoNewPlaylist(selected);
}

void PlaylistOperations::removeSorting(const Sender&)
{
    m_controller.views().clearSortIndicators();
    m_controller.movieArrayController().setSortDescriptors({});
    m_controller.playlistArrayController().setSortDescriptors({});
}

void PlaylistOperations::bakeCurrentSortOrder(const Sender&)
{
    qint64 order = 1;
    for (const MoviePtr& movie : m_controller.movieArrayController().arrangedObjects())
        movie->setSortOrder(order++);
    m_controller.views().sortItemsBySortOrder();
}
