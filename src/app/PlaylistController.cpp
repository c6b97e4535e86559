/*
 * Builds the application's objects around one session and runs the start-up and quit sequences;
 * many of the remaining methods hand a single call to a feature. The constructor makes the window,
 * views, features, bindings and menus in that order. awakeFromNib then applies the settings and
 * may load the previous session, and applicationWillTerminate writes the temporary session on the
 * way out. The features hold references to the session and to one another, so both build order and
 * member order matter. Colour changes and finished thumbnails meet in thumbnailDidLoad, which
 * redraws the tables.
 */
#include "PlaylistController.h"

#include "app/Appearance.h"
#include "app/MainWindow.h"
#include "app/MainWindowMenus.h"
#include "app/MainWindowViews.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "library/ItemInfoBox.h"
#include "library/ThumbnailColour.h"
#include "tools/PictureColour.h"
#include "export/EdlExporter.h"
#include "export/ManifestExporter.h"
#include "export/NotesExporter.h"
#include "export/OtioExporter.h"
#include "export/ReviewReportExporter.h"
#include "library/AutomaticSearch.h"
#include "library/DragAndDrop.h"
#include "library/DuplicateRemover.h"
#include "library/FileOpener.h"
#include "library/FilePathRefresher.h"
#include "library/Finder.h"
#include "library/FlagOperations.h"
#include "library/ItemFilter.h"
#include "library/LinkCommands.h"
#include "library/LinkHandler.h"
#include "library/MediaAdder.h"
#include "library/MediaGatherer.h"
#include "library/MovieBundleExporter.h"
#include "library/MovieBundleImporter.h"
#include "library/PlaylistOperations.h"
#include "library/Relinker.h"
#include "library/SessionLifecycle.h"
#include "library/ThumbnailCommands.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/WindowPlacement.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NotificationCenter.h"
#include "session/LegacyUpgrade.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QTableView>
#include <QUrl>

// The views receive this controller while the feature pointers are still null, so no feature
// accessor may be used before buildFeatures has run.
PlaylistController::PlaylistController(Interaction& interaction, QObject* parent)
    : QObject(parent)
    , m_interaction(interaction)
    , m_window(std::make_unique<MainWindow>())
    , m_views(std::make_unique<MainWindowViews>(*this))
{
    WindowPlacement::keep(m_window.get(), QStringLiteral("main"));
    // Must come before bindViews and the menus, which reach the features through this controller's
    // accessors; those dereference their pointers without a test.
    buildFeatures();
    connect(&m_session.playlistArrayController(), &ArrayControllerSignals::selectionChanged, this,
            [this] { m_views->playlistSelectionDidChange(); });
    connect(&m_session, &Session::titleChanged, m_window.get(), &QWidget::setWindowTitle);
    m_views->bindViews();
    m_menus = std::make_unique<MainWindowMenus>(*this);
    connect(m_window.get(), &MainWindow::closing, this, &PlaylistController::windowWillClose);
}

PlaylistController::~PlaylistController()
{
    // ThumbnailColour holds a pointer to the colour management inside m_playerWindow. This body
    // runs before the members are destroyed, so the pointer is cleared while its target still
    // exists.
    ThumbnailColour::use(nullptr);
}

