/*
 * Builds a movie in two stages: open reads what is cheap, and ready() makes the index, cache,
 * prefetch worker and playback on the first call that needs them. Most calls go through ready()
 * and then check for a null index or playback, so a movie whose frames cannot be read answers with
 * empty values. Sound edits change the state and are then published to a selection shared with the
 * audio thread.
 */
#include "MediaMovie.h"

#include "AudioPlayer.h"
#include "FfmpegHandles.h"
#include "FrameCache.h"
#include "MediaOpening.h"
#include "PdfPageSource.h"
#include "PicturePool.h"
#include "PrefetchWorker.h"
#include "SequenceOpening.h"
#include "VideoPlayback.h"

#include <QPointer>

#include <future>

struct MediaMovie::State {
    QString path;
    Options options;
    QSize naturalSize;
    QList<int> ownAudioStreams;
    // What the audio thread plays: the edited sound, or the one played in its place.
    std::shared_ptr<SoundSelection> sound = std::make_shared<SoundSelection>();
    MovieSound edited;
    std::optional<MovieSound> playedInstead;
    // The replacement wins over the edited sound while it is set. Playback hears a change to
    // either one only after this call.
    void publishSound() const { sound->set(playedInstead.value_or(edited)); }
    double originSeconds = 0;
    std::shared_future<std::shared_ptr<const FrameIndex>> indexFuture;
    std::shared_ptr<const FrameIndex> index;
    // Declared before every decoder that takes pictures from it.
    std::unique_ptr<PicturePool> pictures = std::make_unique<PicturePool>();
    std::unique_ptr<FrameCache> cache;
    std::unique_ptr<PrefetchWorker> prefetch;
    std::unique_ptr<AudioPlayer> audio;
    std::unique_ptr<VideoPlayback> playback;
    mutable std::unique_ptr<FrameSource> imageSource;
};

std::unique_ptr<MediaMovie> MediaMovie::open(const QString& path, Options options, QString* error)
{
    auto state = std::make_unique<State>();
    state->path = path;
    state->options = std::move(options);
    std::shared_ptr<const FrameIndex> index;
    // These have their index made at once on the calling thread. Their size stays empty here and
    // is filled in by ready().
    if (PdfPageSource::isPdf(path) || SequenceOpening::sequenceFor(path)) {
        index = loadFrameIndex(path, error);
        if (!index)
            return {};
    } else {
        int video = -1;
        const FormatHandle format = openVideoFormat(path, &video, error);
        if (!format)
            return {};
        const AVStream* stream = format->streams[video];
        state->naturalSize = QSize(stream->codecpar->width, stream->codecpar->height);
        state->ownAudioStreams = SoundTracks::audioStreams(format.get());
        index = loadContainerIndex(format.get(), video);
    }
    if (index) {
        std::promise<std::shared_ptr<const FrameIndex>> known;
        known.set_value(index);
        state->indexFuture = known.get_future().share();
    } else {
        // The path is captured by copy because the thread outlives this call. No reason for a
        // failure is kept; it shows later as a null index.
        state->indexFuture = std::async(std::launch::async, [path] { return loadFrameIndex(path, nullptr); }).share();
    }
    return std::unique_ptr<MediaMovie>(new MediaMovie(std::move(state)));
}

MediaMovie::MediaMovie(std::unique_ptr<State> state) : m_state(std::move(state)) {}

MediaMovie::~MediaMovie()
{
    if (!m_state)
        return;
    // The order matters: playback holds plain pointers to the cache and the prefetch worker, and
    // the worker uses the cache and the picture pool. Each user is gone before what it uses. The
    // wait below can last as long as a running index pass.
    m_state->playback.reset();
    m_state->audio.reset();
    m_state->prefetch.reset();
    if (m_state->indexFuture.valid())
        m_state->indexFuture.wait();
}

