#include "PlaylistController.h"

#include "app/LegacyUpgrade.h"
#include "app/MainWindow.h"
#include "app/MainWindowMenus.h"
#include "app/MovieBundleExporter.h"
#include "app/MovieBundleImporter.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/SessionLifecycle.h"
#include "export/EdlExporter.h"
#include "export/ManifestExporter.h"
#include "export/NotesExporter.h"
#include "library/FilePathRefresher.h"
#include "library/FlagOperations.h"
#include "library/LinkHandler.h"
#include "library/MainWindowViews.h"
#include "library/MediaAdder.h"
#include "library/PlaylistOperations.h"
#include "library/DragAndDrop.h"
#include "library/Finder.h"
#include "library/ItemFilter.h"
#include "library/DuplicateRemover.h"
#include "library/ThumbnailCommands.h"
#include "platform/files/FileTypes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NotificationCenter.h"
#include "viewer/MoviePlayerController.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QUrl>

PlaylistController::PlaylistController(Interaction& interaction, QObject* parent)
    : QObject(parent)
    , m_interaction(interaction)
    , m_window(std::make_unique<MainWindow>())
    , m_preferences(std::make_unique<Preferences>(*this))
    , m_sessionLifecycle(std::make_unique<SessionLifecycle>(*this))
    , m_legacyUpgrade(std::make_unique<LegacyUpgrade>(*this))
    , m_mediaAdder(std::make_unique<MediaAdder>(*this))
    , m_flagOperations(std::make_unique<FlagOperations>(*this))
    , m_filePathRefresher(std::make_unique<FilePathRefresher>(*this))
    , m_views(std::make_unique<MainWindowViews>(*this))
    , m_linkHandler(std::make_unique<LinkHandler>(*this))
    , m_playlistOperations(std::make_unique<PlaylistOperations>(*this))
    , m_dragAndDrop(std::make_unique<DragAndDrop>(*this))
    , m_finder(std::make_unique<Finder>(*this))
    , m_itemFilter(std::make_unique<ItemFilter>(*this))
    , m_duplicateRemover(std::make_unique<DuplicateRemover>(*this))
    , m_thumbnailCommands(std::make_unique<ThumbnailCommands>(*this))
    , m_notesExporter(std::make_unique<NotesExporter>(*this))
    , m_edlExporter(std::make_unique<EdlExporter>(*this))
    , m_manifestExporter(std::make_unique<ManifestExporter>(*this))
    , m_movieBundleExporter(std::make_unique<MovieBundleExporter>(*this))
    , m_movieBundleImporter(std::make_unique<MovieBundleImporter>(*this))
{
    m_playlistArrayController.setContent(nullptr, &m_playlists);
    connect(&m_playlistArrayController, &ArrayControllerSignals::selectionChanged, this,
            &PlaylistController::followPlaylistSelection);
    m_views->bindViews();
    m_menus = std::make_unique<MainWindowMenus>(*this);
    connect(m_window.get(), &MainWindow::closing, this, &PlaylistController::windowWillClose);
}

PlaylistController::~PlaylistController() = default;

PreferencesWindow* PlaylistController::appPreferences()
{
    if (!m_appPreferences)
        m_appPreferences = std::make_unique<PreferencesWindow>(*this);
    return m_appPreferences.get();
}

void PlaylistController::followPlaylistSelection()
{
    const PlaylistPtr playlist = selectedPlaylist();
    m_movieArrayController.setContent(playlist, playlist ? &playlist->mutableMovieList() : nullptr);
    m_views->playlistSelectionDidChange();
}

