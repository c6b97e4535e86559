/*
 * Builds the main window's menus and the filter button's popup, and connects their entries to the
 * controller's services. Nearly all entries go through addCommand, which hands the service a
 * Sender with the entry's title, tag and the modifier keys; where several entries share one
 * handler, the title or tag is what tells them apart. The recent-sessions list and the flag names
 * are refreshed as their menus open, since both can change while the program runs.
 */
#include "MainWindowMenus.h"

#include "app/MainWindow.h"
#include "library/MovieBundleExporter.h"
#include "library/MovieBundleImporter.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/PlaylistController.h"
#include "export/EdlExporter.h"
#include "export/ManifestExporter.h"
#include "export/NotesExporter.h"
#include "export/OtioExporter.h"
#include "export/ReviewReportExporter.h"
#include "library/DuplicateRemover.h"
#include "library/Finder.h"
#include "library/FlagOperations.h"
#include "library/ItemFilter.h"
#include "library/LinkCommands.h"
#include "library/MediaGatherer.h"
#include "library/Relinker.h"
#include "app/MainWindowViews.h"
#include "library/MediaAdder.h"
#include "library/PlaylistOperations.h"
#include "library/SessionLifecycle.h"
#include "library/ThumbnailCommands.h"
#include "platform/settings/Settings.h"
#include "viewer/MoviePlayerController.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>

// The call order sets the order of the menus in the bar. buildMediaFileCommands must come after
// buildFileMenu and buildItemMenu, because it looks up their menus by title and skips its entries
// when one is not there. The controller's window has to exist already, and this object must
// outlive the use of the menus, since many handlers capture it.
MainWindowMenus::MainWindowMenus(PlaylistController& controller)
    : m_controller(controller)
{
    buildFileMenu();
    buildViewMenu();
    buildFlagMenu();
    buildPlaylistMenu();
    buildItemMenu();
    buildMediaFileCommands();
    buildFindMenu();
    buildThumbnailMenu();
    buildFilterMenu();
    buildExportMenu();
}

// The menu owns the action. With no "before" action the entry goes to the end of the menu,
// otherwise directly above that action. The action is returned so that the caller can add a
// shortcut or a role.
QAction* MainWindowMenus::addCommand(QMenu* menu, const QString& title, qint64 tag,
                                     std::function<void(const Sender&)> command, QAction* before)
{
    auto* action = new QAction(title, menu);
    menu->insertAction(before, action);
    action->setData(tag);
    // The Sender is put together when the entry is chosen, not here, so it carries the title as it
    // reads at that moment and the keys held then. That matters for the flag entries, which are
    // created without a title and named later.
    QObject::connect(action, &QAction::triggered, menu, [action, command = std::move(command)] {
        command(Sender {action->text(), action->data().toLongLong(), QApplication::keyboardModifiers()});
    });
    return action;
}

