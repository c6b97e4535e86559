/*
 * Builds the frame index of a video stream either from the container's own table or by reading all
 * its packets. Packet times alone do not tell which frame a decoder can show first, so both ways
 * use firstDecodedTicks to find the start, except for intra-only streams taken from the table.
 * That probe consumes packets: fromContainer may leave the caller's context further into the file,
 * and byDemuxing opens the file a second time because its first context has reached the end.
 */
#include "FrameIndexBuilder.h"

#include "FfmpegHandles.h"

#include <algorithm>
#include <cstring>

namespace {
// The demuxer's name is a comma-separated list that includes mp4 and others, so it is searched
// rather than compared.
bool hasCompleteSampleTable(const AVFormatContext* format)
{
    return std::strstr(format->iformat->name, "mov") != nullptr;
}

// MPEG transport streams carry no index, and a seek by timestamp lands by decoding
// times somewhere after the key frame asked for; a packet's byte offset is exact.
bool seeksByBytes(const AVFormatContext* format)
{
    return std::strcmp(format->iformat->name, "mpegts") == 0;
}

// The presentation time of the first frame a decoder puts out; reads on from where
// the freshly opened context stands (its start).
std::optional<qint64> firstDecodedTicks(AVFormatContext* format, int stream)
{
    CodecContextHandle decoder = openDecoder(format->streams[stream], 1, nullptr);
    if (!decoder)
        return {};
    PacketHandle packet(av_packet_alloc());
    FrameHandle frame(av_frame_alloc());
    std::optional<qint64> result;
    bool draining = false;
    // A decoder may need several packets before its first frame, so one packet goes in per round
    // and the wait goes on. At the end of the file a null packet makes it give up what it still
    // holds, and AVERROR_EOF then ends the loop with no result. Packets the decoder refuses are
    // passed over.
    while (!result) {
        if (!draining) {
            const int read = av_read_frame(format, packet.get());
            if (read < 0) {
                draining = true;
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == stream)
                    avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        const int received = avcodec_receive_frame(decoder.get(), frame.get());
        if (received == 0)
            result = frame->best_effort_timestamp;
        else if (received == AVERROR_EOF)
            break;
    }
    return result;
}
}

bool FrameIndexBuilder::isIntraOnly(const AVFormatContext* format, int stream)
{
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(format->streams[stream]->codecpar->codec_id);
    return descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
}

std::optional<FrameIndex> FrameIndexBuilder::fromContainer(AVFormatContext* format, int stream)
{
    AVStream* st = format->streams[stream];
    const int entries = avformat_index_get_entries_count(st);
    if (!hasCompleteSampleTable(format) || entries <= 0)
        return {};
    std::vector<qint64> ticks;
    std::vector<qint64> keys;
    ticks.reserve(size_t(entries));
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(st, i);
        // Samples cut by an edit list get no number. The size after the push is the frame's
        // number, so a key frame following one kept and one cut sample is frame 2.
        if (entry->flags & AVINDEX_DISCARD_FRAME)
            continue;
        ticks.push_back(entry->timestamp);
        if (entry->flags & AVINDEX_KEYFRAME)
            keys.push_back(qint64(ticks.size()));
    }
    if (ticks.empty())
        return {};
    const bool intraOnly = isIntraOnly(format, stream);
    // Step 0 stands for a single entry, which is turned down further below unless the codec is
    // intra-only.
    const qint64 step = ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    const bool constantRate = std::adjacent_find(ticks.begin(), ticks.end(), [step](qint64 a, qint64 b) {
                                  return b - a != step;
                              }) == ticks.end();
    const qint64 lastStep = ticks.size() > 1 ? ticks.back() - ticks[ticks.size() - 2] : 0;
    // The table holds starts, so the last frame is taken to last as long as the one before it, and
    // at least one tick.
    qint64 end = ticks.back() + std::max<qint64>(lastStep, 1);
    // Without reordering between frames the table's times already are presentation times. The
    // stream duration, when known, sets the last frame's end: starts 0, 10, 20 with duration 35
    // end at 35.
    if (intraOnly) {
        if (!std::is_sorted(ticks.begin(), ticks.end()))
            return {};
        if (st->duration > 0)
            end = std::max(ticks.back() + 1, ticks.front() + st->duration);
        return FrameIndex(std::move(ticks), end, st->time_base.num, st->time_base.den, {}, true);
    }
    // With reordered frames the table's times follow decoding order, so only their spacing is
    // used. Starts 0, 10, 25 have no single step and give nothing.
    if (!constantRate || step <= 0)
        return {};
    const std::optional<qint64> start = firstDecodedTicks(format, stream);
    if (!start)
        return {};
    const qint64 count = qint64(ticks.size());
    // Start 20, step 10 and three frames give 20, 30, 40 and an end of 50.
    for (qint64 k = 0; k < count; ++k)
        ticks[size_t(k)] = *start + k * step;
    return FrameIndex(std::move(ticks), *start + count * step, st->time_base.num, st->time_base.den,
                      std::move(keys), false);
}