// Const because the const getters trigger the build. A set playback marks it as done; after a
// failure the next call tries again. The index can be set while playback is still null, so callers
// check the one they use.
MediaMovie::State& MediaMovie::ready() const
{
    State& state = *m_state;
    if (state.playback || !state.indexFuture.valid())
        return state;
    state.index = state.indexFuture.get();
    if (!state.index || state.index->isEmpty())
        return state;
    std::unique_ptr<FrameSource> source = openFrameSource(state.path, state.index, 0, nullptr, state.pictures.get());
    if (!source)
        return state;
    if (state.naturalSize.isEmpty())
        state.naturalSize = source->readFrame(1) ? source->readFrame(1)->size() : QSize();
    state.originSeconds = state.index->secondsOfTicks(state.index->originTicks());
    state.cache = std::make_unique<FrameCache>(state.options.cacheBytes);
    const QString path = state.path;
    const auto index = state.index;
    const int laneThreads = PrefetchWorker::decoderThreadsFor(*index);
    PicturePool* pictures = state.pictures.get();
    // The factory captures copies and the pool pointer, nothing of the movie itself. The pool
    // outlives the worker, which the destructor resets first.
    state.prefetch = std::make_unique<PrefetchWorker>(
        [path, index, laneThreads, pictures] { return openFrameSource(path, index, laneThreads, nullptr, pictures); },
        index, *state.cache,
        PrefetchWorker::lanesFor(*index));
    MediaMovie* movie = const_cast<MediaMovie*>(this);
    VideoPlayback::Parts parts;
    parts.source = std::move(source);
    parts.cache = state.cache.get();
    parts.prefetch = state.prefetch.get();
    parts.sink = state.options.frameSink;
    // Movie time 0 is the start of frame 1, which need not be time 0 in the file, so the movie's
    // own tracks carry the origin in seconds.
    MovieSound own {{}, state.index->duration().seconds()};
    for (int stream : state.ownAudioStreams)
        own.tracks << SoundTrack {path, stream, state.originSeconds};
    state.edited = std::move(own);
    state.publishSound();
    // The lambda shares the selection instead of copying a sound, so later edits reach audio that
    // is already open.
    parts.audio = [sound = state.sound, output = state.options.audioOutput](PresentationClock& clock) {
        return AudioPlayer::open(sound, output, clock);
    };
    // The playback thread is joined before the movie is destroyed; a queued call
    // to a destroyed movie is dropped by Qt.
    parts.reachedEnd = [movie] {
        QMetaObject::invokeMethod(movie, [movie] { emit movie->didEnd(); }, Qt::QueuedConnection);
    };
    state.playback = std::make_unique<VideoPlayback>(std::move(parts));
    // setLoops may have been called before playback existed; the remembered value is applied here.
    state.playback->setLoops(m_loops);
    state.playback->showFrame(1);
    return state;
}

MediaTime MediaMovie::duration() const
{
    State& state = ready();
    return state.index ? state.index->duration() : MediaTime();
}

qint32 MediaMovie::timeScale() const
{
    State& state = ready();
    return state.index ? state.index->timeScale() : 0;
}

qint64 MediaMovie::frameCount() const
{
    State& state = ready();
    return state.index ? state.index->frameCount() : 0;
}

QSize MediaMovie::naturalSize() const
{
    return ready().naturalSize;
}

bool MediaMovie::hasAudio() const
{
    return !sound().isSilent();
}

MovieSound MediaMovie::sound() const
{
    return ready().edited;
}

MovieSound MediaMovie::heardSound() const
{
    return ready().sound->current();
}

// An equal value returns early, so the audio thread is not handed the same sound again.
void MediaMovie::playSoundInstead(std::optional<MovieSound> sound)
{
    State& state = ready();
    if (state.playedInstead == sound)
        return;
    state.playedInstead = std::move(sound);
    state.publishSound();
}

void MediaMovie::removeSoundTracks()
{
    State& state = ready();
    state.edited.tracks.clear();
    state.publishSound();
}

// The new tracks go in front of the existing ones. On failure the edited sound is untouched; a
// file that opens without sound gives an empty list and returns 0.
int MediaMovie::insertSoundTracks(const QString& path, QString* error)
{
    State& state = ready();
    const std::optional<QList<SoundTrack>> inserted = SoundTracks::ofFile(path, error);
    if (!inserted)
        return -1;
    state.edited.tracks = *inserted + state.edited.tracks;
    state.publishSound();
    return int(inserted->size());
}

QString MediaMovie::path() const
{
    return m_state->path;
}

qint64 MediaMovie::currentFrame() const
{
    State& state = ready();
    return state.playback ? state.playback->currentFrame() : 1;
}