// Each feature is given what it uses; a feature that calls another is built after it.
void PlaylistController::buildFeatures()
{
    Session& session = m_session;
    Interaction& interaction = m_interaction;
    MainWindowPort& window = *m_views;
    // Built first because later features take its state, window behaviour, colour management and
    // loader. It is also declared before them, so it is destroyed after them and those references
    // stay valid.
    m_playerWindow = std::make_unique<MoviePlayerController>(session, interaction, *this);
    m_preferences = std::make_unique<Preferences>(interaction);
    // True means the configuration itself has changed and the viewer must read it again. False
    // means that just the thumbnails look different, so redrawing the tables is enough.
    m_preferences->onColourSettingsChanged([this](bool configuration) {
        if (configuration)
            m_playerWindow->pictureColour().loadConfiguration();
        else
            thumbnailDidLoad();
    });
    m_automaticSearch = std::make_unique<AutomaticSearch>(session, window);
    m_filePathRefresher = std::make_unique<FilePathRefresher>(session, window, *m_automaticSearch);
    m_legacyUpgrade = std::make_unique<LegacyUpgrade>(session, interaction);
    m_sessionLifecycle = std::make_unique<SessionLifecycle>(session, interaction, *m_filePathRefresher, *m_legacyUpgrade);
    m_mediaAdder = std::make_unique<MediaAdder>(session, interaction, window);
    m_flagOperations = std::make_unique<FlagOperations>(session, window);
    m_finder = std::make_unique<Finder>(session, window);
    m_playlistOperations =
        std::make_unique<PlaylistOperations>(session, interaction, window, *m_finder, *m_filePathRefresher);
    m_movieBundleImporter = std::make_unique<MovieBundleImporter>(session, interaction, window);
    // Takes five features by reference, so the importer, the adder, the playlist operations, the
    // path refresher and the session lifecycle must all exist by this point.
    m_dragAndDrop = std::make_unique<DragAndDrop>(
        session, interaction, window,
        DragAndDrop::Features {*m_mediaAdder, *m_playlistOperations, *m_filePathRefresher, *m_sessionLifecycle,
                               *m_movieBundleImporter});
    m_itemFilter = std::make_unique<ItemFilter>(session, window);
    m_duplicateRemover = std::make_unique<DuplicateRemover>(session, interaction, window);
    m_thumbnailCommands = std::make_unique<ThumbnailCommands>(session, window, m_playerWindow->state());
    m_relinker = std::make_unique<Relinker>(session, interaction, window, *m_filePathRefresher);
    m_mediaGatherer = std::make_unique<MediaGatherer>(session, interaction);
    m_linkCommands = std::make_unique<LinkCommands>(session, interaction);
    m_linkHandler = std::make_unique<LinkHandler>(session, interaction, window, m_playerWindow->windowBehaviour(),
                                                  *m_thumbnailCommands);
    m_notesExporter = std::make_unique<NotesExporter>(session, interaction, window);
    m_edlExporter = std::make_unique<EdlExporter>(session, interaction);
    m_manifestExporter = std::make_unique<ManifestExporter>(session, interaction);
    m_reviewReportExporter = std::make_unique<ReviewReportExporter>(session, interaction);
    m_reviewReportExporter->useColourManagement(&m_playerWindow->colourManagement());
    m_otioExporter = std::make_unique<OtioExporter>(session, interaction);
    m_movieBundleExporter = std::make_unique<MovieBundleExporter>(session, interaction);
    m_fileOpener = std::make_unique<FileOpener>(session, interaction, *m_mediaAdder, *m_sessionLifecycle,
                                                *m_movieBundleImporter, m_playerWindow->loader());
}

// Made on first request and kept, so the result is never null and a reopened window is the same
// object. Its constructor fills the fields from the settings store, which is why the defaults
// should be registered before the first call.
PreferencesWindow* PlaylistController::appPreferences()
{
    if (!m_appPreferences) {
        m_appPreferences = std::make_unique<PreferencesWindow>(*m_preferences);
        WindowPlacement::keep(m_appPreferences.get(), QStringLiteral("preferences"));
    }
    return m_appPreferences.get();
}

void PlaylistController::awakeFromNib()
{
    // Drag types are registered by the views' models (MainWindowViews::bindViews).
    m_window->itemInfoBox()->hide();

    // Has to precede the settings read below: it registers the defaults they fall back on and
    // corrects stored values.
    m_preferences->registerDefaultsAndApplyCorrections();
    Appearance::apply(Settings::appearance.value());
    startColourManagement();

    // A value of 1 opens on the tiles; with another value the window stays on the tab it already
    // shows.
    if (Settings::initialTabItem.value() == 1)
        m_views->switchTabToTiles(Sender::none());
    if (!Settings::showDropText.value())
        m_views->hideAllDropTexts();

    m_session.sortItemsBySortOrder();

    auto& notifications = NotificationCenter::instance();
    // UniqueConnection prevents a doubled redraw if the connection is made again. Qt can check
    // this for a member function but not for a lambda such as the one below.
    connect(&notifications, &NotificationCenter::thumbnailComplete, this, &PlaylistController::thumbnailDidLoad,
            Qt::UniqueConnection);
    connect(&notifications, &NotificationCenter::closeProgressWindow, this,
            [this] { hideProgressWindow(Sender::none()); });

    if (Settings::loadPreviousSessionOnStartup.value()) {
        m_sessionLifecycle->loadTempSession(Sender::none());
        // Read after the load, which is what can supply the index. Without a remembered playlist,
        // value_or gives 0 and the first row is selected.
        m_session.playlistArrayController().setSelectionIndex(
            static_cast<int32_t>(m_session.lastSelectedPlaylist().value_or(0)));
        m_window->playlistDropZone()->setFocus();
        m_session.setTitle(Settings::sessionTitle.value());
    }

    // Runs whether or not the previous session was loaded.
    m_session.setCurrentSessionPath(Settings::sessionPath.value());

    m_views->setMaximumTileSize(QSize(150, 100));

    // Comes after the load so that the playlists just read take part in the refresh.
    m_filePathRefresher->updateAllFilePaths(Sender::none());

    // The test keeps index 0 from being selected in an empty list.
    if (!m_session.movieArrayController().arrangedObjects().isEmpty())
        m_session.movieArrayController().setSelectionIndex(0);

    m_legacyUpgrade->checkMovies(Sender::none());
    // Set last because quitOnSignal uses it to tell a finished start-up from a partial one.
    m_started = true;
}

