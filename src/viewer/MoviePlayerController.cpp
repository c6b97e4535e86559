/*
 * Builds the viewer's features in dependency order, wires their signals together and forwards the
 * main window's and drawer's commands to them. The features share one state object and reach the
 * window through the slot, so they can exist while no window does. A timer tick runs updateGUI,
 * which pulls the engine's position into the texts and sliders. Changes of position, rate, volume
 * or bookmarks travel by signal instead. Teardown runs the other way: the timer stops and the
 * windows go before the features they refer to.
 */
#include "MoviePlayerController.h"

#include "platform/media/MediaMovie.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/QtAudioOutput.h"
#include "platform/ui/NotificationCenter.h"
#include "session/Session.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "tools/PanelLayouts.h"
#include "tools/PictureColour.h"
#include "tools/PictureFraming.h"
#include "tools/Snapshots.h"
#include "viewer/AudioTracks.h"
#include "viewer/CompareMode.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/PlaybackRange.h"
#include "viewer/PlaybackStatistics.h"
#include "viewer/RepeatModes.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerFrameRelay.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerMouse.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QGuiApplication>

namespace {
std::shared_ptr<AudioOutput> soundOutput()
{
    // Headless runs (tests, offscreen) stay silent and follow the system clock.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && QtAudioOutput::available())
        return std::make_shared<QtAudioOutput>();
    return std::make_shared<NullAudioOutput>();
}
}

// The relay is initialised before the slot, which takes a reference to it. The slot gets a factory
// rather than a window, so a new window can be made for a later opening.
MoviePlayerController::MoviePlayerController(Session& session, Interaction& interaction, ViewerHost& host)
    : m_session(session)
    , m_host(host)
    , m_frameRelay(std::make_shared<ViewerFrameRelay>())
    , m_slot(*m_frameRelay, [this] { return new MoviePlayerWindow(*this); })
{
    // One slot object plays several roles; these references give each feature just the interface
    // it needs.
    ViewerDisplay& display = m_slot;
    ViewerWindowFrame& frame = m_slot;
    DrawingSurface& surface = m_slot;
    DrawingToolsPanel& drawingPanel = m_slot;
    // Features take references to ones built above them, so the order here is fixed. The
    // transport, for instance, must exist before the bookmarks, and the bookmarks before the
    // on-screen info.
    m_playbackRange = std::make_unique<PlaybackRange>(m_state, display, interaction);
    m_transport = std::make_unique<Transport>(m_state, display);
    m_bookmarks = std::make_unique<ViewerBookmarks>(m_state, interaction, *m_playbackRange, *m_transport);
    m_onScreenInfo = std::make_unique<OnScreenInfo>(m_state, display, *m_transport, *m_bookmarks, *m_playbackRange);
    m_drawingTools = std::make_unique<DrawingTools>(m_state, display, surface, drawingPanel, interaction, *m_bookmarks,
                                                    *m_onScreenInfo);
    m_drawingOverlay = std::make_unique<DrawingOverlay>(m_state, display, surface, *m_drawingTools, *m_bookmarks);
    m_colourCorrection = std::make_unique<ColourCorrection>(m_state, session, m_slot, m_slot, host);
    m_pictureFraming = std::make_unique<PictureFraming>(m_state, display, m_slot, m_slot, *m_drawingTools);
    m_pictureColour = std::make_unique<PictureColour>(m_state, session, m_colourManagement, m_slot, interaction);
    m_snapshots = std::make_unique<Snapshots>(m_state, m_slot, interaction);
    m_playbackStatistics = std::make_unique<PlaybackStatistics>(m_state, display);
    m_windowBehaviour = std::make_unique<ViewerWindowBehaviour>(
        m_state, display, frame, host, *m_onScreenInfo,
        ViewerWindowBehaviour::Tools {*m_drawingTools, *m_colourCorrection, *m_pictureFraming});
    m_panelLayouts = std::make_unique<PanelLayouts>(
        m_state, display, frame, interaction,
        PanelLayouts::Panels {*m_windowBehaviour, *m_drawingTools, drawingPanel, *m_colourCorrection});
    m_mouse = std::make_unique<ViewerMouse>(display, frame, *m_windowBehaviour);
    m_loader = std::make_unique<ViewerLoader>(
        session, m_state, host, interaction,
        ViewerLoader::Parts {display, frame, *m_transport, *m_playbackRange, *m_bookmarks, *m_onScreenInfo,
                             *m_windowBehaviour, *m_drawingTools, *m_drawingOverlay, *m_colourCorrection,
                             *m_pictureFraming});
    m_repeatModes = std::make_unique<RepeatModes>(m_state, display, *m_loader, *m_transport);
    m_keys = std::make_unique<ViewerKeys>(
        m_state, display, *m_transport, *m_bookmarks, *m_windowBehaviour, *m_loader,
        ViewerKeys::ToolParts {*m_drawingTools, *m_drawingOverlay, *m_colourCorrection, *m_pictureFraming,
                               *m_panelLayouts, *m_pictureColour});
    m_audioTracks = std::make_unique<AudioTracks>(session, m_state, interaction, *m_loader);
    m_compareMode = std::make_unique<CompareMode>(session, m_state, m_slot, *m_drawingTools, *m_snapshots, interaction);
    // Signals are connected after the last feature is built, because the connections dereference
    // the feature pointers.
    connectFeatures();
    Movie::setPlaybackOutputs(m_frameRelay, soundOutput());
}

