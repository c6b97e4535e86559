/*
 * Pulls decoded sound on demand and adds it together in one output buffer. Opening fixes the
 * output rate and channel count, gives each usable track a resampler to that layout and rewinds to
 * 0. A read asks each track to fill its pending buffer to the end of the span, adds the
 * overlapping part to the output, then drops what was consumed. Positions are frame numbers at the
 * output rate, common to mixer and tracks, so a seek must reset both together.
 */
#include "SoundMixer.h"

#include "FfmpegHandles.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

// Unplaced after a seek, a track becomes placed when its first decoded frame fixes `first`, and
// finished when the decoder has no more to give.
struct SoundMixer::Track {
    FormatHandle format;
    CodecContextHandle decoder;
    SwrContext* resampler = nullptr;
    int stream = -1;
    double originSeconds = 0;
    // Channels and rate are those of the resampled output, not of the decoder.
    int channels = 0;
    int rate = 0;
    // Converted frames not yet mixed; the first is frame `first` of the movie's sound.
    std::vector<float> pending;
    qint64 first = 0;
    bool placed = false;
    bool finished = false;

    ~Track() { swr_free(&resampler); }
    // Exclusive end. The buffer counts floats, so 9600 of them in stereo from frame 48000 end at
    // 52800.
    qint64 end() const { return first + qint64(pending.size()) / channels; }
    void seek(double movieSeconds);
    void fill(qint64 from, qint64 until);
    void decodeSome(qint64 from);
    void append(const AVFrame* frame, qint64 from);
    void dropBefore(qint64 from);
};

void SoundMixer::Track::seek(double movieSeconds)
{
    const AVStream* s = format->streams[stream];
    const double streamSeconds = std::max(0.0, movieSeconds + originSeconds);
    // Lands at or before the target, so earlier sound may be decoded too; append() trims it
    // through dropBefore().
    av_seek_frame(format.get(), stream, qint64(streamSeconds / av_q2d(s->time_base)), AVSEEK_FLAG_BACKWARD);
    // Besides dropping old frames, the flush lets a decoder drained at the end of the file accept
    // packets again.
    avcodec_flush_buffers(decoder.get());
    // Initialising again discards samples still held in the resampler, which would otherwise come
    // out ahead of the new position.
    swr_init(resampler);
    pending.clear();
    placed = false;
    finished = false;
}

void SoundMixer::Track::dropBefore(qint64 from)
{
    if (!placed || first >= from)
        return;
    // At most the whole buffer goes, and `first` then stops at the old end: with 480 frames from
    // 1000 and `from` 2000 it becomes 1480, where the next frames belong.
    const qint64 drop = std::min<qint64>(from - first, qint64(pending.size()) / channels);
    pending.erase(pending.begin(), pending.begin() + drop * channels);
    first += drop;
}

void SoundMixer::Track::append(const AVFrame* frame, qint64 from)
{
    // Only the first frame after a seek is placed by its timestamp; later ones follow it back to
    // back. At 2 s in the stream, origin 0.5 and rate 44100, `first` is 66150.
    if (!placed) {
        const AVStream* s = format->streams[stream];
        first = frame && frame->best_effort_timestamp != AV_NOPTS_VALUE
            ? std::llround((frame->best_effort_timestamp * av_q2d(s->time_base) - originSeconds) * rate)
            : from;
        placed = true;
    }
    const int inFrames = frame ? frame->nb_samples : 0;
    // An upper bound: the buffer grows by it, then shrinks to what was really made, or to its old
    // size on failure.
    const int room = swr_get_out_samples(resampler, inFrames);
    if (room <= 0)
        return;
    const size_t at = pending.size();
    pending.resize(at + size_t(room) * channels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pending.data() + at)};
    const int made = swr_convert(resampler, out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                 inFrames);
    pending.resize(at + size_t(std::max(made, 0)) * channels);
    dropBefore(from);
}

