/*
 * Saves a movie by copying its video packets unchanged into a new MOV or MP4 file and encoding its
 * mixed sound beside them. write sets up the video stream, metadata and sound stream before the
 * header goes out, then interleaves sound with the video packets. Times are shifted so that the
 * index origin becomes 0. Any early return drops the MediaFileOutput, which removes the partial
 * file.
 */
#include "MovieRemux.h"

#include "AssetReader.h"
#include "FrameIndex.h"
#include "MediaOpening.h"
#include "SoundEncoder.h"
#include "SoundMixer.h"

extern "C" {
#include <libavutil/timecode.h>
}

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace MovieRemux {

namespace {
constexpr qint64 remuxChunkFrames = 4096;
// Sound is written this far ahead of the video packet being copied.
constexpr double soundLeadSeconds = 0.5;
constexpr int remuxMaxChannels = 8;

// Decides the muxer and the sound codec together: AAC for these names, 16-bit PCM for .mov.
bool isMp4(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mp4") || suffix == QLatin1String("m4v");
}

// The source's first timecode as the muxer's "timecode" metadata; empty when it has none.
QString startTimecode(const QString& moviePath)
{
    const auto samples = AssetReader::timecodeSamples(moviePath);
    if (!samples || samples->isEmpty() || samples->first().frameQuanta <= 0)
        return {};
    const TimecodeSample& first = samples->first();
    int flags = AV_TIMECODE_FLAG_ALLOWNEGATIVE;
    if (first.flags & TimecodeSample::DropFrame)
        flags |= AV_TIMECODE_FLAG_DROPFRAME;
    if (first.flags & TimecodeSample::TwentyFourHourMax)
        flags |= AV_TIMECODE_FLAG_24HOURSMAX;
    AVTimecode timecode;
    // The rate is the whole number of frames counted per second. With 30 and frame number 1800 the
    // text is 00:01:00:00, or 00:01:00;02 with the drop-frame flag, which skips two numbers at
    // that minute.
    if (av_timecode_init(&timecode, AVRational {first.frameQuanta, 1}, flags, int(first.frameNumber), nullptr) < 0)
        return {};
    char text[AV_TIMECODE_STR_SIZE] = {};
    return QString::fromLatin1(av_timecode_make_string(&timecode, text, 0));
}

QString containerTimecode(const AVFormatContext* input, const AVStream* video)
{
    // The video stream's own entry wins over the one for the whole file.
    for (const AVDictionary* metadata : {static_cast<const AVDictionary*>(video->metadata),
                                         static_cast<const AVDictionary*>(input->metadata)})
        if (const AVDictionaryEntry* entry = av_dict_get(metadata, "timecode", nullptr, 0))
            return QString::fromLatin1(entry->value);
    return {};
}

struct SoundTrackOut {
    std::unique_ptr<SoundMixer> mixer;
    SoundEncoder encoder;
    std::vector<float> samples;

    // Encodes the sound up to the movie time (its end when negative).
    bool writeUntil(double seconds, QString* error)
    {
        // No mixer means a silent movie: nothing to write, and no error.
        if (!mixer)
            return true;
        // Works in whole chunks, so it can run past the target by less than one chunk. At 48000 Hz
        // a target of 0.5 s takes six reads of 4096 frames and stops at 0.512 s. A read of 0
        // frames means the sound has ended.
        while (seconds < 0 || double(mixer->position()) / mixer->sampleRate() < seconds) {
            const qint64 frames = mixer->read(samples.data(), remuxChunkFrames);
            if (frames == 0)
                break;
            if (!encoder.write(samples.data(), frames, error))
                return false;
        }
        return true;
    }
};
}

bool canWrite(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mov") || isMp4(path);
}

// error must not be null: it is written, and also read, without a check.
bool write(const QString& moviePath, const MovieSound& sound, const QString& path,
           const MediaFileOutput::Progress& progress, QString* error)
{
    if (!canWrite(path)) {
        *error = QStringLiteral("A movie is saved as a .mov or .mp4 file.");
        return false;
    }
    FormatHandle input = openFormat(moviePath, error);
    if (!input)
        return false;
    const int video = findVideoStream(input.get());
    if (video < 0) {
        *error = QStringLiteral("The movie has no video track.");
        return false;
    }
    const std::shared_ptr<const FrameIndex> index = loadFrameIndex(moviePath, error);
    if (!index || index->isEmpty()) {
        // Keeps a more exact reason if loading the index gave one.
        if (error->isEmpty())
            *error = QStringLiteral("The movie's frames cannot be read.");
        return false;
    }
    const AVStream* inVideo = input->streams[video];
    const qint64 originTicks = index->originTicks();
    const double durationSeconds = index->duration().seconds();

    MediaFileOutput output;
    if (!output.open(path, isMp4(path) ? "mp4" : "mov", error))
        return false;
    AVFormatContext* out = output.context();
    AVStream* outVideo = avformat_new_stream(out, nullptr);
    if (!outVideo || avcodec_parameters_copy(outVideo->codecpar, inVideo->codecpar) < 0) {
        *error = QStringLiteral("The video track cannot be copied.");
        return false;
    }
    const unsigned tag = inVideo->codecpar->codec_tag;
    // The source's tag is kept only if the new container maps it to the same codec. Otherwise 0
    // lets the muxer choose its own.
    outVideo->codecpar->codec_tag = av_codec_get_id(out->oformat->codec_tag, tag) == inVideo->codecpar->codec_id ? tag : 0;
    // Only a request: the muxer may pick another time base when the header is written, hence the
    // rescaling of each packet below.
    outVideo->time_base = inVideo->time_base;
    outVideo->avg_frame_rate = inVideo->avg_frame_rate;
    outVideo->r_frame_rate = inVideo->r_frame_rate;
    outVideo->sample_aspect_ratio = inVideo->sample_aspect_ratio;
    outVideo->disposition = inVideo->disposition;
    for (int i = 0; i < inVideo->nb_side_data; ++i) {
        const AVPacketSideData& side = inVideo->side_data[i];
        if (uint8_t* copy = av_stream_new_side_data(outVideo, side.type, side.size))
            std::copy(side.data, side.data + side.size, copy);
    }
    av_dict_copy(&out->metadata, input->metadata, 0);
    av_dict_copy(&outVideo->metadata, inVideo->metadata, 0);
    // The muxer writes the timecode track from the video's one value: the timecode
    // track's start where there is one, else what the container says (MXF).
    QString timecode = startTimecode(moviePath);
    if (timecode.isEmpty())
        timecode = containerTimecode(input.get(), inVideo);
    // Comes after the metadata copies, which may have brought a timecode along. A null value
    // deletes the key, so at most the video stream's entry remains.
    av_dict_set(&out->metadata, "timecode", nullptr, 0);
    av_dict_set(&outVideo->metadata, "timecode", timecode.isEmpty() ? nullptr : timecode.toLatin1().constData(), 0);
    // Anything but 1 is refused, including the negative answer for a container that cannot tell.
    if (avformat_query_codec(out->oformat, inVideo->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1) {
        *error = QStringLiteral("%1 video cannot be stored in this kind of file; save it as .mov.")
                     .arg(QString::fromLatin1(avcodec_get_name(inVideo->codecpar->codec_id)));
        return false;
    }

    // Declared after output, so the encoder is destroyed before the muxer context it was opened
    // on.
    SoundTrackOut soundOut;
    if (!sound.isSilent()) {
        MovieSound cut = sound;
        // Sound longer than the video is cut at the movie's end; the change is made on a copy, not
        // on the caller's sound.
        cut.endSeconds = durationSeconds;
        soundOut.mixer = SoundMixer::open(cut, remuxMaxChannels, error);
        if (!soundOut.mixer)
            return false;
        soundOut.samples.resize(size_t(remuxChunkFrames) * soundOut.mixer->channelCount());
        // Has to come before begin, since the header describes the streams present at that moment.
        if (!soundOut.encoder.open(out, isMp4(path) ? AV_CODEC_ID_AAC : AV_CODEC_ID_PCM_S16LE,
                                   soundOut.mixer->sampleRate(), soundOut.mixer->channelCount(), error))
            return false;
    }
    if (!output.begin(error))
        return false;

    readOnlyStream(input.get(), video);
    PacketHandle packet(av_packet_alloc());
    const double tick = av_q2d(inVideo->time_base);
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index != video) {
            av_packet_unref(packet.get());
            continue;
        }
        // Packets arrive in decode order, so dts rises steadily while pts can jump back and forth
        // with reordered frames. pts is only the fallback.
        const qint64 at = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        const double seconds = at == AV_NOPTS_VALUE ? 0.0 : double(at - originTicks) * tick;
        if (!soundOut.writeUntil(seconds + soundLeadSeconds, error))
            return false;
        // With a time base of 1/90000 and an origin of 9000, a pts of 12600 becomes 3600, or 0.04
        // s. A dts before the origin turns negative.
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts -= originTicks;
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= originTicks;
        av_packet_rescale_ts(packet.get(), inVideo->time_base, outVideo->time_base);
        packet->stream_index = outVideo->index;
        // The byte offset belonged to the source file and means nothing in the new one.
        packet->pos = -1;
        // Takes over the packet's data and leaves the packet blank, so it needs no unref before
        // the next read.
        const int written = av_interleaved_write_frame(out, packet.get());
        if (written < 0) {
            *error = mediaWriteError("cannot write the video", written);
            return false;
        }
        // Clamped because a first dts before the origin gives negative seconds.
        if (progress && !progress(std::clamp(seconds / durationSeconds, 0.0, 1.0))) {
            *error = QStringLiteral("The save was stopped.");
            return false;
        }
    }
    // Sound after the last video packet is written here, and the encoder is finished before the
    // trailer closes the file.
    if (!soundOut.writeUntil(-1, error) || (soundOut.mixer && !soundOut.encoder.finish(error)))
        return false;
    return output.finish(error);
}

}
