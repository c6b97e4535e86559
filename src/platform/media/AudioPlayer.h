#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class AudioOutput;
class PresentationClock;
class SoundMixer;
class SoundSelection;

// Internal to the media engine: a movie's sound at rate +1, on its own thread,
// mixed from the movie's current sound tracks and written to the output. When
// the output is a clock source it becomes the clock's master for the
// generation it was started in. A change of the sound while playing carries
// on at the clock's time with the new tracks; no tracks play nothing and leave
// the system clock in charge.
class AudioPlayer {
public:
    // Null without an output.
    static std::unique_ptr<AudioPlayer> open(std::shared_ptr<const SoundSelection> sound,
                                             std::shared_ptr<AudioOutput> output, PresentationClock& clock);
    ~AudioPlayer();

    // Any thread. Plays from the movie time for the clock generation.
    void play(quint64 generation, double movieSeconds);
    void stop();

private:
    AudioPlayer(PresentationClock& clock);
    void run();
    void playFrom(quint64 generation, double movieSeconds);
    bool isCurrent(quint64 generation);
    bool writeAll(quint64 generation, const float* samples, qint64 frames);
    // Until the command changes or the sound does; false when the command changed.
    bool waitForNewSound(quint64 generation, quint64 version);

    PresentationClock& m_clock;
    std::shared_ptr<AudioOutput> m_output;
    std::shared_ptr<const SoundSelection> m_sound;
    std::unique_ptr<SoundMixer> m_mixer;   // audio thread only
    quint64 m_mixerVersion = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_generation = 0;   // 0: silent
    double m_startSeconds = 0;
    bool m_quit = false;
    std::thread m_thread;
};