void SoundMixer::Track::decodeSome(qint64 from)
{
    FrameHandle frame(av_frame_alloc());
    PacketHandle packet(av_packet_alloc());
    for (;;) {
        const int received = avcodec_receive_frame(decoder.get(), frame.get());
        if (received == 0) {
            append(frame.get(), from);
            return;
        }
        // End of stream or a decoding error. The null frame flushes the resampler's tail, which an
        // unplaced track cannot have.
        if (received != AVERROR(EAGAIN)) {
            if (placed)
                append(nullptr, from);
            finished = true;
            return;
        }
        // A failed read sends the null packet that starts draining; the loop then collects the
        // delayed frames until the decoder reports its end.
        const int read = av_read_frame(format.get(), packet.get());
        if (read < 0)
            avcodec_send_packet(decoder.get(), nullptr);
        else if (packet->stream_index == stream)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
}

void SoundMixer::Track::fill(qint64 from, qint64 until)
{
    dropBefore(from);
    while (!finished && (!placed || end() < until))
        decodeSome(from);
}

SoundMixer::~SoundMixer() = default;

std::unique_ptr<SoundMixer> SoundMixer::open(const MovieSound& sound, int maxChannels, QString* error)
{
    std::unique_ptr<SoundMixer> mixer(new SoundMixer);
    struct Opened {
        FormatHandle format;
        CodecContextHandle decoder;
        const SoundTrack* track;
    };
    // The channel count is known only after each track is opened, so the resamplers wait for a
    // second pass. Tracks that fail in either pass are left out.
    std::vector<Opened> opened;
    for (const SoundTrack& track : sound.tracks) {
        FormatHandle format = openFormat(track.path, error);
        if (!format || track.stream < 0 || track.stream >= int(format->nb_streams))
            continue;
        AVStream* stream = format->streams[track.stream];
        readOnlyStream(format.get(), track.stream);
        CodecContextHandle decoder = openDecoder(stream, 1, error);
        if (!decoder || decoder->sample_rate <= 0 || decoder->ch_layout.nb_channels <= 0)
            continue;
        if (opened.empty())
            mixer->m_sampleRate = decoder->sample_rate;
        mixer->m_channels = std::max(mixer->m_channels, decoder->ch_layout.nb_channels);
        opened.push_back({std::move(format), std::move(decoder), &track});
    }
    if (opened.empty()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("no sound track can be decoded");
        return {};
    }
    if (maxChannels > 0)
        mixer->m_channels = std::min(mixer->m_channels, maxChannels);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, mixer->m_channels);
    for (Opened& o : opened) {
        auto track = std::make_unique<Track>();
        AVCodecContext* decoder = o.decoder.get();
        const int made = swr_alloc_set_opts2(&track->resampler, &outLayout, AV_SAMPLE_FMT_FLT, mixer->m_sampleRate,
                                             &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
        if (made < 0 || swr_init(track->resampler) < 0)
            continue;
        track->format = std::move(o.format);
        track->decoder = std::move(o.decoder);
        track->stream = o.track->stream;
        track->originSeconds = o.track->originSeconds;
        track->channels = mixer->m_channels;
        track->rate = mixer->m_sampleRate;
        mixer->m_tracks.push_back(std::move(track));
    }
    av_channel_layout_uninit(&outLayout);
    if (mixer->m_tracks.empty()) {
        if (error)
            *error = QStringLiteral("the sound cannot be resampled");
        return {};
    }
    mixer->m_frameCount = std::max<qint64>(0, std::llround(sound.endSeconds * mixer->m_sampleRate));
    mixer->seek(0);
    return mixer;
}

void SoundMixer::seek(double movieSeconds)
{
    m_position = std::clamp<qint64>(std::llround(movieSeconds * m_sampleRate), 0, m_frameCount);
    // Tracks get the time of the rounded, clamped frame rather than the raw argument, so they
    // agree with m_position.
    for (auto& track : m_tracks)
        track->seek(double(m_position) / m_sampleRate);
}

qint64 SoundMixer::read(float* out, qint64 maxFrames)
{
    const qint64 frames = std::min(maxFrames, m_frameCount - m_position);
    if (frames <= 0)
        return 0;
    const qint64 until = m_position + frames;
    std::fill(out, out + frames * m_channels, 0.0f);
    for (auto& track : m_tracks) {
        track->fill(m_position, until);
        if (!track->placed)
            continue;
        // Overlap of request and buffer: reading 0 to 1024 from a track starting at 600 mixes 600
        // to 1024. Without overlap the loop does not run.
        const qint64 from = std::max(m_position, track->first);
        const qint64 to = std::min(until, track->end());
        for (qint64 f = from; f < to; ++f) {
            const float* in = track->pending.data() + (f - track->first) * m_channels;
            float* mixed = out + (f - m_position) * m_channels;
            for (int c = 0; c < m_channels; ++c)
                mixed[c] += in[c];
        }
    }
    // Only sums are limited, so 0.8 + 0.7 gives 1.0; a single track passes unchanged.
    if (m_tracks.size() > 1)
        std::transform(out, out + frames * m_channels, out, [](float v) { return std::clamp(v, -1.0f, 1.0f); });
    m_position = until;
    for (auto& track : m_tracks)
        track->dropBefore(m_position);
    return frames;
}
