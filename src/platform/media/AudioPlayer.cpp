/*
 * Decodes a movie's audio stream on a thread of its own and feeds it to an output, which the
 * presentation clock follows. Callers only leave a command, a generation number and a start time,
 * under the mutex; run() picks up the latest one and playFrom() decodes until that generation is
 * replaced. The demuxer, decoder and resampler are used by the thread alone once it runs.
 * Generation 0 means silence.
 */
#include "AudioPlayer.h"

#include "AudioOutput.h"
#include "PresentationClock.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <vector>

namespace {
constexpr auto outputRetry = std::chrono::milliseconds(20);
}

AudioPlayer::AudioPlayer(PresentationClock& clock) : m_clock(clock) {}

std::unique_ptr<AudioPlayer> AudioPlayer::open(const QString& path, std::shared_ptr<AudioOutput> output,
                                               PresentationClock& clock, double originSeconds)
{
    if (!output)
        return {};
    std::unique_ptr<AudioPlayer> player(new AudioPlayer(clock));
    player->m_format = openFormat(path, nullptr);
    if (!player->m_format)
        return {};
    AVFormatContext* format = player->m_format.get();
    player->m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (player->m_stream < 0)
        return {};
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == player->m_stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    player->m_decoder = openDecoder(format->streams[player->m_stream], 1, nullptr);
    if (!player->m_decoder)
        return {};
    AVCodecContext* decoder = player->m_decoder.get();
    player->m_sampleRate = decoder->sample_rate;
    // Anything above two channels is mixed down, so 5.1 plays as stereo. The sample rate is left
    // as it is; only layout and sample format change.
    player->m_channels = std::min(decoder->ch_layout.nb_channels, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, player->m_channels);
    const int made = swr_alloc_set_opts2(&player->m_resampler, &outLayout, AV_SAMPLE_FMT_FLT, decoder->sample_rate,
                                         &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (made < 0 || swr_init(player->m_resampler) < 0)
        return {};
    player->m_output = std::move(output);
    player->m_originSeconds = originSeconds;
    // Started last, because run() uses the output and the decoder without further checks.
    player->m_thread = std::thread([p = player.get()] { p->run(); });
    return player;
}

AudioPlayer::~AudioPlayer()
{
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    swr_free(&m_resampler);
}

void AudioPlayer::play(quint64 generation, double movieSeconds)
{
    {
        std::lock_guard lock(m_mutex);
        // Commands are not queued: a newer one overwrites one the thread has not yet seen. A new
        // start needs a new generation, since repeating the number already playing changes
        // nothing.
        m_generation = generation;
        m_startSeconds = movieSeconds;
    }
    m_wake.notify_all();
}

void AudioPlayer::stop()
{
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
        // Starts out equal to 0, so a new player sleeps until the first real generation arrives.
        m_wake.wait(lock, [&] { return m_quit || m_generation != played; });
        if (m_quit)
            break;
        played = m_generation;
        const double start = m_startSeconds;
        // The mutex must be free while playing: isCurrent() and writeAll() take it again, and
        // play() needs it to interrupt.
        lock.unlock();
        // Drops sound still queued from the previous position before the new one starts.
        m_output->stop();
        if (played != 0)
            playFrom(played, start);
        lock.lock();
    }
    lock.unlock();
    m_output->stop();
}

void AudioPlayer::playFrom(quint64 generation, double movieSeconds)
{
    const AVStream* stream = m_format->streams[m_stream];
    const double streamSeconds = movieSeconds + m_originSeconds;
    // Movie time plus the origin gives stream time, counted in the stream's time base: 2 s with an
    // origin of 0.5 s and a base of 1/48000 gives 120000.
    const qint64 target = qint64(streamSeconds / av_q2d(stream->time_base));
    av_seek_frame(m_format.get(), m_stream, target, AVSEEK_FLAG_BACKWARD);
    // Discards frames from the old position, and also lets a decoder that was drained at the end
    // of the file accept packets again.
    avcodec_flush_buffers(m_decoder.get());
    swr_init(m_resampler);
    if (!m_output->start(m_sampleRate, m_channels))
        return;
    // Called only after the output has started, so the frames it reports as heard count from
    // movieSeconds.
    m_clock.followAudio(generation, m_output.get(), m_sampleRate, movieSeconds);
    PacketHandle packet(av_packet_alloc());
    FrameHandle frame(av_frame_alloc());
    std::vector<float> samples;
    while (isCurrent(generation)) {
        const int received = avcodec_receive_frame(m_decoder.get(), frame.get());
        if (received == AVERROR(EAGAIN)) {
            // At the end of the file the null packet puts the decoder into draining: it gives out
            // its remaining frames and then an end code.
            if (av_read_frame(m_format.get(), packet.get()) < 0)
                avcodec_send_packet(m_decoder.get(), nullptr);
            else if (packet->stream_index == m_stream)
                avcodec_send_packet(m_decoder.get(), packet.get());
            av_packet_unref(packet.get());
            continue;
        }
        // Reached at the end of the sound as well as on errors. The output is not stopped, so what
        // is queued plays out while run() waits for a command.
        if (received < 0)
            return;
        // Leaves room for 64 frames more than the input: 1024 stereo frames give 2176 floats,
        // offered to the resampler as 1088 frames.
        samples.resize(size_t(frame->nb_samples) * m_channels + 64 * m_channels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
        const int converted = swr_convert(m_resampler, out, int(samples.size()) / m_channels,
                                          const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        qint64 skip = 0;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
            const double frameSeconds = frame->best_effort_timestamp * av_q2d(stream->time_base) - streamSeconds;
            // The seek lands at or before the target, so the early part is cut. At 48000 Hz a
            // frame starting 1/64 s early loses 750 of its 1024 samples per channel; one lying
            // wholly before the target is skipped entirely.
            if (frameSeconds < 0)
                skip = std::min<qint64>(converted, qint64(-frameSeconds * m_sampleRate));
        }
        av_frame_unref(frame.get());
        if (converted > skip && !writeAll(generation, samples.data() + skip * m_channels, converted - skip))
            return;
    }
}

// The output's queue is bounded; when it is full the thread waits a little for
// the device to drain it, waking at once for a new command.
bool AudioPlayer::writeAll(quint64 generation, const float* samples, qint64 frames)
{
    while (frames > 0) {
        // The output may take only part, or nothing; the pointer moves by samples, the count by
        // frames.
        const qint64 taken = m_output->write(samples, frames);
        samples += taken * m_channels;
        frames -= taken;
        if (frames == 0)
            break;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, outputRetry, [&] { return m_quit || m_generation != generation; });
        // False tells playFrom() to give up at once, which returns control to run() for the new
        // command or the exit.
        if (m_quit || m_generation != generation)
            return false;
    }
    return true;
}