void MainWindowMenus::buildFileMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&File"));
    QAction* add = addCommand(menu, "Add Media Files...", 0,
                              [this](const Sender& s) { m_controller.mediaAdder().addMediaFromOpenDialog(s); });
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(menu, "Add Playlists From Session...", 0,
               [this](const Sender& s) { m_controller.mediaAdder().addEmptyFolderlist(s); });
    addCommand(menu, "Add Tellreel Movie...", 0,
               [this](const Sender&) { m_controller.movieBundleImporter().addMovieBundleFromOpenDialog(); });
    menu->addSeparator();
    // The handlers capture this local reference by reference, which binds them to the service
    // itself and not to the local name. They stay valid after the method returns for as long as
    // the controller keeps the service alive. The other builders rely on the same thing.
    SessionLifecycle& sessions = m_controller.sessionLifecycle();
    addCommand(menu, "Import Session...", 0, [&sessions](const Sender& s) { sessions.importSession(s); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    buildRecentMenu(menu->addMenu(QObject::tr("Open Recent")));
    menu->addSeparator();
    addCommand(menu, "Save Session", 0, [&sessions](const Sender& s) { sessions.saveSession(s); })
        ->setShortcut(QKeySequence::Save);
    addCommand(menu, "Save Session As...", 0, [&sessions](const Sender& s) { sessions.saveSessionAs(s); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addCommand(menu, "Export Session As Reviewed...", 0,
               [&sessions](const Sender& s) { sessions.exportSessionAsReviewed(s); });
    addCommand(menu, "Export Selected Playlists...", 0,
               [&sessions](const Sender& s) { sessions.exportSelectedPlaylistsAsSession(s); });
    menu->addSeparator();
    // Clearing goes through the playlist operations, unlike the session entries above, which go to
    // the session lifecycle.
    addCommand(menu, "Clear Session", 0,
               [this](const Sender& s) { m_controller.playlistOperations().removeAllPlaylists(s); });
    menu->addSeparator();
    // The window is fetched when the entry is chosen. Raising and activating it brings it forward
    // when it is already open behind another window, which show() alone would not do.
    QAction* preferences = addCommand(menu, "Preferences...", 0, [this](const Sender&) {
        PreferencesWindow* window = m_controller.appPreferences();
        window->show();
        window->raise();
        window->activateWindow();
    });
    preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // On macOS this role moves the entry to the application menu; elsewhere it stays where it is.
    preferences->setMenuRole(QAction::PreferencesRole);
    menu->addSeparator();
    QAction* quit = addCommand(menu, "Quit Tellreel", 0, [](const Sender&) { QApplication::quit(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// Rebuilt each time it opens, from the list the session lifecycle keeps.
void MainWindowMenus::buildRecentMenu(QMenu* recent)
{
    QObject::connect(recent, &QMenu::aboutToShow, recent, [this, recent] {
        // The entries were created by this menu and belong to it, so clearing deletes them
        // together with their connections, and reopening does not pile up old handlers.
        recent->clear();
        const QStringList paths = SessionLifecycle::recentSessions();
        for (const QString& path : paths) {
            // Only the last suffix is dropped: "Day 1.v2.trs" shows as "Day 1.v2". Sessions of the
            // same name in different folders read alike here, so the handler goes by the full
            // path, which it holds as its own copy because the list is gone by then.
            QAction* action = recent->addAction(QFileInfo(path).completeBaseName());
            action->setToolTip(path);
            QObject::connect(action, &QAction::triggered, recent,
                             [this, path] { m_controller.sessionLifecycle().openRecentSession(path); });
        }
        // A disabled entry stands in for an empty list, so the submenu still has something to
        // show.
        if (paths.isEmpty())
            recent->addAction(QObject::tr("No Recent Sessions"))->setEnabled(false);
    });
}

// These are plain commands, not checkable entries, so the menu keeps no record of which view is
// showing.
void MainWindowMenus::buildViewMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&View"));
    addCommand(menu, "As List", 0, [this](const Sender& s) { m_controller.views().switchTabToList(s); });
    addCommand(menu, "As Tiles", 0, [this](const Sender& s) { m_controller.views().switchTabToTiles(s); });
}

void MainWindowMenus::buildFlagMenu()
{
    m_flagMenu = m_controller.window()->menuBar()->addMenu(QObject::tr("Fla&g"));
    // The tag is the flag code, and one handler serves all eight entries. Titles are left blank
    // here and filled in by refreshFlagTitles.
    for (qint64 code = 900; code <= 907; ++code) {
        QAction* action = addCommand(m_flagMenu, QString(), code,
                                     [this](const Sender& s) { m_controller.flagOperations().setFlagImage(s); });
        // The last digit of the code picks the key: 903 gives Key_0 + 3, so Ctrl+Alt+3, and 900
        // gives Ctrl+Alt+0.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + (code - 900))));
        if (code == 900)
            m_flagMenu->addSeparator();
    }
    // Named once now, because a shortcut can fire before the menu has ever been opened, and again
    // at each opening to pick up labels changed in the settings. A label changed in between leaves
    // the title out of date until then, but the tag stays right.
    refreshFlagTitles();
    QObject::connect(m_flagMenu, &QMenu::aboutToShow, m_flagMenu, [this] { refreshFlagTitles(); });
}

void MainWindowMenus::buildExportMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&Export"));
    // Both entries run the same handler with the same tag, so the title is all that tells movie
    // notes from playlist notes. It comes from the exporter's own constants, which keeps the two
    // sides in step.
    for (const QString& title : {NotesExporter::movieNotesTitle, NotesExporter::playlistNotesTitle})
        addCommand(menu, title, 0, [this](const Sender& s) { m_controller.notesExporter().exportNotes(s); });
    addCommand(menu, "Export EDL...", 0, [this](const Sender& s) { m_controller.edlExporter().exportEDL(s); });
    addCommand(menu, "Export Locator List...", 0,
               [this](const Sender& s) { m_controller.edlExporter().exportLocatorList(s); });
    addCommand(menu, "Export Playlist Manifest...", 0,
               [this](const Sender& s) { m_controller.manifestExporter().exportPlaylistManifest(s); });
    menu->addSeparator();
    addCommand(menu, ReviewReportExporter::reportTitle, 0,
               [this](const Sender& s) { m_controller.reviewReportExporter().exportReviewReport(s); });
    addCommand(menu, OtioExporter::otioTitle, 0,
               [this](const Sender& s) { m_controller.otioExporter().exportOpenTimelineIO(s); });
    menu->addSeparator();
    addCommand(menu, "Export Tellreel Movie...", 0,
               [this](const Sender& s) { m_controller.movieBundleExporter().launchExport(s); });
    menu->addSeparator();
    // Removal is also handled by the notes exporter, not by the playlist operations.
    addCommand(menu, "Remove All Notes and Bookmarks...", 0,
               [this](const Sender& s) { m_controller.notesExporter().removeNotesFromPlaylist(s); });
}

// Changes only the titles; the codes in the tags stay as they were built. Code 900 has a fixed
// name, the others take their label from the settings, looked up by the code as text, such as
// "903".
void MainWindowMenus::refreshFlagTitles()
{
    for (QAction* action : m_flagMenu->actions()) {
        // A separator carries no tag and would read as code 0, so without this it would be given a
        // label too.
        if (action->isSeparator())
            continue;
        const qint64 code = action->data().toLongLong();
        action->setText(code == 900 ? QString("No Flag") : Settings::flagLabel(QString::number(code)));
    }
}

void MainWindowMenus::buildPlaylistMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&Playlist"));
    PlaylistOperations& ops = m_controller.playlistOperations();
    QAction* add = addCommand(menu, "New Playlist", 0, [&ops](const Sender& s) { ops.addEmptyPlaylist(s); });
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(menu, "New Dated Playlist", 0, [&ops](const Sender& s) { ops.addDatedPlaylist(s); });
    addCommand(menu, "New Smartlist", 0, [&ops](const Sender& s) { ops.addEmptySmartlist(s); });
    addCommand(menu, "New Divider", 0, [&ops](const Sender& s) { ops.addDivider(s); });
    addCommand(menu, "New Dated Divider", 0, [&ops](const Sender& s) { ops.addDatedDivider(s); });
    menu->addSeparator();
    addCommand(menu, "Combine All Playlists", 0, [&ops](const Sender& s) { ops.addAllItemsToNewPlaylist(s); });
    addCommand(menu, "Combine Selected Playlists", 0,
               [&ops](const Sender& s) { ops.addSelectedItemsToNewPlaylist(s); });
    menu->addSeparator();
    addCommand(menu, "Remove Selected Playlists...", 0, [&ops](const Sender& s) { ops.removeSelectedPlaylists(s); });
    addCommand(menu, "Remove Selected Playlists Without Warning", 0,
               [&ops](const Sender& s) { ops.removeSelectedPlaylistsWithoutWarning(s); });
    addCommand(menu, "Remove Empty Playlists", 0, [&ops](const Sender& s) { ops.removeEmptyPlaylists(s); });
}

void MainWindowMenus::buildItemMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&Items"));
    PlaylistOperations& ops = m_controller.playlistOperations();
    QAction* remove = addCommand(menu, "Remove Selected Items...", 0,
                                 [&ops](const Sender& s) { ops.removeSelectedMovies(s); });
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    addCommand(menu, "Remove Duplicates...", 0,
               [this](const Sender& s) { m_controller.duplicateRemover().removeDuplicateItems(s); });
    menu->addSeparator();
    addCommand(menu, "Remove Sorting", 0, [&ops](const Sender& s) { ops.removeSorting(s); });
    addCommand(menu, "Bake Current Sort Order", 0, [&ops](const Sender& s) { ops.bakeCurrentSortOrder(s); });
    menu->addSeparator();
    // The player window is asked for each time the command runs, so building the menus does not
    // touch it.
    addCommand(menu, "Compare", 0, [this](const Sender& s) { m_controller.playerWindow()->compareSelectedItems(s); });
}

// Compares the full title, including the "&" that marks the access key, so callers must pass the
// same translated string the menu was created with: "&File" matches, "File" does not. Returns null
// when no menu matches.
QMenu* MainWindowMenus::menuTitled(const QString& title) const
{
    for (QAction* action : m_controller.window()->menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// Gathering goes to the File menu, above its first separator; relinking,
// links and the file manager to the Items menu.
void MainWindowMenus::buildMediaFileCommands()
{
    if (QMenu* file = menuTitled(QObject::tr("&File"))) {
        QAction* firstSeparator = nullptr;
        // Stays null when the menu has no separator; the new entries then go to its end.
        for (QAction* action : file->actions())
            if (action->isSeparator() && !firstSeparator)
                firstSeparator = action;
        MediaGatherer& gatherer = m_controller.mediaGatherer();
        // The new separator and both entries are inserted above the old separator, in call order.
        // The menu then reads: the three Add entries, the new separator, the two gather entries,
        // the old separator, Import Session.
        file->insertSeparator(firstSeparator);
        for (const QString& title : {MediaGatherer::gatherSelectedTitle, MediaGatherer::gatherPlaylistsTitle})
            addCommand(file, title, 0, [&gatherer](const Sender& s) { gatherer.gatherMediaFiles(s); }, firstSeparator);
    }

    // This has to be the title used in buildItemMenu. If one is changed alone, the lookup fails
    // and the relink and link commands are left out without any message.
    QMenu* menu = menuTitled(QObject::tr("&Items"));
    if (!menu)
        return;
    Relinker& relinker = m_controller.relinker();
    LinkCommands& links = m_controller.linkCommands();
    menu->addSeparator();
    addCommand(menu, "Link To File...", 0, [&relinker](const Sender& s) { relinker.linkMovieToFile(s); });
    addCommand(menu, "Relink Missing Media In Selected Playlists...", 0,
               [&relinker](const Sender& s) { relinker.autolinkSelectedPlaylists(s); });
    addCommand(menu, "Force Relink Selected Playlists...", 0,
               [&relinker](const Sender& s) { relinker.forcelinkSelectedPlaylists(s); });
    addCommand(menu, "Relink Missing Media In Session...", 0,
               [&relinker](const Sender& s) { relinker.autolinkCurrentSession(s); });
    addCommand(menu, "Remap Paths...", 0, [&relinker](const Sender& s) { relinker.remapPaths(s); });
    addCommand(menu, "Set Automatic Search Folder...", 0,
               [&relinker](const Sender& s) { relinker.setAutoSearchPath(s); });
    menu->addSeparator();
    addCommand(menu, "Reveal In File Manager", 0, [&links](const Sender& s) { links.revealInFinder(s); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    addCommand(menu, "Copy Path", 0, [&links](const Sender& s) { links.copyPath(s); });
    addCommand(menu, "Copy File Name", 0, [&links](const Sender& s) { links.copyFilename(s); });
    addCommand(menu, "Copy Item Link", 0, [&links](const Sender& s) { links.copyMovieLink(s); });
    addCommand(menu, "Copy Playlist Link", 0, [&links](const Sender& s) { links.copyPlaylistLink(s); });
}

void MainWindowMenus::buildFindMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("Fi&nd"));
    Finder& finder = m_controller.finder();
    // QKeySequence::Find, like Save in the File menu, follows the platform's own binding, while
    // Find Next and Find Previous below have fixed keys.
    addCommand(menu, "Find...", 0, [&finder](const Sender& s) { finder.showFindPanel(s); })
        ->setShortcut(QKeySequence::Find);
    addCommand(menu, "Find Next", 0, [&finder](const Sender& s) { finder.selectNextFoundMovie(s); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    addCommand(menu, "Find Previous", 0, [&finder](const Sender& s) { finder.selectPreviousFoundMovie(s); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    // Uses the result of a search but belongs to the playlist operations, not to the finder.
    addCommand(menu, "Make Playlist With Found Items", 0,
               [this](const Sender& s) { m_controller.playlistOperations().createPlaylistWithFoundsItems(s); });
}

void MainWindowMenus::buildThumbnailMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&Thumbnails"));
    ThumbnailCommands& thumbnails = m_controller.thumbnailCommands();
    // The two submenus show the same four titles with tag 0, so the title is the only sign of
    // which frame was picked. Rewording or translating one changes what the handler receives, not
    // just what the user reads.
    const QStringList frames {"First Frame", "Second Frame", "Middle Frame", "Last Frame"};
    QMenu* selected = menu->addMenu(QObject::tr("Recreate Selected Thumbnails"));
    QMenu* all = menu->addMenu(QObject::tr("Recreate All Thumbnails"));
    for (const QString& frame : frames) {
        addCommand(selected, frame, 0, [&thumbnails](const Sender& s) { thumbnails.recreateSelectedThumbnails(s); });
        addCommand(all, frame, 0, [&thumbnails](const Sender& s) { thumbnails.recreateAllThumbnails(s); });
    }
    addCommand(menu, "Recreate Missing Thumbnails", 0,
               [&thumbnails](const Sender& s) { thumbnails.createMissingThumbnails(s); });
    addCommand(menu, "Set Thumbnail Image", 0,
               [&thumbnails](const Sender& s) { thumbnails.recreateCurrentThumbnail(s); });
}

void MainWindowMenus::buildFilterMenu()
{
    // The window is the parent and deletes the menu; setting it on the button below does not hand
    // over ownership.
    m_filterMenu = new QMenu(QObject::tr("Filter"), m_controller.window());
    ItemFilter& filter = m_controller.itemFilter();
    // One handler serves every filter entry. Flag entries are told apart by their tag, 901 to 907;
    // the rest have tag 0 and differ only in title, so those titles are part of what the filter is
    // given and not mere labels.
    auto add = [this, &filter](const QString& title, qint64 tag = 0) {
        addCommand(m_filterMenu, title, tag, [&filter](const Sender& s) { filter.setMovieFilter(s); });
    };
    add("Show All");
    m_filterMenu->addSeparator();
    // Starts at 901, not 900 as in the flag menu: items without a flag have their own "Unflagged"
    // entry below.
    for (qint64 code = 901; code <= 907; ++code)
        add(QString(), code);
    m_filterMenu->addSeparator();
    for (const char* title : {"Unflagged", "Any Flag"})
        add(title);
    m_filterMenu->addSeparator();
    for (const char* title : {"With Notes", "Without Notes", "With Drawings", "Without Drawings", "With Bookmarks",
                              "Without Bookmarks", "With Colour Correction", "Without Colour Correction"})
        add(title);
    m_filterMenu->addSeparator();
    for (const char* title : {"Missing", "Not Missing"})
        add(title);
    // The flag entries were added without text, so they are named now and again each time the menu
    // opens.
    refreshFilterFlagTitles();
    QObject::connect(m_filterMenu, &QMenu::aboutToShow, m_filterMenu, [this] { refreshFilterFlagTitles(); });
    m_controller.window()->moreFiltersButton()->setMenu(m_filterMenu);
}

// Tests the code range, where refreshFlagTitles tests for separators, because this menu also holds
// entries with tag 0. Separators read as 0 as well, so one check passes over both. Without it
// "Show All" and the other fixed titles would be overwritten, and the filter would receive the
// wrong text.
void MainWindowMenus::refreshFilterFlagTitles()
{
    for (QAction* action : m_filterMenu->actions()) {
        const qint64 code = action->data().toLongLong();
        if (code >= 901 && code <= 907)
            action->setText(Settings::flagLabel(QString::number(code)));
    }
}
