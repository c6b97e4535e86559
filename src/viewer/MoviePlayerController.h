#pragma once

#include "app/ArrayController.h"
#include "model/Movie.h"
#include "model/Timecode.h"
#include "platform/ui/Sender.h"
#include "viewer/MoviePlayerWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class PlaylistController;
class MediaMovie;
class ViewerFrameRelay;
class ViewerLoader;
class Transport;
class RepeatModes;
class PlaybackRange;
class ViewerBookmarks;
class OnScreenInfo;
class ViewerWindowBehaviour;
class ViewerKeys;

// The viewer controller: created once at start-up and kept for the whole run;
// its window is rebuilt each time the viewer opens. It owns the state every
// viewer feature shares (the viewer's item list, the current item, the play
// flags, the loop range, the timecode list, the timer) and one object per
// feature, which reach each other through it. Main thread only.
//
// Movies opened by items send their frames to the viewer's video view through
// a relay set as the items' playback output when the controller is created.
class MoviePlayerController : public QObject {
    Q_OBJECT
public:
    explicit MoviePlayerController(PlaylistController& playlistController);
    ~MoviePlayerController() override;

    // Opens the viewer on the main window's selection.
    void loadMovieWindow(const Sender& sender);
    // Hides every panel of the viewer at once (quit).
    void orderOutFloatingPanels();

    // One timer tick: texts, loop ranges and sliders follow the engine.
    void updateGUI();

    PlaylistController& pc() { return m_pc; }
    // The viewer's own list: the main window's arranged items when the viewer
    // opened (the same records); its selection is the current item.
    ArrayController<Movie>& movieAC() { return m_movieAC; }
    QList<MoviePtr>& movieACContent() { return *m_movieACContent; }

    // The item the viewer shows; none while it shows nothing.
    const MoviePtr& mCurrentMovie() const { return m_currentMovie; }
    void setMCurrentMovie(const MoviePtr& v) { m_currentMovie = v; }
    // The current item's opened movie; null when it has none.
    MediaMovie* movie() const;

    bool movieIsPlayingForwards() const { return m_playingForwards; }
    void setMovieIsPlayingForwards(bool v) { m_playingForwards = v; }
    bool movieIsPlayingBackwards() const { return m_playingBackwards; }
    void setMovieIsPlayingBackwards(bool v) { m_playingBackwards = v; }
    bool isPlaying() const { return m_playingForwards || m_playingBackwards; }
    bool listenForTableViewSelectionDidChange() const { return m_listen; }
    void setListenForTableViewSelectionDidChange(bool v) { m_listen = v; }

    // The loop range shared by trim handles and the bookmark loop (frames from 1, inclusive).
    bool loopMovie() const { return m_loopMovie; }
    void setLoopMovie(bool v) { m_loopMovie = v; }
    qint64 firstFrameForLoop() const { return m_firstFrameForLoop; }
    void setFirstFrameForLoop(qint64 v) { m_firstFrameForLoop = v; }
    qint64 lastFrameForLoop() const { return m_lastFrameForLoop; }
    void setLastFrameForLoop(qint64 v) { m_lastFrameForLoop = v; }

    // Source timecodes of the current item's timecode track; none without one.
    const std::optional<QList<Timecode::SourceTimecode>>& timeCodeData() const { return m_timeCodeData; }
    void setTimeCodeData(std::optional<QList<Timecode::SourceTimecode>> v) { m_timeCodeData = std::move(v); }
    // The first source timecode, or null when the item has none.
    const Timecode::SourceTimecode* firstSourceTimecode() const;
    // "HH:MM:SS:FF" of frame n of the current item, with its source offset.
    QString computeTimecodeFromFrameNumber(qint64 frameNumber) const;

    struct QTAttributes {
        bool loops = false;
        float volume = 0.0f;
    };
    const QTAttributes& mQTAttributes() const { return m_qtAttributes; }
    void setMQTAttributes(const QTAttributes& v) { m_qtAttributes = v; }
    // The last frame's start as an engine time value: the sliders' upper bound.
    double durationDouble() const { return m_durationDouble; }
    void setDurationDouble(double v) { m_durationDouble = v; }

    // The frame shown, from 1 (1 without a movie), and the engine time in seconds.
    qint64 currentFrameNumber() const;
    double currentTimeSeconds() const;

    // The window while the viewer is open; null otherwise.
    MoviePlayerWindow* window() const { return m_window; }
    QTimer& timer() { return m_timer; }
    ViewerFrameRelay& frameRelay() { return *m_frameRelay; }

    ViewerLoader& loader() { return *m_loader; }
    Transport& transport() { return *m_transport; }
    RepeatModes& repeatModes() { return *m_repeatModes; }
    PlaybackRange& playbackRange() { return *m_playbackRange; }
    ViewerBookmarks& bookmarks() { return *m_bookmarks; }
    OnScreenInfo& onScreenInfo() { return *m_onScreenInfo; }
    ViewerWindowBehaviour& windowBehaviour() { return *m_windowBehaviour; }
    ViewerKeys& keys() { return *m_keys; }

    // Builds a new window (the previous one must be closed); used by the loader.
    MoviePlayerWindow* buildWindow();
    // Forgets the window once it has been closed; it is deleted once its
    // close has finished, or with the controller.
    void releaseWindow();

private:
    PlaylistController& m_pc;
    std::shared_ptr<QList<MoviePtr>> m_movieACContent = std::make_shared<QList<MoviePtr>>();
    ArrayController<Movie> m_movieAC;
    MoviePtr m_currentMovie;
    bool m_playingForwards = false;
    bool m_playingBackwards = false;
    bool m_listen = false;
    bool m_loopMovie = false;
    qint64 m_firstFrameForLoop = 0;
    qint64 m_lastFrameForLoop = 0;
    std::optional<QList<Timecode::SourceTimecode>> m_timeCodeData;
    QTAttributes m_qtAttributes;
    double m_durationDouble = 0.0;
    QTimer m_timer;
    QPointer<MoviePlayerWindow> m_window;
    QList<QPointer<MoviePlayerWindow>> m_closedWindows;
    std::shared_ptr<ViewerFrameRelay> m_frameRelay;

    std::unique_ptr<ViewerLoader> m_loader;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<RepeatModes> m_repeatModes;
    std::unique_ptr<PlaybackRange> m_playbackRange;
    std::unique_ptr<ViewerBookmarks> m_bookmarks;
    std::unique_ptr<OnScreenInfo> m_onScreenInfo;
    std::unique_ptr<ViewerWindowBehaviour> m_windowBehaviour;
    std::unique_ptr<ViewerKeys> m_keys;
};
