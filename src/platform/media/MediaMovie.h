#pragma once

#include "AudioOutput.h"
#include "FrameSink.h"
#include "MediaTime.h"
#include "MovieSound.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class FrameIndex;

// One opened item: plays, seeks and steps exactly, with its own threads
// (demux and video decode, audio, the prefetch worker for the GOP behind).
//
// Create, call and destroy on one thread (the main thread in the application);
// didEnd() is emitted on that thread. Movie times start at 0 at the start of
// frame 1, in the video stream's time scale; frames are numbered 1..N. Opening
// reads the container's sample table only; for containers without a usable
// one a demux-only pass runs on a background thread, and the first call that
// needs frame timing waits for it.
class MediaMovie : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<FrameSink> frameSink;       // null: frames are decoded but shown nowhere
        std::shared_ptr<AudioOutput> audioOutput;   // null: silent, system clock
        qint64 cacheBytes = 512LL * 1024 * 1024;    // decoded-frame cache budget
    };

    static std::unique_ptr<MediaMovie> open(const QString& path, Options options, QString* error = nullptr);
    ~MediaMovie() override;

    MediaTime duration() const;
    qint32 timeScale() const;
    qint64 frameCount() const;
    QSize naturalSize() const;
    // True while the movie has a sound track (its own, or inserted).
    bool hasAudio() const;

    // Sound edits, in memory only (the file is never written). The movie opens
    // with its own audio streams as its sound tracks; playback follows every
    // edit at once, in sync.
    MovieSound sound() const;
    void removeSoundTracks();
    // Every sound track of the file is inserted at time 0, cut at the movie's
    // end, mixed with the tracks already there. The number inserted (0 for a
    // file without sound), or -1 with the reason when it cannot be opened.
    int insertSoundTracks(const QString& path, QString* error = nullptr);
    // What playback plays: the edited sound, or while one is given, that one
    // in its place (heard from movie time 0 to its endSeconds). The edits and
    // sound() are left as they are; nullopt plays the edited sound again.
    MovieSound heardSound() const;
    void playSoundInstead(std::optional<MovieSound> sound);
    // The movie's own path, for the writers.
    QString path() const;

    // The time last set, or the start of the frame stepped or played to.
    MediaTime currentTime() const;
    qint64 currentFrame() const;
    // The frame shown becomes the one containing the time (clamped to the movie).
    void setCurrentTime(MediaTime time);
    void setCurrentFrame(qint64 frame);
    void gotoBeginning();
    void stepForward();   // exactly one frame; stops playback; nothing past the last frame
    void stepBackward();

    double rate() const;  // 0 stopped, 1 normal, negative backwards
    void setRate(double rate);
    float volume() const { return m_volume; }
    void setVolume(float gain);
    bool loops() const { return m_loops; }
    void setLoops(bool loops);  // a looping movie restarts itself and emits no didEnd

    // Frames passed in play without being shown since the movie opened, the
    // skipped ones of a fast rate included.
    qint64 droppedFrameCount() const;
    struct PlaybackStatistics {
        double framesPerSecond = 0;   // frames shown over the last second of play; 0 stopped
        qint64 droppedSincePlay = 0;  // since play last began
        qint64 skippedSincePlay = 0;  // of those, skipped by a fast rate's stride
        qint64 cacheBytes = 0;        // decoded frames held, against the budget
        qint64 cacheBudget = 0;
    };
    PlaybackStatistics playbackStatistics() const;
    // The frame containing the time as an image fitted into fitInto (any size
    // when invalid), decoded by a reader of its own; null when it cannot be made.
    QImage frameImage(MediaTime time, QSize fitInto = {}) const;
    // Blocks until the latest request is handled (its frame shown) and the
    // prefetch worker is idle (tests, tools).
    void waitUntilIdle();

signals:
    // Forward play reached the end of the movie and stopped there.
    void didEnd();

private:
    struct State;
    explicit MediaMovie(std::unique_ptr<State> state);
    State& ready() const;

    std::unique_ptr<State> m_state;
    MediaTime m_setTime;
    float m_volume = 1.0f;
    bool m_loops = false;
};
