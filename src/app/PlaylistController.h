#pragma once

#include "app/ArrayController.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/ui/Sender.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class Interaction;
class MainWindow;
class PreferencesWindow;
class MoviePlayerController;
class MainWindowMenus;
class ViewBindings;
class Preferences;
class SessionLifecycle;
class LegacyUpgrade;
class MediaAdder;
class FlagOperations;
class FilePathRefresher;
class MainWindowViews;
class LinkHandler;
class PlaylistOperations;
class DragAndDrop;
class Finder;
class ItemFilter;
class DuplicateRemover;
class ThumbnailCommands;
class NotesExporter;
class EdlExporter;
class ManifestExporter;
class MovieBundleExporter;
class MovieBundleImporter;

// The application controller and the controller of the main window. It owns
// the session (the playlists), the two list controllers of the main window,
// the session path, the version numbers, the copied grade, the one viewer
// controller and one object per feature; each feature reaches shared state
// and other features through it. Main thread only.
class PlaylistController : public QObject {
    Q_OBJECT
public:
    // Construction (`init`): empty session, neutral copied grade, cleared flags.
    // The interaction port must outlive the controller.
    explicit PlaylistController(Interaction& interaction, QObject* parent = nullptr);
    ~PlaylistController() override;

    // The start-up sequence, in order; run once after construction.
    void awakeFromNib();
    // Registers the link handler; open-file requests and links may arrive after it.
    void applicationWillFinishLaunching();

    // Files and tellreel:// links given on the command line or by a second start.
    void openArguments(const QStringList& arguments);
    // Open-file dispatch; always true.
    bool processFile(const QString& path);

    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    bool windowShouldClose() const { return true; }
    bool checkForChangesBeforeClosing() const { return true; }
    void windowWillClose();
    // The quit sequence: writes the temporary session, orders out the viewer's panels.
    void applicationWillTerminate();
    void checkToClose(const Sender& sender);
    void hideProgressWindow(const Sender& sender);
    void thumbnailDidLoad();

    // Session state.
    QList<PlaylistPtr>& playlists() { return m_playlists; }
    ArrayController<Playlist>& playlistArrayController() { return m_playlistArrayController; }
    ArrayController<Movie>& movieArrayController() { return m_movieArrayController; }
    PlaylistPtr selectedPlaylist() const { return m_playlistArrayController.firstSelectedObject(); }

    // nil (empty) and "Untitled Session" both mean the session has no file yet.
    const QString& currentSessionPath() const { return m_currentSessionPath; }
    void setCurrentSessionPath(const QString& v) { m_currentSessionPath = v; }
    const std::optional<qint64>& lastSelectedPlaylist() const { return m_lastSelectedPlaylist; }
    void setLastSelectedPlaylist(std::optional<qint64> v) { m_lastSelectedPlaylist = v; }
    bool sessionIsModified() const { return m_sessionIsModified; }
    void setSessionIsModified(bool v) { m_sessionIsModified = v; }
    bool filepathsHaveBeenChecked() const { return m_filepathsHaveBeenChecked; }
    void setFilepathsHaveBeenChecked(bool v) { m_filepathsHaveBeenChecked = v; }
    bool suppressMultipleSessionImportDialog() const { return m_suppressMultipleSessionImportDialog; }
    void setSuppressMultipleSessionImportDialog(bool v) { m_suppressMultipleSessionImportDialog = v; }
    int majorVersion() const { return m_majorVersion; }
    int minorVersion() const { return m_minorVersion; }
    int patchVersion() const { return m_patchVersion; }
    int build() const { return m_build; }
    qint64 snapshotNumber() const { return m_snapshotNumber; }
    void setSnapshotNumber(qint64 v) { m_snapshotNumber = v; }

    // The copied grade.
    struct Grade {
        float exposure = 0.0f;
        float brightness = 0.0f;
        float contrast = 1.0f;
        float gamma = 1.0f;
        float redChannel = 1.0f;
        float greenChannel = 1.0f;
        float blueChannel = 1.0f;
        float saturation = 1.0f;
    };
    Grade& copiedGrade() { return m_copiedGrade; }

    // Outlets and collaborators.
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
    MainWindowViews& views() { return *m_views; }
    LinkHandler& linkHandler() { return *m_linkHandler; }
    PlaylistOperations& playlistOperations() { return *m_playlistOperations; }
    DragAndDrop& dragAndDrop() { return *m_dragAndDrop; }
    Finder& finder() { return *m_finder; }
    ItemFilter& itemFilter() { return *m_itemFilter; }
    DuplicateRemover& duplicateRemover() { return *m_duplicateRemover; }
    ThumbnailCommands& thumbnailCommands() { return *m_thumbnailCommands; }
    NotesExporter& notesExporter() { return *m_notesExporter; }
    EdlExporter& edlExporter() { return *m_edlExporter; }
    ManifestExporter& manifestExporter() { return *m_manifestExporter; }
    MovieBundleExporter& movieBundleExporter() { return *m_movieBundleExporter; }
    MovieBundleImporter& movieBundleImporter() { return *m_movieBundleImporter; }

    // Makes `playlists` the session, as a resumed temporary session does.
    void replacePlaylists(const QList<PlaylistPtr>& playlists);

    // Redraws the tables after records changed in place.
    void reloadTables();

signals:
    // Asks the application to quit on the next turn of the event loop.
    void terminateRequested();

private:
    void followPlaylistSelection();

    Interaction& m_interaction;
    QList<PlaylistPtr> m_playlists;
    ArrayController<Playlist> m_playlistArrayController;
    ArrayController<Movie> m_movieArrayController;

    QString m_currentSessionPath;
    std::optional<qint64> m_lastSelectedPlaylist;
    bool m_sessionIsModified = false;
    bool m_filepathsHaveBeenChecked = false;
    bool m_suppressMultipleSessionImportDialog = false;
    int m_majorVersion = 0;
    int m_minorVersion = 0;
    int m_patchVersion = 0;
    int m_build = 0;
    qint64 m_snapshotNumber = 0;
    Grade m_copiedGrade;

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PreferencesWindow> m_appPreferences;
    std::unique_ptr<MoviePlayerController> m_playerWindow;

    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SessionLifecycle> m_sessionLifecycle;
    std::unique_ptr<LegacyUpgrade> m_legacyUpgrade;
    std::unique_ptr<MediaAdder> m_mediaAdder;
    std::unique_ptr<FlagOperations> m_flagOperations;
    std::unique_ptr<FilePathRefresher> m_filePathRefresher;
    std::unique_ptr<MainWindowViews> m_views;
    std::unique_ptr<LinkHandler> m_linkHandler;
    std::unique_ptr<PlaylistOperations> m_playlistOperations;
    std::unique_ptr<DragAndDrop> m_dragAndDrop;
    std::unique_ptr<Finder> m_finder;
    std::unique_ptr<ItemFilter> m_itemFilter;
    std::unique_ptr<DuplicateRemover> m_duplicateRemover;
    std::unique_ptr<ThumbnailCommands> m_thumbnailCommands;
    std::unique_ptr<NotesExporter> m_notesExporter;
    std::unique_ptr<EdlExporter> m_edlExporter;
    std::unique_ptr<ManifestExporter> m_manifestExporter;
    std::unique_ptr<MovieBundleExporter> m_movieBundleExporter;
    std::unique_ptr<MovieBundleImporter> m_movieBundleImporter;
    std::unique_ptr<MainWindowMenus> m_menus;
};
