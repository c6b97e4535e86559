/*
 * Makes a numbered-still sequence look like a movie: a frame index, a frame source, properties and
 * a timecode sample. The first file stands for the whole sequence, as its header gives the rate
 * and timecode and its stream gives the size and codec. The index, the properties and the timecode
 * all take their rate from sequenceRateFrom, which keeps them in agreement as long as the default
 * rate does not change between calls.
 */
#include "SequenceOpening.h"

#include "FfmpegHandles.h"
#include "FrameFileHeader.h"
#include "SequenceMode.h"
#include "SequenceSource.h"

#include <QFileInfo>
#include <QThread>

#include <cmath>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libavutil/rational.h>
}

namespace SequenceOpening {

namespace {
constexpr int mostLookAheadDecoders = 8;

// Headers and settings carry rounded rates, so a value close to an NTSC rate snaps to the exact
// fraction: 23.976 is within 0.0005 of 24000/1001. Others are approximated, 25 becoming 25/1.
AVRational rationalRate(double rate)
{
    for (const AVRational known : {AVRational {24000, 1001}, AVRational {30000, 1001}, AVRational {60000, 1001}}) {
        if (std::abs(av_q2d(known) - rate) < 0.0005)
            return known;
    }
    return av_d2q(rate, 1000000);
}

QString codecTitleOf(AVCodecID codec)
{
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    return descriptor && descriptor->long_name ? QString::fromLatin1(descriptor->long_name) : QString();
}

// The file's own rate (DPX, OpenEXR) or the default sequence rate.
double sequenceRateFrom(const FrameFileHeader& header)
{
    return header.frameRate > 0 ? header.frameRate : SequenceMode::defaultFrameRate();
}

// Each frame lasts rate.den ticks of a clock with rate.num ticks per second, which keeps the times
// whole numbers. At 24000/1001 the third frame starts at tick 2002. The key list holds frame
// numbers counted from 1, and names all of them since stills decode independently.
std::shared_ptr<const FrameIndex> sequenceIndexAt(const FrameSequence& sequence, double framesPerSecond)
{
    const AVRational rate = rationalRate(framesPerSecond);
    const qint64 count = sequence.length();
    std::vector<qint64> starts(static_cast<size_t>(count));
    std::vector<qint64> keys(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        starts[size_t(i)] = i * rate.den;
        keys[size_t(i)] = i + 1;
    }
    return std::make_shared<const FrameIndex>(std::move(starts), count * rate.den, 1, rate.num, std::move(keys), true);
}
}

std::optional<FrameSequence> sequenceFor(const QString& path)
{
    if (!SequenceMode::numberedStillsAsSequences())
        return std::nullopt;
    return FrameSequences::find(path);
}

std::shared_ptr<const FrameIndex> indexOf(const FrameSequence& sequence)
{
    return sequenceIndexAt(sequence, sequenceRateFrom(FrameFileHeader::read(sequence.firstFilePath())));
}

std::unique_ptr<FrameSource> open(const FrameSequence& sequence, std::shared_ptr<const FrameIndex> index,
                                  int decoderThreads, QString* error)
{
    // SequenceSource shares decoder threads and frames between sources that hold the same index
    // object. Pass the movie's existing index to join them; one built here starts a separate pool.
    if (!index)
        index = indexOf(sequence);
    // Only the first file is checked. A later one that cannot be decoded shows up as a null frame
    // when it is read.
    if (!QFileInfo(sequence.firstFilePath()).isReadable()) {
        if (error)
            *error = QStringLiteral("the first frame cannot be read");
        return {};
    }
    int decoders = decoderThreads;
    // With 0 the machine decides, up to the limit: 4 cores give 4 decoders, 16 give 8. A 1 becomes
    // 0 decoders because the calling thread does the work itself.
    if (decoderThreads == 0)
        decoders = std::clamp(QThread::idealThreadCount(), 1, mostLookAheadDecoders);
    else if (decoderThreads == 1)
        decoders = 0;
    return std::make_unique<SequenceSource>(sequence, std::move(index), decoders);
}

std::optional<AssetProperties> properties(const FrameSequence& sequence, QString* error)
{
    int video = -1;
    const FormatHandle format = openVideoFormat(sequence.firstFilePath(), &video, error);
    if (!format)
        return std::nullopt;
    const AVCodecParameters* parameters = format->streams[video]->codecpar;
    const FrameFileHeader header = FrameFileHeader::read(sequence.firstFilePath());
    const double rate = sequenceRateFrom(header);
    const std::shared_ptr<const FrameIndex> index = sequenceIndexAt(sequence, rate);
    AssetProperties properties;
    properties.hasVideo = true;
    properties.nominalFrameRate = float(rate);
    properties.naturalSize = QSizeF(parameters->width, parameters->height);
    properties.duration = index->duration();
    properties.frameCount = index->frameCount();
    // Asks the file system about each file, so the cost grows with the length of the sequence.
    for (const QString& frame : sequence.filePaths())
        properties.mediaBytes += QFileInfo(frame).size();
    properties.hasTimecodeTrack = header.timecode.has_value();
    properties.videoCodec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
    properties.videoCodecTitle = codecTitleOf(parameters->codec_id);
    if (const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(AVPixelFormat(parameters->format))) {
        properties.pixelFormat = QString::fromLatin1(descriptor->name);
        // Depth of the first component only.
        properties.bitDepth = descriptor->comp[0].depth;
    }
    return properties;
}

QList<TimecodeSample> timecodeSamples(const FrameSequence& sequence)
{
    const FrameFileHeader header = FrameFileHeader::read(sequence.firstFilePath());
    if (!header.timecode)
        return {};
    // Timecode counts whole frames per second, so 29.97 becomes 30. The lower bound keeps rates
    // that round to 0 from giving an empty second.
    const qint64 quanta = std::max<qint64>(1, std::llround(sequenceRateFrom(header)));
    const FrameFileHeader::Timecode& tc = *header.timecode;
    qint64 number = (qint64(tc.hours) * 3600 + tc.minutes * 60 + tc.seconds) * quanta + tc.frames;
    TimecodeSample sample;
    if (tc.dropFrame) {
        const qint64 minutes = qint64(tc.hours) * 60 + tc.minutes;
        // Drop-frame skips two numbers each minute except every tenth. At 30 quanta 01:00:10;00 is
        // first 108300; its 60 minutes hold 6 tenth ones, so 2 * 54 = 108 come off and 108192
        // remains.
        number -= 2 * (minutes - minutes / 10);
        sample.flags = TimecodeSample::DropFrame;
    }
    sample.frameNumber = number;
    sample.frameQuanta = qint16(quanta);
    // Added with OR, as the drop-frame flag may already be set.
    sample.flags |= TimecodeSample::TwentyFourHourMax;
    return {sample};
}

}