std::optional<FrameIndex> FrameIndexBuilder::byDemuxing(const QString& path, int stream, QString* error)
{
    FormatHandle format = openFormat(path, error);
    if (!format || stream < 0 || unsigned(stream) >= format->nb_streams)
        return {};
    readOnlyStream(format.get(), stream);
    const bool keepPositions = seeksByBytes(format.get());
    std::vector<qint64> ticks;
    std::vector<std::pair<qint64, qint64>> keyTicks;  // presentation time, byte offset
    qint64 firstPosition = -1;
    qint64 end = AV_NOPTS_VALUE;
    PacketHandle packet(av_packet_alloc());
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && !(packet->flags & AV_PKT_FLAG_DISCARD)) {
            // A packet without any time is placed at the furthest end reached so far, or at 0 when
            // it is the first.
            qint64 t = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (t == AV_NOPTS_VALUE)
                t = end == AV_NOPTS_VALUE ? 0 : end;
            if (firstPosition < 0)
                firstPosition = packet->pos;
            ticks.push_back(t);
            if (packet->flags & AV_PKT_FLAG_KEY)
                keyTicks.emplace_back(t, packet->pos);
            // Packets come in decoding order, so the last one read need not end last; hence the
            // maximum. A missing duration counts as one tick.
            end = std::max(end == AV_NOPTS_VALUE ? t : end, t + std::max<qint64>(packet->duration, 1));
        }
        av_packet_unref(packet.get());
    }
    if (ticks.empty()) {
        if (error)
            *error = QStringLiteral("no video frames");
        return {};
    }
    // From decoding order to presentation order. FrameIndex needs distinct starts, so packets
    // sharing a time make one frame.
    std::sort(ticks.begin(), ticks.end());
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());

    // Frames shown before the first one a decoder can make from the start (B-frames of an
    // open GOP whose reference was cut away) are not frames of the movie.
    FormatHandle probe = openFormat(path, nullptr);
    if (probe)
        readOnlyStream(probe.get(), stream);
    const std::optional<qint64> first = probe ? firstDecodedTicks(probe.get(), stream) : std::nullopt;
    if (!first) {
        if (error)
            *error = QStringLiteral("no frame of the video can be decoded");
        return {};
    }
    // Frame 1 is the one containing that first frame's time, so a decoder's own guess of
    // a time never costs a frame.
    const auto containing = std::upper_bound(ticks.begin(), ticks.end(), *first);
    // For starts 0, 10, 20 and a first decoded time of 12, frame 1 becomes the one at 10. When
    // that time lies before all starts, nothing is cut.
    if (containing != ticks.begin())
        ticks.erase(ticks.begin(), containing - 1);

    std::vector<std::pair<qint64, qint64>> keys;  // frame number, byte offset
    // Numbered after the cut above, which shifts the frames: in that example a key at 20 is frame
    // 2, not 3. Keys before the new frame 1 are dropped.
    for (const auto& [t, position] : keyTicks) {
        if (t >= ticks.front())
            keys.emplace_back(qint64(std::lower_bound(ticks.begin(), ticks.end(), t) - ticks.begin()) + 1, position);
    }
    // Sorting also orders equal numbers by offset, so the lowest offset survives.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               keys.end());
    // FrameIndex would add frame 1 itself but then discard the positions, so it is added here,
    // with the offset of the stream's first packet.
    if (keys.empty() || keys.front().first != 1)
        keys.insert(keys.begin(), {1, firstPosition});
    std::vector<qint64> keyFrames;
    std::vector<qint64> positions;
    for (const auto& [number, position] : keys) {
        keyFrames.push_back(number);
        positions.push_back(position);
    }
    // A single unknown offset drops the whole list, and seeks then go by timestamp.
    const bool knownPositions =
        std::all_of(positions.begin(), positions.end(), [](qint64 position) { return position >= 0; });
    if (!keepPositions || !knownPositions)
        positions.clear();
    const AVStream* st = format->streams[stream];
    return FrameIndex(std::move(ticks), end, st->time_base.num, st->time_base.den, std::move(keyFrames),
                      isIntraOnly(format.get(), stream), std::move(positions));
}
