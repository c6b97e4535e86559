#pragma once

// Internal to the media engine: owning handles for FFmpeg objects.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <QString>

#include <memory>

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

using FormatHandle = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;

// Opens a file for demuxing and reads its stream information. Null on failure,
// with the reason in error; anything but a regular file is refused unopened.
FormatHandle openFormat(const QString& path, QString* error);
QString averrorText(int code);
// The first video stream that is not an attached picture, or -1.
int findVideoStream(const AVFormatContext* format);
// A file opened for its picture, with that stream in `stream`. Null, with the
// reason, when it cannot be opened or has no video stream.
FormatHandle openVideoFormat(const QString& path, int* stream, QString* error);
// The demuxer reads that stream's packets only.
void readOnlyStream(AVFormatContext* format, int stream);
class PicturePool;
// A decoder for the stream, opened; threads 0 lets FFmpeg choose. With a pool, it
// takes its pictures from there.
CodecContextHandle openDecoder(const AVStream* stream, int threads, QString* error, PicturePool* pictures = nullptr);
