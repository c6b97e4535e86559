// Timings of the media engine for bench/compare, one measurement per run:
//   media_bench decode FILE            sequential decode of every frame, seconds
//   media_bench seek FILE COUNT        random exact seeks, seconds per frame ready
//   media_bench bare-seek FILE COUNT   the same targets by a bare libavformat seek+decode loop
//   media_bench backstep FILE          backward steps from the last frame to frame 1, p95 in
//                                      milliseconds to the frame presented: first with the
//                                      movie idle before each step (the GOP is cached), then
//                                      back to back as a held key does (cache misses included)
//   media_bench open FILE              MediaMovie::open to the first frame presented, milliseconds
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaMovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<qint64> targets(qint64 count, int seeks)
{
    std::mt19937 random(42);
    std::vector<qint64> frames;
    for (int i = 0; i < seeks; ++i)
        frames.push_back(std::uniform_int_distribution<qint64>(1, count)(random));
    return frames;
}

int decode(const QString& file)
{
    auto grabber = FrameGrabber::open(file, nullptr, 0);
    if (!grabber)
        return 1;
    const auto start = Clock::now();
    for (qint64 k = 1; k <= grabber->index().frameCount(); ++k)
        grabber->frame(k);
    QTextStream(stdout) << secondsSince(start) << "\n";
    return 0;
}

int seek(const QString& file, int seeks)
{
    auto grabber = FrameGrabber::open(file, nullptr, 0);
    if (!grabber)
        return 1;
    const auto frames = targets(grabber->index().frameCount(), seeks);
    const auto start = Clock::now();
    for (qint64 k : frames)
        grabber->frame(k);
    QTextStream(stdout) << secondsSince(start) / seeks << "\n";
    return 0;
}

// What a program without a frame index does: seek to the key frame before the
// target time and decode until a frame at or past it comes out.
int bareSeek(const QString& file, int seeks)
{
    auto grabber = FrameGrabber::open(file, nullptr, 0);
    if (!grabber)
        return 1;
    const FrameIndex& index = grabber->index();
    const auto frames = targets(index.frameCount(), seeks);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.toUtf8().constData(), nullptr, nullptr) < 0
        || avformat_find_stream_info(format, nullptr) < 0)
        return 1;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar);
    decoder->thread_count = 0;
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto start = Clock::now();
    for (qint64 k : frames) {
        const qint64 target = index.ticksOfFrame(k);
        av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(decoder);
        bool found = false;
        while (!found) {
            const int received = avcodec_receive_frame(decoder, frame);
            if (received == 0) {
                found = frame->best_effort_timestamp >= target;
                av_frame_unref(frame);
                continue;
            }
            if (received != AVERROR(EAGAIN))
                break;
            if (av_read_frame(format, packet) < 0) {
                avcodec_send_packet(decoder, nullptr);
                continue;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(decoder, packet);
            av_packet_unref(packet);
        }
    }
    QTextStream(stdout) << secondsSince(start) / seeks << "\n";
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return 0;
}

// Lets the bench wait for a frame to reach the screen, as the viewer sees it.
class SignallingSink final : public FrameSink {
public:
    void presentFrame(const VideoFramePtr& frame) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_last = frame->frameNumber();
        }
        m_presented.notify_all();
    }
    // False when the frame is not shown within the limit (it cannot be decoded).
    bool waitFor(qint64 frame)
    {
        std::unique_lock lock(m_mutex);
        return m_presented.wait_for(lock, std::chrono::seconds(10), [&] { return m_last == frame; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_presented;
    qint64 m_last = 0;
};

double p95(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[size_t(double(values.size() - 1) * 0.95)];
}

std::vector<double> backSteps(const QString& file, bool idleBeforeEachStep)
{
    auto sink = std::make_shared<SignallingSink>();
    auto movie = MediaMovie::open(file, {sink, nullptr});
    if (!movie)
        return {};
    const qint64 last = movie->frameCount();
    movie->setCurrentFrame(last);
    if (!sink->waitFor(last))
        return {};
    std::vector<double> steps;
    for (qint64 k = last - 1; k >= 1; --k) {
        if (idleBeforeEachStep)
            movie->waitUntilIdle();
        const auto start = Clock::now();
        movie->stepBackward();
        if (!sink->waitFor(k))
            return {};
        steps.push_back(secondsSince(start) * 1000.0);
    }
    return steps;
}

int backstep(const QString& file)
{
    const std::vector<double> cached = backSteps(file, true);
    const std::vector<double> backToBack = backSteps(file, false);
    if (cached.empty() || backToBack.empty())
        return 1;
    QTextStream(stdout) << p95(cached) << " " << p95(backToBack) << "\n";
    return 0;
}

int openToFirstFrame(const QString& file)
{
    auto sink = std::make_shared<SignallingSink>();
    const auto start = Clock::now();
    auto movie = MediaMovie::open(file, {sink, nullptr});
    if (!movie || movie->frameCount() < 1 || !sink->waitFor(1))
        return 1;
    QTextStream(stdout) << secondsSince(start) * 1000.0 << "\n";
    return 0;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == "decode")
        return decode(args[1]);
    if (args.size() >= 3 && args[0] == "seek")
        return seek(args[1], args[2].toInt());
    if (args.size() >= 3 && args[0] == "bare-seek")
        return bareSeek(args[1], args[2].toInt());
    if (args.size() >= 2 && args[0] == "backstep")
        return backstep(args[1]);
    if (args.size() >= 2 && args[0] == "open")
        return openToFirstFrame(args[1]);
    QTextStream(stderr) << "usage: media_bench decode|seek|bare-seek|backstep|open FILE [COUNT]\n";
    return 2;
}