MediaTime MediaMovie::currentTime() const
{
    State& state = ready();
    if (!state.index)
        return {};
    // The exact time set is returned only while stopped and still inside the frame shown. With
    // frames of 24 units at scale 600, setting 30 shows frame 2 and reads back as 30; without
    // m_setTime it would read 24, the start of that frame.
    if (m_setTime.isValid() && state.playback && state.playback->rate() == 0
        && state.index->frameAtTime(m_setTime) == currentFrame())
        return m_setTime;
    return state.index->timeOfFrame(currentFrame());
}

void MediaMovie::setCurrentFrame(qint64 frame)
{
    State& state = ready();
    if (!state.playback)
        return;
    m_setTime = {};
    state.playback->showFrame(frame);
}

void MediaMovie::setCurrentTime(MediaTime time)
{
    State& state = ready();
    if (!state.playback || !time.isValid())
        return;
    // setCurrentFrame clears m_setTime, so the time is stored after it. It keeps the caller's
    // scale unless clamping replaces it with the duration.
    setCurrentFrame(state.index->frameAtTime(time));
    const MediaTime zero(0, time.scale);
    m_setTime = std::clamp(time, zero, state.index->duration());
}

void MediaMovie::gotoBeginning()
{
    setCurrentFrame(1);
}

void MediaMovie::stepForward()
{
    // Read before stopping, so the step counts from the frame current at the call. No limit is
    // applied here: on the last frame, N + 1 is passed on to showFrame.
    const qint64 from = currentFrame();
    setRate(0);
    setCurrentFrame(from + 1);
}

void MediaMovie::stepBackward()
{
    const qint64 from = currentFrame();
    setRate(0);
    setCurrentFrame(from - 1);
}

double MediaMovie::rate() const
{
    State& state = ready();
    return state.playback ? state.playback->rate() : 0.0;
}

void MediaMovie::setRate(double rate)
{
    State& state = ready();
    if (!state.playback)
        return;
    // A single frame has nothing to play, so the rate stays 0 whatever was asked.
    if (state.index->frameCount() < 2)
        rate = 0;
    // Any call, even with 0, forgets the time last set; currentTime then gives the start of the
    // current frame.
    m_setTime = {};
    state.playback->setRate(rate);
}

// Does not go through ready(), so it never waits for the index. Negative gains become 0, and the
// value is kept even without an output.
void MediaMovie::setVolume(float gain)
{
    m_volume = std::max(0.0f, gain);
    if (m_state->options.audioOutput)
        m_state->options.audioOutput->setGain(m_volume);
}

void MediaMovie::setLoops(bool loops)
{
    // Stored first because ready() may build playback during this very call and reads m_loops
    // then.
    m_loops = loops;
    if (State& state = ready(); state.playback)
        state.playback->setLoops(loops);
}

qint64 MediaMovie::droppedFrameCount() const
{
    State& state = ready();
    return state.playback ? state.playback->droppedFrames() : 0;
}

MediaMovie::PlaybackStatistics MediaMovie::playbackStatistics() const
{
    State& state = ready();
    PlaybackStatistics statistics;
    if (!state.playback)
        return statistics;
    const VideoPlayback::Statistics played = state.playback->statistics();
    statistics.framesPerSecond = played.framesPerSecond;
    statistics.droppedSincePlay = played.droppedSincePlay;
    statistics.skippedSincePlay = played.skippedSincePlay;
    // The cache needs no check of its own: ready() creates it before playback.
    statistics.cacheBytes = state.cache->byteSize();
    statistics.cacheBudget = state.cache->byteBudget();
    return statistics;
}

QImage MediaMovie::frameImage(MediaTime time, QSize fitInto) const
{
    State& state = ready();
    if (!state.index)
        return {};
    const qint64 frame = state.index->frameAtTime(time);
    // A cached frame saves decoding. Otherwise a separate source is used, since the playback
    // source belongs to another thread. It is opened on first need without the shared pool and
    // kept for later calls.
    VideoFramePtr image = state.cache ? state.cache->find(frame) : nullptr;
    if (!image) {
        if (!state.imageSource)
            state.imageSource = openFrameSource(state.path, state.index, 1, nullptr);
        image = state.imageSource ? state.imageSource->readFrame(frame) : nullptr;
    }
    return image ? image->toImage(fitInto) : QImage();
}

void MediaMovie::waitUntilIdle()
{
    if (State& state = ready(); state.playback) {
        // Playback comes first because it can give the prefetch worker new work; the other way
        // round, the worker could be busy again on return.
        state.playback->waitUntilIdle();
        state.prefetch->waitUntilIdle();
    }
}
