#pragma once

#include "model/Movie.h"
#include "model/Timecode.h"
#include "session/ArrayController.h"

#include <QList>
#include <QTimer>

#include <memory>
#include <optional>

class MediaMovie;

// The state every viewer feature shares: the viewer's own item list, the
// current item and its opened movie, the play flags, the loop range shared by
// trim handles and bookmark loops, the current item's source timecodes, the
// engine attributes and the repeating timer that drives the on-screen texts.
// Main thread only.
class ViewerState {
public:
    ViewerState();

    // The viewer's own list: the main window's arranged items when the viewer
    // opened (the same records); its selection is the current item.
    ArrayController<Movie>& movieAC() { return m_movieAC; }
    const ArrayController<Movie>& movieAC() const { return m_movieAC; }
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

    // The last frame's start as an engine time value: the sliders' upper bound.
    double durationDouble() const { return m_durationDouble; }
    void setDurationDouble(double v) { m_durationDouble = v; }

    // The frame shown, from 1 (1 without a movie), and the engine time in seconds.
    qint64 currentFrameNumber() const;
    double currentTimeSeconds() const;

    // Ticks once per frame of the first item shown while the viewer is open.
    QTimer& timer() { return m_timer; }

private:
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
    double m_durationDouble = 0.0;
    QTimer m_timer;
};
