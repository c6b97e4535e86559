/*
 * Chooses a route by file suffix: known suffixes are read whole into one packet, others go through
 * a demuxer until the first packet of the video stream. Both routes end in the same send, drain
 * and receive step, except for OpenEXR files that the dedicated reader handles itself. The direct
 * route keeps its codec context between calls and must flush it before each reuse, because every
 * picture leaves it drained; the demuxed route opens a new decoder per file.
 */
#include "StillFileDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
AVCodecID directCodecOf(const QString& path)
{
    static const QHash<QString, AVCodecID> codecs = {
        {"exr", AV_CODEC_ID_EXR},   {"dpx", AV_CODEC_ID_DPX},   {"png", AV_CODEC_ID_PNG},
        {"jpg", AV_CODEC_ID_MJPEG}, {"jpeg", AV_CODEC_ID_MJPEG}, {"tif", AV_CODEC_ID_TIFF},
        {"tiff", AV_CODEC_ID_TIFF},
    };
    return codecs.value(QFileInfo(path).suffix().toLower(), AV_CODEC_ID_NONE);
}

// A whole still is at most this large; anything bigger is refused, not read.
constexpr qint64 largestStillBytes = 2LL * 1024 * 1024 * 1024 - AV_INPUT_BUFFER_PADDING_SIZE - 1;

FrameHandle receiveOne(AVCodecContext* context, const AVPacket* packet, QString* error)
{
    int result = avcodec_send_packet(context, packet);
    // The null packet starts draining, so a decoder that delays its output hands the picture over
    // now instead of waiting for more input.
    if (result >= 0)
        result = avcodec_send_packet(context, nullptr);
    FrameHandle frame(av_frame_alloc());
    if (result >= 0 || result == AVERROR_EOF)
        result = avcodec_receive_frame(context, frame.get());
    if (result < 0) {
        if (error)
            *error = averrorText(result);
        return {};
    }
    return frame;
}
}

FrameHandle StillFileDecoder::decode(const QString& path, QString* error)
{
    const AVCodecID codec = directCodecOf(path);
    return codec == AV_CODEC_ID_NONE ? decodeDemuxed(path, error) : decodeDirect(codec, path, error);
}

FrameHandle StillFileDecoder::decodeDirect(AVCodecID codec, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    const qint64 size = file.size();
    // The upper limit keeps the size plus the decoder's padding within the int that
    // av_new_packet() takes.
    if (size <= 0 || size > largestStillBytes) {
        if (error)
            *error = QStringLiteral("the file is empty or too large for a still");
        return {};
    }
    PacketHandle packet(av_packet_alloc());
    if (av_new_packet(packet.get(), int(size)) < 0 || file.read(reinterpret_cast<char*>(packet->data), size) != size) {
        if (error)
            *error = QStringLiteral("the file could not be read");
        return {};
    }
    if (codec == AV_CODEC_ID_EXR) {
        bool handled = false;
        FrameHandle frame = m_exr.decode(packet->data, size, &handled, error);
        // Once handled, the result is final even if null; otherwise the same packet goes on to the
        // FFmpeg decoder below.
        if (handled)
            return frame;
    }
    packet->flags |= AV_PKT_FLAG_KEY;
    // Each still drains the decoder; a flush readies it for the next file.
    if (!m_context || m_codec != codec) {
        const AVCodec* decoder = avcodec_find_decoder(codec);
        m_context.reset(decoder ? avcodec_alloc_context3(decoder) : nullptr);
        m_codec = codec;
        // A failed open clears the context, so the next file of this codec tries again although
        // m_codec is already set.
        if (!m_context || avcodec_open2(m_context.get(), decoder, nullptr) < 0) {
            m_context.reset();
            if (error)
                *error = QStringLiteral("no decoder for %1").arg(avcodec_get_name(codec));
            return {};
        }
    } else {
        avcodec_flush_buffers(m_context.get());
    }
    FrameHandle frame = receiveOne(m_context.get(), packet.get(), error);
    // After a failure the context is dropped rather than flushed, and the next file starts with a
    // new one.
    if (!frame)
        m_context.reset();
    return frame;
}

FrameHandle StillFileDecoder::decodeDemuxed(const QString& path, QString* error)
{
    int stream = -1;
    FormatHandle format = openVideoFormat(path, &stream, error);
    if (!format)
        return {};
    CodecContextHandle context = openDecoder(format->streams[stream], 1, error);
    if (!context)
        return {};
    PacketHandle packet(av_packet_alloc());
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // The first packet of the stream decides the result, even when decoding it fails; later
        // packets are not tried.
        if (packet->stream_index == stream)
            return receiveOne(context.get(), packet.get(), error);
        av_packet_unref(packet.get());
    }
    if (error)
        *error = QStringLiteral("no picture in the file");
    return {};
}
