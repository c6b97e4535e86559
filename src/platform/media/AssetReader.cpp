/*
 * Answers each question about a media file by opening it afresh; nothing is kept between calls.
 * Properties and timecode samples first ask whether the path stands for an image sequence, and
 * properties then whether it is a PDF, before the FFmpeg demuxer is used. Pictures come through
 * FrameGrabber instead. Failure is an empty optional or a null image, with the reason in the
 * optional error string.
 */
#include "AssetReader.h"

#include "FfmpegHandles.h"
#include "FrameGrabber.h"
#include "MediaOpening.h"
#include "PdfPageSource.h"
#include "SampleDescriptionScanner.h"
#include "SequenceOpening.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

namespace {
bool isTimecodeStream(const AVStream* stream)
{
    // The tag is FFmpeg's four characters packed with the first in the lowest byte, which is what
    // MKTAG builds. The type is tested too, so a sound or picture stream with such a tag does not
    // count.
    const quint32 tag = stream->codecpar->codec_tag;
    return stream->codecpar->codec_type == AVMEDIA_TYPE_DATA
           && (tag == MKTAG('t', 'm', 'c', 'd') || tag == MKTAG('t', 'c', '6', '4'));
}

int findTimecodeStream(const AVFormatContext* format)
{
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (isTimecodeStream(format->streams[i]))
            return int(i);
    }
    return -1;
}

// Expects a stream that isTimecodeStream() accepted: whatever is not tmcd is taken as tc64.
quint32 subtypeOf(const AVStream* stream)
{
    return stream->codecpar->codec_tag == MKTAG('t', 'm', 'c', 'd') ? TimecodeSample::tmcd : TimecodeSample::tc64;
}

float nominalRate(const AVStream* stream)
{
    // The average rate is preferred; r_frame_rate, FFmpeg's guess at the base rate, stands in when
    // there is none. 30000/1001 gives about 29.97, and a zero numerator or denominator gives 0,
    // meaning not known.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? float(av_q2d(rate)) : 0.0f;
}

QString codecTitle(AVCodecID codec)
{
    // Both the descriptor and its long name may be null in FFmpeg, hence the two tests before the
    // conversion.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    return descriptor && descriptor->long_name ? QString::fromLatin1(descriptor->long_name) : QString();
}

QString profileName(const AVCodecParameters* parameters)
{
    const char* name = avcodec_profile_name(parameters->codec_id, parameters->profile);
    return name ? QString::fromLatin1(name) : QString();
}

// Leaves the frame rate, codec title, profile and pixel format at their defaults.
AssetProperties pdfProperties(const FrameIndex& index, QSize size)
{
    AssetProperties properties;
    properties.hasVideo = true;
    properties.naturalSize = size;
    properties.duration = index.duration();
    properties.frameCount = index.frameCount();
    properties.videoCodec = QStringLiteral("pdf");
    return properties;
}
}

