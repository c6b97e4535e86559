#pragma once

#include "platform/ui/Sender.h"
#include "session/Session.h"
#include "viewer/ViewerHost.h"

#include <QObject>
#include <QString>

#include <memory>

class Interaction;
class MainWindow;
class PreferencesWindow;
class MoviePlayerController;
class MainWindowMenus;
class MainWindowViews;
class Preferences;
class SessionLifecycle;
class LegacyUpgrade;
class MediaAdder;
class FlagOperations;
class FilePathRefresher;
class AutomaticSearch;
class Relinker;
class MediaGatherer;
class LinkCommands;
class LinkHandler;
class PlaylistOperations;
class DragAndDrop;
class FileOpener;
class Finder;
class ItemFilter;
class DuplicateRemover;
class ThumbnailCommands;
class NotesExporter;
class EdlExporter;
class ManifestExporter;
class OtioExporter;
class ReviewReportExporter;
class MovieBundleExporter;
class MovieBundleImporter;

// The application controller and the controller of the main window. It owns
// the session, the main window with its views and menus, the one viewer
// controller and one object per feature; it builds the features, hands each
// what it uses, connects them and runs the start-up and quit sequences. It is
// the viewer's host. Main thread only.
class PlaylistController : public QObject, public ViewerHost {
    Q_OBJECT
public:
    // Construction (`init`): an empty session. The interaction port must outlive the controller.
    explicit PlaylistController(Interaction& interaction, QObject* parent = nullptr);
    ~PlaylistController() override;

    // The start-up sequence, in order; run once after construction.
    void awakeFromNib();
    // The start-up sequence has run to its end.
    bool hasStarted() const { return m_started; }
    // Registers the link handler; open-file requests and links may arrive after it.
    void applicationWillFinishLaunching();

    // Files and tellreel:// links given on the command line or by a second start.
    void openArguments(const QStringList& arguments);
    // Open-file dispatch; always true.
    bool processFile(const QString& path);

    void windowWillClose();
    // The quit sequence, once: writes the temporary session, orders out the
    // viewer's panels. False when the session could be written nowhere.
    bool applicationWillTerminate();
    // The quit sequence for a quit a signal asked for: the exit status, 0 when
    // the session was kept (or start-up had not finished: nothing had changed yet).
    int quitOnSignal();
    // Closes the session's last playlist when a link opened it ("File From Link") and quits.
    void checkToClose(const Sender& sender);
    void hideProgressWindow(const Sender& sender);
    void thumbnailDidLoad();

    Session& session() { return m_session; }
    Interaction& interaction() { return m_interaction; }
    MainWindow* window() const { return m_window.get(); }
    PreferencesWindow* appPreferences();
    MoviePlayerController* playerWindow() const { return m_playerWindow.get(); }

    // Features.
    Preferences& preferences() { return *m_preferences; }
    SessionLifecycle& sessionLifecycle() { return *m_sessionLifecycle; }
    LegacyUpgrade& legacyUpgrade() { return *m_legacyUpgrade; }
    MediaAdder& mediaAdder() { return *m_mediaAdder; }
    FlagOperations& flagOperations() { return *m_flagOperations; }
    FilePathRefresher& filePathRefresher() { return *m_filePathRefresher; }
    AutomaticSearch& automaticSearch() { return *m_automaticSearch; }
    Relinker& relinker() { return *m_relinker; }
    MediaGatherer& mediaGatherer() { return *m_mediaGatherer; }
    LinkCommands& linkCommands() { return *m_linkCommands; }
    LinkHandler& linkHandler() { return *m_linkHandler; }
    MainWindowViews& views() { return *m_views; }
    PlaylistOperations& playlistOperations() { return *m_playlistOperations; }
    DragAndDrop& dragAndDrop() { return *m_dragAndDrop; }
    Finder& finder() { return *m_finder; }
    ItemFilter& itemFilter() { return *m_itemFilter; }
    DuplicateRemover& duplicateRemover() { return *m_duplicateRemover; }
    ThumbnailCommands& thumbnailCommands() { return *m_thumbnailCommands; }
    NotesExporter& notesExporter() { return *m_notesExporter; }
    EdlExporter& edlExporter() { return *m_edlExporter; }
    ManifestExporter& manifestExporter() { return *m_manifestExporter; }
    ReviewReportExporter& reviewReportExporter() { return *m_reviewReportExporter; }
    OtioExporter& otioExporter() { return *m_otioExporter; }
    MovieBundleExporter& movieBundleExporter() { return *m_movieBundleExporter; }
    MovieBundleImporter& movieBundleImporter() { return *m_movieBundleImporter; }
    FileOpener& fileOpener() { return *m_fileOpener; }

    // ViewerHost
    void hideMainWindow() override;
    void restoreMainWindow() override;
    void saveTemporarySession() override;
    void refreshFilePaths() override;
    void refreshItemLists() override;
    void copyPaths(const QList<MoviePtr>& items) override;
    void copyFilenames(const QList<MoviePtr>& items) override;
    void revealFiles(const QList<MoviePtr>& items) override;

signals:
    // Asks the application to quit on the next turn of the event loop.
    void terminateRequested();

private:
    // Reads the colour configuration (reported once when it cannot be read); thumbnails and tables follow it.
    void startColourManagement();
    void buildFeatures();

    bool m_started = false;
    bool m_terminated = false;
    bool m_temporarySessionKept = false;
    Interaction& m_interaction;
    Session m_session;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MainWindowViews> m_views;
    std::unique_ptr<PreferencesWindow> m_appPreferences;
    std::unique_ptr<MoviePlayerController> m_playerWindow;

    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AutomaticSearch> m_automaticSearch;
    std::unique_ptr<FilePathRefresher> m_filePathRefresher;
    std::unique_ptr<LegacyUpgrade> m_legacyUpgrade;
    std::unique_ptr<SessionLifecycle> m_sessionLifecycle;
    std::unique_ptr<MediaAdder> m_mediaAdder;
    std::unique_ptr<FlagOperations> m_flagOperations;
    std::unique_ptr<Relinker> m_relinker;
    std::unique_ptr<MediaGatherer> m_mediaGatherer;
    std::unique_ptr<LinkCommands> m_linkCommands;
    std::unique_ptr<LinkHandler> m_linkHandler;
    std::unique_ptr<Finder> m_finder;
    std::unique_ptr<PlaylistOperations> m_playlistOperations;
    std::unique_ptr<MovieBundleImporter> m_movieBundleImporter;
    std::unique_ptr<DragAndDrop> m_dragAndDrop;
    std::unique_ptr<ItemFilter> m_itemFilter;
    std::unique_ptr<DuplicateRemover> m_duplicateRemover;
    std::unique_ptr<ThumbnailCommands> m_thumbnailCommands;
    std::unique_ptr<NotesExporter> m_notesExporter;
    std::unique_ptr<EdlExporter> m_edlExporter;
    std::unique_ptr<ManifestExporter> m_manifestExporter;
    std::unique_ptr<ReviewReportExporter> m_reviewReportExporter;
    std::unique_ptr<OtioExporter> m_otioExporter;
    std::unique_ptr<MovieBundleExporter> m_movieBundleExporter;
    std::unique_ptr<FileOpener> m_fileOpener;
    std::unique_ptr<MainWindowMenus> m_menus;
};
