#pragma once

#include "FfmpegHandles.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class AudioOutput;
class PresentationClock;
struct SwrContext;

// Internal to the media engine: a movie's sound at rate +1, on its own thread
// with its own demuxer and decoder, resampled to float and written to the
// output. When the output is a clock source it becomes the clock's master for
// the generation it was started in.
class AudioPlayer {
public:
    // Null when the file has no audio stream. originSeconds: the stream time of movie time 0.
    static std::unique_ptr<AudioPlayer> open(const QString& path, std::shared_ptr<AudioOutput> output,
                                             PresentationClock& clock, double originSeconds);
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

    PresentationClock& m_clock;
    std::shared_ptr<AudioOutput> m_output;
    FormatHandle m_format;
    CodecContextHandle m_decoder;
    SwrContext* m_resampler = nullptr;
    int m_stream = -1;
    int m_sampleRate = 0;
    int m_channels = 0;
    double m_originSeconds = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_generation = 0;   // 0: silent
    double m_startSeconds = 0;
    bool m_quit = false;
    std::thread m_thread;
};
