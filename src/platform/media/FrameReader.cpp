/*
 * Delivers frames by number from one demuxer and decoder. readFrame hands out the held frame,
 * decodes on from the current place, or seeks to a key frame and decodes up to the target.
 * m_position is the last frame accepted since the last seek, 0 right after one, and m_held is a
 * frame decoded past the requested one. These change without a lock, so calls must not overlap.
 */
#include "FrameReader.h"

#include "VideoFrameData.h"

std::unique_ptr<FrameReader> FrameReader::open(const QString& path, std::shared_ptr<const FrameIndex> index,
                                               int decoderThreads, QString* error, PicturePool* pictures)
{
    std::unique_ptr<FrameReader> reader(new FrameReader);
    reader->m_format = openFormat(path, error);
    if (!reader->m_format)
        return {};
    reader->m_stream = findVideoStream(reader->m_format.get());
    if (reader->m_stream < 0 || !index || index->isEmpty()) {
        if (error)
            *error = QStringLiteral("no video frames");
        return {};
    }
    AVFormatContext* format = reader->m_format.get();
    readOnlyStream(format, reader->m_stream);
    reader->m_decoder = openDecoder(format->streams[reader->m_stream], decoderThreads, error, pictures);
    if (!reader->m_decoder)
        return {};
    reader->m_packet.reset(av_packet_alloc());
    reader->m_decoded.reset(av_frame_alloc());
    reader->m_index = std::move(index);
    // Comes last because it needs the format, decoder and index; it also sets the starting state.
    reader->seekToKeyFrame(1);
    return reader;
}

VideoFramePtr FrameReader::readFrame(qint64 k)
{
    k = std::clamp<qint64>(k, 1, m_index->frameCount());
    // The held frame is given away, so asking for the same number again leads to a seek.
    if (m_held && m_held->frameNumber() == k)
        return std::exchange(m_held, nullptr);
    bool overshot = false;
    if (canDecodeOnTo(k)) {
        m_held.reset();
        if (VideoFramePtr frame = decodeUntil(k, &overshot))
            return frame;
    }
    qint64 key = m_index->keyFrameAtOrBefore(k);
    // A seek can land too late, so that the first frame out is already past k. Each retry then
    // starts one key frame earlier: with keys 1, 41, 81 and k = 85 it tries 81, 41, 1. Other
    // failures end the loop, as an earlier start is not tried for them.
    for (int attempt = 0; attempt < 8; ++attempt) {
        seekToKeyFrame(key);
        overshot = false;
        if (VideoFramePtr frame = decodeUntil(k, &overshot))
            return frame;
        if (!overshot || key == 1)
            break;
        key = m_index->keyFrameAtOrBefore(key - 1);
    }
    return {};
}

bool FrameReader::canDecodeOnTo(qint64 k) const
{
    const qint64 position = m_held ? m_held->frameNumber() : m_position;
    if (m_drained || position <= 0 || position >= k)
        return false;
    // Next to where it stopped, decoding on beats a seek, across a GOP boundary too:
    // a flush would empty the decoder's threads.
    if (k - position <= 2)
        return true;
    // At frame 50 with keys 41 and 81, frame 60 is reached by decoding on, while 90 is worth a
    // seek to 81.
    return !m_index->isIntraOnly() && m_index->keyFrameAtOrBefore(k) <= position;
}

void FrameReader::seekToKeyFrame(qint64 key)
{
    ++m_seeks;
    const qint64 position = m_index->bytePositionOfKeyFrame(key);
    if (position < 0 || av_seek_frame(m_format.get(), -1, position, AVSEEK_FLAG_BYTE) < 0)
        seekByTimestamp(m_index->ticksOfFrame(key));
    // Flushing after the seek keeps frames from the old place from coming out, and lets a drained
    // decoder take packets again.
    avcodec_flush_buffers(m_decoder.get());
    m_position = 0;
    m_drained = false;
    m_held.reset();
}

void FrameReader::seekByTimestamp(qint64 target)
{
    AVFormatContext* format = m_format.get();
    // Tries a key frame at or before the target first, and accepts a non-key frame as a last
    // resort.
    if (av_seek_frame(format, m_stream, target, AVSEEK_FLAG_BACKWARD) < 0
        && avformat_seek_file(format, m_stream, INT64_MIN, target, target, 0) < 0)
        av_seek_frame(format, m_stream, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
}

VideoFramePtr FrameReader::decodeUntil(qint64 k, bool* overshot)
{
    bool firstAfterSeek = m_position == 0;
    bool endOfFile = false;
    for (;;) {
        const int received = avcodec_receive_frame(m_decoder.get(), m_decoded.get());
        if (received == 0) {
            const qint64 ticks = m_decoded->best_effort_timestamp;
            const qint64 number = m_index->frameAtTicks(ticks);
            // A time between two starts is counted as a mismatch, but the frame is still used
            // under the number of the one containing it.
            if (number >= 1 && m_index->ticksOfFrame(number) != ticks)
                ++m_mismatches;
            // Keeps the numbers rising between seeks: repeats, and frames before frame 1 or
            // without a timestamp, are dropped.
            if (number < 1 || number <= m_position) {
                av_frame_unref(m_decoded.get());
                continue;
            }
            m_position = number;
            if (number == k)
                return frameFromDecoder(number);
            // Only a first frame past k shows that the seek landed late. If 84 came out and then
            // 86, frame 85 is absent from the output; 86 is held for the next request.
            if (number > k) {
                *overshot = firstAfterSeek;
                m_held = frameFromDecoder(number);
                return {};
            }
            firstAfterSeek = false;
            av_frame_unref(m_decoded.get());
            continue;
        }
        if (received == AVERROR_EOF) {
            m_drained = true;
            return {};
        }
        // EAGAIN asks for another packet. After the null packet there are none left, so it ends
        // the call instead of looping.
        if (received != AVERROR(EAGAIN) || endOfFile)
            return {};
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            endOfFile = true;
            avcodec_send_packet(m_decoder.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_decoder.get(), m_packet.get());
        av_packet_unref(m_packet.get());
    }
}

VideoFramePtr FrameReader::frameFromDecoder(qint64 number)
{
    VideoFramePtr frame = makeVideoFrame(m_decoded.get(), number, m_index->timeOfFrame(number));
    av_frame_unref(m_decoded.get());
    return frame;
}