void PlaylistController::awakeFromNib()
{
    // Drag types are registered by the views' models (MainWindowViews::bindViews).
    m_majorVersion = 1;
    m_minorVersion = 14;
    m_patchVersion = 1;
    m_build = 431;

    m_window->itemInfoBox()->hide();
    m_snapshotNumber = 1;

    m_preferences->registerDefaultsAndApplyCorrections();

    if (Settings::initialTabItem.value() == 1)
        m_views->switchTabToTiles(Sender::none());
    if (!Settings::showDropText.value())
        m_views->hideAllDropTexts();

    m_movieArrayController.setSortDescriptors({{"sortOrder", true, [](const Movie& a, const Movie& b) {
                                                   return a.sortOrder() < b.sortOrder() ? -1 : (a.sortOrder() > b.sortOrder() ? 1 : 0);
                                               }}});

    auto& notifications = NotificationCenter::instance();
    connect(&notifications, &NotificationCenter::thumbnailComplete, this, &PlaylistController::thumbnailDidLoad,
            Qt::UniqueConnection);
    connect(&notifications, &NotificationCenter::closeProgressWindow, this,
            [this] { hideProgressWindow(Sender::none()); });

    if (Settings::loadPreviousSessionOnStartup.value()) {
        m_sessionLifecycle->loadTempSession(Sender::none());
        m_playlistArrayController.setSelectionIndex(static_cast<int32_t>(m_lastSelectedPlaylist.value_or(0)));
        m_window->playlistDropZone()->setFocus();
        m_window->setWindowTitle(Settings::sessionTitle.value());
    }

    m_currentSessionPath = Settings::sessionPath.value();

    m_playerWindow = std::make_unique<MoviePlayerController>(*this);

    m_views->setMaximumTileSize(QSize(150, 100));

    m_filePathRefresher->updateAllFilePaths(Sender::none());

    if (!m_movieArrayController.arrangedObjects().isEmpty())
        m_views->selectFirstTile();

    m_legacyUpgrade->checkMovies(Sender::none());
}

void PlaylistController::applicationWillFinishLaunching()
{
    m_linkHandler->registerHandler();
}

void PlaylistController::openArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QUrl url(argument);
        if (url.scheme() == QLatin1String("tellreel"))
            m_linkHandler->handleURLEvent(url);
        else if (url.isLocalFile())
            processFile(url.toLocalFile());
        else
            processFile(QFileInfo(argument).absoluteFilePath());
    }
}

bool PlaylistController::processFile(const QString& path)
{
    if (FileTypes::conforms(path, FileTypes::Movie)) {
        if (m_playlists.isEmpty())
            m_playlistArrayController.addObject(Playlist::create());
        const int shown = static_cast<int>(m_movieArrayController.arrangedObjects().size());
        m_mediaAdder->addMediaFilesToSelectedPlaylist({path});
        m_movieArrayController.setSelectionIndex(shown);
        if (Settings::openWithLaunchesViewer.value() && m_playerWindow)
            m_playerWindow->loadMovieWindow(Sender::none());
    }
    if (QFileInfo(path).suffix() == QLatin1String("trs"))
        m_sessionLifecycle->dragSessionImport(path);
    if (QFileInfo(path).suffix() == QLatin1String("trm"))
        m_movieBundleImporter->openMovieBundles({path});
    return true;
}

void PlaylistController::windowWillClose()
{
    if (m_appPreferences)
        m_appPreferences->hide();
}

void PlaylistController::applicationWillTerminate()
{
    m_sessionLifecycle->saveTempSession();
    if (m_playerWindow)
        m_playerWindow->orderOutFloatingPanels();
}

void PlaylistController::checkToClose(const Sender&)
{
    if (m_playlists.isEmpty() || m_playlists.last()->name() != QLatin1String("File From Link"))
        return;
    m_playlistArrayController.removeObject(m_playlists.last());
    QMetaObject::invokeMethod(this, &PlaylistController::terminateRequested, Qt::QueuedConnection);
}

void PlaylistController::hideProgressWindow(const Sender&)
{
    m_interaction.hideProgress();
}

void PlaylistController::thumbnailDidLoad()
{
    reloadTables();
}

void PlaylistController::replacePlaylists(const QList<PlaylistPtr>& playlists)
{
    m_playlists = playlists;
    m_playlistArrayController.setContent(nullptr, &m_playlists);
}

void PlaylistController::reloadTables()
{
    m_views->reloadTables();
}
