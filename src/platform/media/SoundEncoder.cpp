/*
 * Encodes interleaved float samples into a sound track of an FFmpeg output. Call open first, then
 * write as often as needed, then finish. write collects samples until a full encoder frame is
 * there, encodeFrame converts and sends it, and drain passes the finished packets to the muxer.
 * open adds the stream, so it has to run before the container's header is written, and the other
 * calls after it. The error pointer must not be null, as failures write through it unchecked.
 */
#include "SoundEncoder.h"

#include "MediaFileOutput.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

namespace {
// Samples per channel in a frame when the encoder sets no size of its own, as with PCM.
constexpr int pcmFrameSize = 4096;
}

SoundEncoder::~SoundEncoder()
{
    swr_free(&m_converter);
}

bool SoundEncoder::open(AVFormatContext* output, AVCodecID codecId, int sampleRate, int channels, QString* error)
{
    const AVCodec* codec = avcodec_find_encoder(codecId);
    if (!codec) {
        *error = QStringLiteral("no %1 encoder").arg(QString::fromLatin1(avcodec_get_name(codecId)));
        return false;
    }
    m_output = output;
    m_channels = channels;
    m_encoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext* encoder = m_encoder.get();
    encoder->sample_rate = sampleRate;
    av_channel_layout_default(&encoder->ch_layout, channels);
    // The encoder's first listed format is used; the converter below bridges the gap from float.
    encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    encoder->time_base = AVRational {1, sampleRate};
    // At 48000 Hz the 96000 limit applies, so stereo gets 192000. At 16000 Hz five bits a sample
    // give 80000 per channel.
    if (codecId == AV_CODEC_ID_AAC)
        encoder->bit_rate = std::min<qint64>(96000, 5LL * sampleRate) * channels;  // below the format's cap per frame
    // Has to be set before the encoder opens, which is when it decides where its header data goes.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(encoder, codec, nullptr);
    if (result < 0) {
        *error = mediaWriteError("cannot open the sound encoder", result);
        return false;
    }
    m_stream = avformat_new_stream(output, nullptr);
    if (!m_stream) {
        *error = QStringLiteral("cannot add the sound track");
        return false;
    }
    m_stream->time_base = encoder->time_base;
    result = avcodec_parameters_from_context(m_stream->codecpar, encoder);
    if (result < 0) {
        *error = mediaWriteError("cannot describe the sound track", result);
        return false;
    }
    // frame_size is known only once the encoder is open.
    m_frameSize = (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || encoder->frame_size <= 0
        ? pcmFrameSize : encoder->frame_size;
    // Layout and rate are the same on both sides. Only the sample format and its planar or packed
    // order change, so as many samples come out as go in.
    result = swr_alloc_set_opts2(&m_converter, &encoder->ch_layout, encoder->sample_fmt, sampleRate,
                                 &encoder->ch_layout, AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
    if (result >= 0)
        result = swr_init(m_converter);
    if (result < 0) {
        *error = mediaWriteError("cannot convert the sound", result);
        return false;
    }
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    return true;
}

bool SoundEncoder::write(const float* samples, qint64 frames, QString* error)
{
    // frames counts samples per channel, so stereo appends twice as many floats.
    m_pending.insert(m_pending.end(), samples, samples + frames * m_channels);
    while (m_pending.size() >= size_t(m_frameSize) * m_channels) {
        if (!encodeFrame(m_frameSize, error))
            return false;
        // What does not fill a frame waits for the next call: with frames of 1024, writing 1500
        // encodes 1024 and keeps 476.
        m_pending.erase(m_pending.begin(), m_pending.begin() + qint64(m_frameSize) * m_channels);
    }
    return true;
}

bool SoundEncoder::encodeFrame(int frames, QString* error)
{
    AVFrame* frame = m_frame.get();
    // The encoder may still hold the previous buffer, so each frame gets a new one instead of
    // being overwritten.
    av_frame_unref(frame);
    frame->nb_samples = frames;
    frame->format = m_encoder->sample_fmt;
    frame->sample_rate = m_encoder->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &m_encoder->ch_layout);
    int result = av_frame_get_buffer(frame, 0);
    if (result < 0) {
        *error = mediaWriteError("cannot encode the sound", result);
        return false;
    }
    // Reads from the front of m_pending without removing anything; the callers do that. Packed
    // samples need just one plane pointer.
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(m_pending.data())};
    result = swr_convert(m_converter, frame->data, frames, in, frames);
    if (result < 0) {
        *error = mediaWriteError("cannot convert the sound", result);
        return false;
    }
    // The encoder's time base is one sample, so the running count is the timestamp: 0, 1024, 2048
    // with frames of 1024.
    frame->pts = m_samplesSent;
    m_samplesSent += frames;
    result = avcodec_send_frame(m_encoder.get(), frame);
    if (result < 0) {
        *error = mediaWriteError("cannot encode the sound", result);
        return false;
    }
    return drain(error);
}

bool SoundEncoder::drain(QString* error)
{
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder.get(), m_packet.get());
        // EAGAIN means the encoder wants more input, EOF that it is flushed; both end the loop
        // normally.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0) {
            *error = mediaWriteError("cannot encode the sound", received);
            return false;
        }
        // The muxer may have replaced the stream's time base when it wrote the header, so
        // timestamps are converted from the encoder's.
        av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        const int written = av_interleaved_write_frame(m_output, m_packet.get());
        if (written < 0) {
            *error = mediaWriteError("cannot write the sound", written);
            return false;
        }
    }
}

bool SoundEncoder::finish(QString* error)
{
    const int left = int(m_pending.size() / m_channels);
    // Only this last frame may be shorter than m_frameSize.
    if (left > 0 && !encodeFrame(left, error))
        return false;
    m_pending.clear();
    // A null frame tells the encoder to give up the packets it still holds. EOF means that was
    // already done, so it is no failure.
    const int result = avcodec_send_frame(m_encoder.get(), nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        *error = mediaWriteError("cannot encode the sound", result);
        return false;
    }
    return drain(error);
}
