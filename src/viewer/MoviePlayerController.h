#pragma once

#include "platform/picture/ColourManagement.h"
#include "platform/ui/Sender.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowSlot.h"

#include <QObject>

#include <memory>

class Interaction;
class Session;
class ViewerHost;
class MoviePlayerWindow;
class ViewerFrameRelay;
class ViewerLoader;
class Transport;
class RepeatModes;
class PlaybackRange;
class ViewerBookmarks;
class OnScreenInfo;
class ViewerWindowBehaviour;
class ViewerKeys;
class DrawingTools;
class DrawingOverlay;
class ColourCorrection;
class PictureFraming;
class PictureColour;
class Snapshots;
class PanelLayouts;
class ViewerMouse;
class AudioTracks;
class CompareMode;
class PlaybackStatistics;

// The viewer controller: created once at start-up and kept for the whole run;
// its window is rebuilt each time the viewer opens. It builds and connects the
// viewer's features, which share the viewer's state and reach the window
// through its slot; it owns them, the state and the slot. Main thread only.
//
// Movies opened by items send their frames to the viewer's video view through
// a relay set as the items' playback output when the controller is created.
// The controller observes the stroke-complete notification for the whole run.
class MoviePlayerController : public QObject {
    Q_OBJECT
public:
    // The session, the interaction port and the host must outlive the controller.
    MoviePlayerController(Session& session, Interaction& interaction, ViewerHost& host);
    ~MoviePlayerController() override;

    // Opens the viewer on the main window's selection.
    void loadMovieWindow(const Sender& sender);
    // Opens the viewer on the first of the two items selected in the main
    // window and compares it with the second; any other selection is refused.
    void compareSelectedItems(const Sender& sender);
    // Hides every panel of the viewer at once (quit).
    void orderOutFloatingPanels();

    // The drawer's commands over the items selected in it.
    void revealInFinder(const Sender& sender);
    void copyPath(const Sender& sender);
    void copyFilename(const Sender& sender);

    // One timer tick: texts, loop ranges and sliders follow the engine.
    void updateGUI();

    ViewerState& state() { return m_state; }
    // The main window's session, whose playlists the drawer offers.
    const Session& session() const { return m_session; }
    // The window while the viewer is open; null otherwise.
    MoviePlayerWindow* window() const { return m_slot.window(); }

    ViewerLoader& loader() { return *m_loader; }
    Transport& transport() { return *m_transport; }
    RepeatModes& repeatModes() { return *m_repeatModes; }
    PlaybackRange& playbackRange() { return *m_playbackRange; }
    ViewerBookmarks& bookmarks() { return *m_bookmarks; }
    OnScreenInfo& onScreenInfo() { return *m_onScreenInfo; }
    ViewerWindowBehaviour& windowBehaviour() { return *m_windowBehaviour; }
    ViewerKeys& keys() { return *m_keys; }
    DrawingTools& drawingTools() { return *m_drawingTools; }
    DrawingOverlay& drawingOverlay() { return *m_drawingOverlay; }
    ColourCorrection& colourCorrection() { return *m_colourCorrection; }
    PictureFraming& pictureFraming() { return *m_pictureFraming; }
    PictureColour& pictureColour() { return *m_pictureColour; }
    // The colour management of the whole application (viewer, stills, thumbnails).
    ColourManagement& colourManagement() { return m_colourManagement; }
    Snapshots& snapshots() { return *m_snapshots; }
    PanelLayouts& panelLayouts() { return *m_panelLayouts; }
    ViewerMouse& mouse() { return *m_mouse; }
    AudioTracks& audioTracks() { return *m_audioTracks; }
    CompareMode& compareMode() { return *m_compareMode; }
    PlaybackStatistics& playbackStatistics() { return *m_playbackStatistics; }

private:
    void connectFeatures();

    Session& m_session;
    ViewerHost& m_host;
    ViewerState m_state;
    std::shared_ptr<ViewerFrameRelay> m_frameRelay;
    ViewerWindowSlot m_slot;
    ColourManagement m_colourManagement;

    std::unique_ptr<PlaybackRange> m_playbackRange;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<ViewerBookmarks> m_bookmarks;
    std::unique_ptr<OnScreenInfo> m_onScreenInfo;
    std::unique_ptr<DrawingTools> m_drawingTools;
    std::unique_ptr<DrawingOverlay> m_drawingOverlay;
    std::unique_ptr<ColourCorrection> m_colourCorrection;
    std::unique_ptr<PictureFraming> m_pictureFraming;
    std::unique_ptr<PictureColour> m_pictureColour;
    std::unique_ptr<Snapshots> m_snapshots;
    std::unique_ptr<PlaybackStatistics> m_playbackStatistics;
    std::unique_ptr<ViewerWindowBehaviour> m_windowBehaviour;
    std::unique_ptr<PanelLayouts> m_panelLayouts;
    std::unique_ptr<ViewerMouse> m_mouse;
    std::unique_ptr<ViewerLoader> m_loader;
    std::unique_ptr<RepeatModes> m_repeatModes;
    std::unique_ptr<ViewerKeys> m_keys;
    std::unique_ptr<AudioTracks> m_audioTracks;
    std::unique_ptr<CompareMode> m_compareMode;
};