std::optional<AssetProperties> AssetReader::properties(const QString& path, QString* error)
{
    // Asked first, so a path that belongs to a sequence is described as the whole sequence and
    // never reaches the demuxer as a single file.
    if (const auto sequence = SequenceOpening::sequenceFor(path))
        return SequenceOpening::properties(*sequence, error);
    if (PdfPageSource::isPdf(path)) {
        auto grabber = FrameGrabber::open(path, error);
        if (!grabber)
            return {};
        return pdfProperties(grabber->index(), grabber->frame(1)->size());
    }
    FormatHandle format = openFormat(path, error);
    if (!format)
        return {};
    AssetProperties properties;
    properties.hasTimecodeTrack = findTimecodeStream(format.get()) >= 0;
    // The two -1 arguments leave the choice of sound stream to FFmpeg. A negative result means no
    // sound, and the audio fields then keep their defaults.
    const int audio = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        const AVCodecParameters* parameters = format->streams[audio]->codecpar;
        properties.hasAudio = true;
        properties.audioCodec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
        properties.audioChannelCount = parameters->ch_layout.nb_channels;
        properties.audioSampleRate = parameters->sample_rate;
        properties.audioCodecTitle = codecTitle(parameters->codec_id);
        properties.audioProfile = profileName(parameters);
        char layout[64] = {};
        // The call returns the length it needed or a negative error, so the name stays empty on
        // failure; a description longer than the buffer is cut.
        if (av_channel_layout_describe(&parameters->ch_layout, layout, sizeof layout) > 0)
            properties.audioChannelLayout = QString::fromLatin1(layout);
    }
    const int video = findVideoStream(format.get());
    if (video < 0) {
        // Without pictures the container's duration is used, in units of AV_TIME_BASE: 2500000 is
        // 2.5 seconds. FFmpeg marks an unknown duration with a negative value, which becomes zero
        // here.
        if (format->duration > 0)
            properties.duration = MediaTime(format->duration, AV_TIME_BASE);
        else
            properties.duration = MediaTime(0, AV_TIME_BASE);
        return properties;
    }
    const AVStream* stream = format->streams[video];
    properties.hasVideo = true;
    properties.nominalFrameRate = nominalRate(stream);
    properties.naturalSize = QSizeF(stream->codecpar->width, stream->codecpar->height);
    properties.videoCodec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
    properties.videoCodecTitle = codecTitle(stream->codecpar->codec_id);
    properties.videoProfile = profileName(stream->codecpar);
    const auto pixelFormat = static_cast<AVPixelFormat>(stream->codecpar->format);
    // Null for an unknown pixel format, which leaves the name empty and the depth 0. The depth is
    // that of the first component alone, for example 10 for yuv422p10le.
    if (const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(pixelFormat)) {
        properties.pixelFormat = QString::fromLatin1(descriptor->name);
        properties.bitDepth = descriptor->comp[0].depth;
    }
    // The index from the already open container is tried first; only when there is none is the
    // path handed to loadFrameIndex().
    std::shared_ptr<const FrameIndex> index = loadContainerIndex(format.get(), video);
    // Closes the demuxer before the file may be opened again. The stream pointer dies with it, so
    // everything needed from the stream must be read above this line.
    format.reset();
    if (!index)
        index = loadFrameIndex(path, error);
    if (!index)
        return {};
    properties.duration = index->duration();
    properties.frameCount = index->frameCount();
    return properties;
}

QImage AssetReader::image(const QString& path, MediaTime time, QSize maximumSize, QString* error)
{
    auto grabber = FrameGrabber::open(path, error);
    if (!grabber)
        return {};
    const VideoFramePtr frame = grabber->frameAtTime(time);
    // frameAtTime() reports no reason, so the message is set here; a failed open has its own
    // error.
    if (!frame) {
        if (error)
            *error = QStringLiteral("the frame cannot be decoded");
        return {};
    }
    return frame->toImage(maximumSize);
}

std::optional<QList<TimecodeSample>> AssetReader::timecodeSamples(const QString& path, QString* error)
{
    if (const auto sequence = SequenceOpening::sequenceFor(path))
        return SequenceOpening::timecodeSamples(*sequence);
    FormatHandle format = openFormat(path, error);
    if (!format)
        return {};
    const int stream = findTimecodeStream(format.get());
    // Having no timecode track is a success with an empty list, unlike the empty optional that
    // means failure.
    if (stream < 0)
        return QList<TimecodeSample>();
    const AVStream* track = format->streams[stream];
    // The sample description comes from the demuxer's extradata when it provides one, and is
    // otherwise looked up in the file itself by the track's id.
    const QByteArray body =
        track->codecpar->extradata_size > 0
            ? QByteArray(reinterpret_cast<const char*>(track->codecpar->extradata), track->codecpar->extradata_size)
            : SampleDescriptionScanner::firstEntryBody(path, track->id);
    // Parsed before any sample is read, because each sample takes its frame quanta and flags from
    // it.
    const std::optional<TimecodeDescription> description = TimecodeDescription::parse(body);
    if (!description) {
        if (error)
            *error = QStringLiteral("the timecode track has no readable sample description");
        return {};
    }
    readOnlyStream(format.get(), stream);
    QList<TimecodeSample> samples;
    PacketHandle packet(av_packet_alloc());
    // A negative result ends the loop, at the end of the file as on a read error, and the samples
    // gathered so far are returned.
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            const QByteArray bytes(reinterpret_cast<const char*>(packet->data), packet->size);
            const quint32 subtype = subtypeOf(track);
            // A packet whose bytes yield no frame number adds nothing, so the list can be shorter
            // than the track.
            if (const std::optional<qint64> number = timecodeFrameNumber(subtype, bytes))
                samples.append({subtype, *number, qint16(description->frameQuanta), description->flags});
        }
        // The one packet is reused, so its data must be released after each read, also for packets
        // of other streams.
        av_packet_unref(packet.get());
    }
    return samples;
}