void PlaylistController::applicationWillFinishLaunching()
{
    m_linkHandler->registerHandler();
}

void PlaylistController::openArguments(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments) {
        const QUrl url(argument);
        if (argument.startsWith(QLatin1String("tellreel:"), Qt::CaseInsensitive))
            m_linkHandler->handleURLEvent(argument);
        else if (url.isLocalFile())
            files << url.toLocalFile();
        else
            files << QFileInfo(argument).absoluteFilePath();
    }
    if (!files.isEmpty())
        m_fileOpener->openFiles(files);
}

bool PlaylistController::processFile(const QString& path)
{
    return m_fileOpener->processFile(path);
}

void PlaylistController::windowWillClose()
{
    // Tests the member instead of calling appPreferences(), which would build the window just to
    // hide it.
    if (m_appPreferences)
        m_appPreferences->hide();
}

// Saves once, however often it is called; later calls return the stored result of the first save.
bool PlaylistController::applicationWillTerminate()
{
    if (!m_terminated) {
        m_terminated = true;
        m_temporarySessionKept = m_sessionLifecycle->saveTempSession();
        m_playerWindow->orderOutFloatingPanels();
    }
    return m_temporarySessionKept;
}

int PlaylistController::quitOnSignal()
{
    // Saving now could replace the stored session with one that has not been loaded yet, so the
    // quit counts as successful without a save.
    if (!m_started)
        return 0;
    return applicationWillTerminate() ? 0 : 1;
}

void PlaylistController::checkToClose(const Sender&)
{
    const QList<PlaylistPtr>& playlists = m_session.playlists();
    if (playlists.isEmpty() || playlists.last()->name() != QLatin1String("File From Link"))
        return;
    // Removed before the quit is requested, so a session saved afterwards does not contain it.
    m_session.playlistArrayController().removeObject(playlists.last());
    // Queued so that the calling code returns before the signal is emitted from the event loop.
    QMetaObject::invokeMethod(this, &PlaylistController::terminateRequested, Qt::QueuedConnection);
}

void PlaylistController::hideProgressWindow(const Sender&)
{
    m_interaction.hideProgress();
}

void PlaylistController::startColourManagement()
{
    ColourManagement& management = m_playerWindow->colourManagement();
    ThumbnailColour::use(&management);
    m_views->itemInfoBox().colourSpaceField().use(&management, [this](const MoviePtr& movie, const QString& space) {
        // Choosing the space the movie already has must not mark the session as modified or cause
        // a redraw.
        if (movie->colourSpace() == space)
            return;
        movie->setColourSpace(space);
        m_session.setSessionIsModified(true);
        // The viewer needs refreshing just when the edited movie is the one it shows; the tables
        // are redrawn either way.
        if (m_playerWindow->state().mCurrentMovie() == movie)
            m_playerWindow->pictureColour().showCurrentColour();
        thumbnailDidLoad();
    });
    // Connected before loadConfiguration so that a change signalled during that first read also
    // reaches the tables.
    connect(&management, &ColourManagement::changed, this, &PlaylistController::thumbnailDidLoad, Qt::UniqueConnection);
    m_playerWindow->pictureColour().loadConfiguration();
}

void PlaylistController::thumbnailDidLoad()
{
    m_views->reloadTables();
}

void PlaylistController::hideMainWindow()
{
    m_window->hide();
}

void PlaylistController::restoreMainWindow()
{
    m_window->show();
    m_window->raise();
}

void PlaylistController::saveTemporarySession()
{
    // The result is dropped and m_terminated stays unset, so the quit sequence still does its own
    // save.
    m_sessionLifecycle->saveTempSession();
}

void PlaylistController::refreshFilePaths()
{
    m_filePathRefresher->updateAllFilePaths(Sender::none());
}

void PlaylistController::refreshItemLists()
{
    m_views->reloadTables();
}

void PlaylistController::copyPaths(const QList<MoviePtr>& items)
{
    m_linkCommands->copyPaths(items);
}

void PlaylistController::copyFilenames(const QList<MoviePtr>& items)
{
    m_linkCommands->copyFilenames(items);
}

void PlaylistController::revealFiles(const QList<MoviePtr>& items)
{
    m_linkCommands->revealFiles(items);
}
