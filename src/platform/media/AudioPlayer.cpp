/*
 * Plays a movie's sound on a thread of its own, steered by generation numbers. play() and stop()
 * only store the newest command under the mutex and wake the thread; run() picks it up, and
 * playFrom() mixes and writes chunks until isCurrent() or writeAll() reports that the command is
 * out of date. The mixer is used by that thread alone and needs no lock.
 */
#include "AudioPlayer.h"

#include "AudioOutput.h"
#include "MovieSound.h"
#include "PresentationClock.h"
#include "SoundMixer.h"

#include <vector>

namespace {
// Also the longest wait before a changed sound is looked for, as no one signals m_wake for that.
constexpr auto outputRetry = std::chrono::milliseconds(20);
constexpr qint64 mixChunkFrames = 1024;
constexpr int playbackChannels = 2;
}

AudioPlayer::AudioPlayer(PresentationClock& clock) : m_clock(clock) {}

std::unique_ptr<AudioPlayer> AudioPlayer::open(std::shared_ptr<const SoundSelection> sound,
                                               std::shared_ptr<AudioOutput> output, PresentationClock& clock)
{
    if (!output || !sound)
        return {};
    std::unique_ptr<AudioPlayer> player(new AudioPlayer(clock));
    player->m_output = std::move(output);
    player->m_sound = std::move(sound);
    // Started last, because run() reads the output and the sound without a lock. The raw pointer
    // stays valid since the destructor joins the thread.
    player->m_thread = std::thread([p = player.get()] { p->run(); });
    return player;
}

AudioPlayer::~AudioPlayer()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// The newest command replaces one not yet taken. Repeating the generation the thread has already
// taken does not restart it, even with another time.
void AudioPlayer::play(quint64 generation, double movieSeconds)
{
    {
        std::lock_guard lock(m_mutex);
        m_generation = generation;
        m_startSeconds = movieSeconds;
    }
    m_wake.notify_all();
}

void AudioPlayer::stop()
{
    // Generation 0 stands for silence, so a real generation must not be 0.
    play(0, 0);
}

bool AudioPlayer::isCurrent(quint64 generation)
{
    std::lock_guard lock(m_mutex);
    return !m_quit && m_generation == generation;
}

void AudioPlayer::run()
{
    quint64 played = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_quit || m_generation != played; });
        if (m_quit)
            break;
        played = m_generation;
        const double start = m_startSeconds;
        // Playing runs unlocked: isCurrent() and writeAll() take the same mutex, and play() must
        // not wait for the device.
        lock.unlock();
        m_output->stop();
        if (played != 0)
            playFrom(played, start);
        lock.lock();
    }
    lock.unlock();
    m_output->stop();
}

bool AudioPlayer::waitForNewSound(quint64 generation, quint64 version)
{
    std::unique_lock lock(m_mutex);
    while (!m_quit && m_generation == generation) {
        if (m_sound->version() != version)
            return true;
        m_wake.wait_for(lock, outputRetry);
    }
    return false;
}

void AudioPlayer::playFrom(quint64 generation, double movieSeconds)
{
    std::vector<float> samples;
    for (;;) {
        quint64 version = 0;
        const MovieSound sound = m_sound->current(&version);
        // The mixer is kept from one generation to the next while the sound's version is
        // unchanged.
        if (!m_mixer || version != m_mixerVersion) {
            m_mixer = sound.isSilent() ? nullptr : SoundMixer::open(sound, playbackChannels, nullptr);
            m_mixerVersion = version;
        }
        // Reached for silence, for tracks that cannot be mixed and for a refusing device. The
        // thread waits for another sound, then joins at the clock's time, because the movie has
        // moved on meanwhile.
        if (!m_mixer || !m_output->start(m_mixer->sampleRate(), m_mixer->channelCount())) {
            if (!waitForNewSound(generation, version))
                return;
            movieSeconds = m_clock.now();
            continue;
        }
        m_mixer->seek(movieSeconds);
        // Comes after start(), from which the output counts its played frames, and gets the movie
        // time at which that count begins.
        m_clock.followAudio(generation, m_output.get(), m_mixer->sampleRate(), movieSeconds);
        const int channels = m_mixer->channelCount();
        samples.resize(size_t(mixChunkFrames) * channels);
        bool soundChanged = false;
        while (isCurrent(generation)) {
            if (m_sound->version() != version) {
                soundChanged = true;
                break;
            }
            const qint64 frames = m_mixer->read(samples.data(), mixChunkFrames);
            // Zero frames is the end of the sound. The output is not stopped here, so what is
            // queued plays out.
            if (frames == 0 || !writeAll(generation, samples.data(), frames))
                return;
        }
        if (!soundChanged)
            return;
        // Read before the output stops, since the clock may be following that output.
        movieSeconds = m_clock.now();
        m_output->stop();
    }
}

// The output's queue is bounded; when it is full the thread waits a little for
// the device to drain it, waking at once for a new command.
bool AudioPlayer::writeAll(quint64 generation, const float* samples, qint64 frames)
{
    const int channels = m_mixer->channelCount();
    while (frames > 0) {
        const qint64 taken = m_output->write(samples, frames);
        // Samples are interleaved: 300 stereo frames taken advance the pointer by 600 floats.
        samples += taken * channels;
        frames -= taken;
        if (frames == 0)
            break;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, outputRetry, [&] { return m_quit || m_generation != generation; });
        if (m_quit || m_generation != generation)
            return false;
    }
    return true;
}
