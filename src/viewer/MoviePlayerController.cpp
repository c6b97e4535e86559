#include "MoviePlayerController.h"

#include "app/PlaylistController.h"
#include "platform/media/MediaMovie.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/QtAudioOutput.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/PlaybackRange.h"
#include "viewer/RepeatModes.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerFrameRelay.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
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

MoviePlayerController::MoviePlayerController(PlaylistController& playlistController)
    : m_pc(playlistController)
    , m_frameRelay(std::make_shared<ViewerFrameRelay>())
    , m_loader(std::make_unique<ViewerLoader>(*this))
    , m_transport(std::make_unique<Transport>(*this))
    , m_repeatModes(std::make_unique<RepeatModes>(*this))
    , m_playbackRange(std::make_unique<PlaybackRange>(*this))
    , m_bookmarks(std::make_unique<ViewerBookmarks>(*this))
    , m_onScreenInfo(std::make_unique<OnScreenInfo>(*this))
    , m_windowBehaviour(std::make_unique<ViewerWindowBehaviour>(*this))
    , m_keys(std::make_unique<ViewerKeys>(*this))
{
    m_movieAC.setContent(m_movieACContent, m_movieACContent.get());
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MoviePlayerController::updateGUI);
    Movie::setPlaybackOutputs(m_frameRelay, soundOutput());
}

MoviePlayerController::~MoviePlayerController()
{
    m_timer.stop();
    if (m_currentMovie)
        m_currentMovie->setMQTMovie(nullptr);
    delete m_window.data();
    // Closed windows still waiting for their deferred delete reach into the controller.
    for (const QPointer<MoviePlayerWindow>& closed : std::as_const(m_closedWindows))
        delete closed.data();
}

void MoviePlayerController::loadMovieWindow(const Sender& sender)
{
    m_loader->loadMovieWindow(sender);
}

void MoviePlayerController::orderOutFloatingPanels()
{
    if (m_window)
        m_window->hidePanels();
}

MediaMovie* MoviePlayerController::movie() const
{
    return m_currentMovie ? m_currentMovie->mQTMovie().get() : nullptr;
}

const Timecode::SourceTimecode* MoviePlayerController::firstSourceTimecode() const
{
    return m_timeCodeData && !m_timeCodeData->isEmpty() ? &m_timeCodeData->first() : nullptr;
}

QString MoviePlayerController::computeTimecodeFromFrameNumber(qint64 frameNumber) const
{
    const float fps = m_currentMovie ? m_currentMovie->mMovieFPS() : 0.0f;
    return Timecode::stringFromFrameNumber(frameNumber, fps, firstSourceTimecode());
}

qint64 MoviePlayerController::currentFrameNumber() const
{
    // The engine's frame index knows the frame exactly, also for variable-rate
    // items, where a rate times seconds is only an estimate.
    const MediaMovie* m = movie();
    return m ? m->currentFrame() : 1;
}

double MoviePlayerController::currentTimeSeconds() const
{
    const MediaMovie* m = movie();
    if (!m)
        return 0.0;
    const MediaTime now = m->currentTime();
    return Timecode::secondsOf(now.value, now.scale);
}

void MoviePlayerController::updateGUI()
{
    if (m_currentMovie && m_currentMovie->mMovieHasBeenVisited())
        m_onScreenInfo->setOverlayInfoDynamic(Sender::none());
    if (m_window)
        m_window->setSliderTime(m_transport->sliderTime());
}

MoviePlayerWindow* MoviePlayerController::buildWindow()
{
    m_window = new MoviePlayerWindow(*this);
    m_frameRelay->setView(m_window->playerView());
    return m_window;
}

void MoviePlayerController::releaseWindow()
{
    if (!m_window)
        return;
    m_frameRelay->setView(nullptr);
    m_closedWindows.removeAll(nullptr);
    m_closedWindows << m_window;
    m_window->deleteLater();
    m_window = nullptr;
}