MoviePlayerController::~MoviePlayerController()
{
    // No further tick may reach updateGUI once the windows and features start to go.
    m_state.timer().stop();
    if (const MoviePtr& current = m_state.mCurrentMovie())
        current->setMQTMovie(nullptr);
    // The windows hold references to the features, and the feature members are destroyed before
    // the slot. Leaving this to the slot's own destructor would be too late.
    m_slot.deleteWindows();
}

// Qt calls slots in the order they were connected. On a position change the active bookmarks are
// therefore loaded before the display of drawings is brought up to date.
void MoviePlayerController::connectFeatures()
{
    connect(&m_state.timer(), &QTimer::timeout, this, &MoviePlayerController::updateGUI);
    connect(m_transport.get(), &Transport::sliderMoved, m_bookmarks.get(), &ViewerBookmarks::clearTableSelection);
    connect(m_transport.get(), &Transport::positionChanged, m_bookmarks.get(), &ViewerBookmarks::loadActiveBookmarks);
    connect(m_transport.get(), &Transport::rateChanged, m_onScreenInfo.get(),
            [this] { m_onScreenInfo->setOverlayInfoStatic(Sender::none()); });
    connect(m_transport.get(), &Transport::volumeChanged, m_onScreenInfo.get(),
            [this] { m_onScreenInfo->setVolumeIcon(Sender::none()); });
    connect(m_loader.get(), &ViewerLoader::currentMovieDidEnd, this, [this] { m_repeatModes->movieDidEnd(); });
    connect(m_loader.get(), &ViewerLoader::currentMovieShown, m_pictureColour.get(), &PictureColour::showCurrentColour);
    connect(m_transport.get(), &Transport::positionChanged, this,
            [this] { m_drawingTools->toggleDisplayDrawings(Sender::none()); });
    // The overlay is given the drawings of the bookmarks that are active now, so it follows the
    // bookmarks and not the position itself.
    connect(m_bookmarks.get(), &ViewerBookmarks::activeBookmarksChanged, this,
            [this] { m_drawingOverlay->setDisplaySet(m_bookmarks->activeDrawings()); });
    connect(&NotificationCenter::instance(), &NotificationCenter::strokeComplete, this,
            [this] { m_drawingOverlay->storeCurrentDrawing(); });
}

// The window is loaded first, so that a comparison kept by the session resumes on an item already
// shown.
void MoviePlayerController::loadMovieWindow(const Sender& sender)
{
    m_loader->loadMovieWindow(sender);
    m_compareMode->resumeSessionCompare();
}

void MoviePlayerController::compareSelectedItems(const Sender& sender)
{
    auto& items = m_session.movieArrayController();
    // The pair is taken as a copy before the selection is narrowed to its first item below; the
    // second would otherwise be lost.
    const QList<MoviePtr> chosen = items.selectedObjects();
    // A refused selection returns here, before the selection or the window has changed.
    if (!m_compareMode->acceptsPair(chosen))
        return;
    // loadMovieWindow opens the selection, so the first item of the pair is made the selected one.
    // Its row is its index among the arranged items.
    items.setSelectionIndex(int(items.arrangedObjects().indexOf(chosen.first())));
    loadMovieWindow(sender);
    m_compareMode->compareWith(chosen.at(1));
}

void MoviePlayerController::revealInFinder(const Sender&)
{
    m_host.revealFiles(m_state.movieAC().selectedObjects());
}

void MoviePlayerController::copyPath(const Sender&)
{
    m_host.copyPaths(m_state.movieAC().selectedObjects());
}

void MoviePlayerController::copyFilename(const Sender&)
{
    m_host.copyFilenames(m_state.movieAC().selectedObjects());
}

void MoviePlayerController::orderOutFloatingPanels()
{
    m_slot.hidePanels();
}

// The dynamic texts wait until the current item has been visited, while the sliders and statistics
// are updated on each tick, even with no current item.
void MoviePlayerController::updateGUI()
{
    if (m_state.mCurrentMovie() && m_state.mCurrentMovie()->mMovieHasBeenVisited())
        m_onScreenInfo->setOverlayInfoDynamic(Sender::none());
    m_slot.setSliderTime(m_transport->sliderTime());
    m_playbackStatistics->update();
}
