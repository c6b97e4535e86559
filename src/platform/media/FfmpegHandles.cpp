/*
 * Opens media files and decoders through FFmpeg and returns them in owning handles, so an early
 * return frees whatever was already set up. openVideoFormat builds on openFormat and
 * findVideoStream; openDecoder then works from one stream of an opened file. A failure comes back
 * as a null handle, with the reason in error when the caller passed one.
 */
#include "FfmpegHandles.h"

#include "PicturePool.h"
#include "platform/files/RegularFile.h"

FormatHandle openFormat(const QString& path, QString* error)
{
    // A named pipe would block the open for ever, a device would be read without end.
    if (const QString refusal = RegularFile::refusal(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return {};
    }
    AVFormatContext* raw = nullptr;
    const QByteArray file = path.toUtf8();
    int result = avformat_open_input(&raw, file.constData(), nullptr, nullptr);
    if (result < 0) {
        if (error)
            *error = averrorText(result);
        return {};
    }
    // avformat_open_input frees its context itself when it fails, so the handle takes ownership
    // after that check. From here on, a failed stream probe closes the file.
    FormatHandle format(raw);
    result = avformat_find_stream_info(raw, nullptr);
    if (result < 0) {
        if (error)
            *error = averrorText(result);
        return {};
    }
    return format;
}

QString averrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

int findVideoStream(const AVFormatContext* format)
{
    // Cover art also shows up as a video stream, with a single picture, and must not be taken for
    // the movie.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
            && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return int(i);
    }
    return -1;
}

// stream must not be null. It stays untouched when the open fails and is -1 when the file has no
// video.
FormatHandle openVideoFormat(const QString& path, int* stream, QString* error)
{
    FormatHandle format = openFormat(path, error);
    if (!format)
        return {};
    *stream = findVideoStream(format.get());
    if (*stream < 0) {
        if (error)
            *error = QStringLiteral("no video stream");
        return {};
    }
    return format;
}

void readOnlyStream(AVFormatContext* format, int stream)
{
    // Covers the streams known at the time of the call; readers still compare each packet's
    // stream_index.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

CodecContextHandle openDecoder(const AVStream* stream, int threads, QString* error, PicturePool* pictures)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        if (error)
            *error = QStringLiteral("no decoder for %1").arg(avcodec_get_name(stream->codecpar->codec_id));
        return {};
    }
    CodecContextHandle context(avcodec_alloc_context3(codec));
    int result = avcodec_parameters_to_context(context.get(), stream->codecpar);
    if (result >= 0) {
        // Set before avcodec_open2, which creates the decoder's threads from thread_count.
        context->pkt_timebase = stream->time_base;
        context->thread_count = threads;
        if (pictures)
            pictures->attach(context.get());
        result = avcodec_open2(context.get(), codec, nullptr);
    }
    if (result < 0) {
        if (error)
            *error = averrorText(result);
        return {};
    }
    return context;
}
