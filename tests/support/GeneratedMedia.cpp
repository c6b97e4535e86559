/*
 * Makes test media on demand and reads back what it shows. A kind is turned into a file name and a
 * list of ffmpeg arguments, run once, and its path remembered for later calls; the PDF is painted
 * with Qt instead. Some kinds are cut from another kind, so building one file can first build its
 * source through the same path function. The index pattern and burnedIndex are two halves of one
 * code: cell size, bit order and brightness must stay in step.
 */
#include "GeneratedMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// A function static, so the folder is created on first use and removed when the program ends
// normally.
QTemporaryDir& temporaryFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/tr-media-XXXXXX");
    return folder;
}

// Has no duration: a recipe appends its own, as in \":duration=2\".
const QString pattern = QStringLiteral("testsrc2=size=128x72:rate=24");

// 16 cells of 16 x 36 pixels, bit b of the frame's index from `firstIndex` in cell b (two
// rows of eight): light for 1, dark for 0, large enough to survive any codec's quantisation.
// `colourOptions` are more options of the grey source (":duration=4").
QString indexCodeSource(int fps, int firstIndex, const QString& colourOptions = {})
{
    // N is ffmpeg's frame counter from 0. With firstIndex 1, frame N = 4 carries 5, binary 101, so
    // cells 0 and 2 of the top row are light. The commas inside the expression are escaped because
    // a bare comma would end the filter.
    return QString("color=c=gray:size=128x72:rate=%1%2,"
                   "geq=lum='if(mod(floor((N+%3)/pow(2\\,floor(X/16)+8*floor(Y/36)))\\,2)\\,220\\,30)'"
                   ":cb=128:cr=128")
        .arg(fps)
        .arg(colourOptions)
        .arg(firstIndex);
}

// 4 s at 24 fps make 96 frames, carrying the indices 1 to 96.
const QString indexPattern = indexCodeSource(24, 1, QStringLiteral(":duration=4"));

// ffmpeg applies options to the file named after them, so the codec and muxer options have to come
// between the input and the output path.
QStringList transportStream(const QStringList& codec, const QString& out, const QStringList& muxer = {})
{
    return QStringList{"-f", "lavfi", "-i", indexPattern} + codec + QStringList{"-f", "mpegts"} + muxer
           + QStringList{out};
}

const QStringList h264Ts = {"-c:v", "libx264", "-bf", "3", "-g", "12", "-pix_fmt", "yuv420p"};
// scenecut=0 stops x264 from adding key frames at picture changes, which keeps them 12 frames
// apart. The cut at frame 25 relies on that spacing.
const QStringList h264TsOpenGop = h264Ts + QStringList{"-x264-params", "open-gop=1:scenecut=0"};
const QStringList mpeg2Ts = {"-c:v", "mpeg2video", "-bf", "2", "-g", "12", "-q:v", "2"};

// A stream copy from 1 s on: the copy starts at the key frame of frame 25, keeping the
// B-frames that follow it in decoding order but are shown before it.
QStringList cutAtOneSecond(GeneratedMedia::Kind source, const QString& out)
{
    // -ss stands before -i so that it seeks in the input. Frame 25 is at 1 s because 24 frames
    // come before it. Asking path for the source makes that file first if needed.
    return {"-ss", "1", "-i", GeneratedMedia::path(source), "-c", "copy", "-f", "mpegts", out};
}

// Gives the arguments for one kind, ending with the output path; runFfmpeg puts the general
// options in front. A new kind needs a case here and a name in fileName.
QStringList recipe(GeneratedMedia::Kind kind, const QString& out)
{
    using Kind = GeneratedMedia::Kind;
    const QString lavfi = QStringLiteral("lavfi");
    switch (kind) {
    case Kind::H264BFrames:
        return {"-f", lavfi, "-i", pattern + ":duration=2", "-c:v", "libx264", "-bf", "3", "-g", "12",
                "-pix_fmt", "yuv420p", out};
    case Kind::H264EditList:
        // 0.6 s is 14.4 frames in, off the 12-frame key interval. A stream copy cannot start
        // between key frames, so earlier samples are kept and hidden by the edit list.
        return {"-ss", "0.6", "-i", GeneratedMedia::path(Kind::H264BFrames), "-c", "copy", out};
    case Kind::H264StartOffset:
        return {"-f", lavfi, "-i", pattern + ":duration=1", "-c:v", "libx264", "-bf", "2", "-g", "10",
                "-pix_fmt", "yuv420p", "-output_ts_offset", "1.5", out};
    case Kind::H264OpenGop:
        return {"-f", lavfi, "-i", pattern + ":duration=2", "-c:v", "libx264", "-bf", "3", "-g", "12",
                "-x264-params", "open-gop=1:scenecut=0", "-pix_fmt", "yuv420p", out};
    case Kind::Vfr:
        // Frames last 1/24 s up to frame 10, 2/24 s up to frame 20 and 5/24 s after that: frames
        // 19, 20 and 21 start at 28/24, 30/24 and 35/24 s. Passthrough keeps ffmpeg from evening
        // out these times, and a timescale of 240 holds 1/24 s as exactly 10 ticks.
        return {"-f", lavfi, "-i", pattern + ":duration=1.25", "-vf",
                "setpts='(N+if(gte(N,10),N-10,0)+if(gte(N,20),3*(N-20),0))/(24*TB)'", "-fps_mode",
                "passthrough", "-c:v", "libx264", "-bf", "2", "-g", "8", "-pix_fmt", "yuv420p",
                "-video_track_timescale", "240", out};
    case Kind::ProRes:
        return {"-f", lavfi, "-i", pattern + ":duration=1", "-c:v", "prores_ks", "-profile:v", "0", out};
    case Kind::Mjpeg:
        return {"-f", lavfi, "-i", pattern + ":duration=1", "-c:v", "mjpeg", "-q:v", "3", out};
    case Kind::Png:
    case Kind::Jpeg:
    case Kind::Tiff:
    case Kind::Exr:
    case Kind::Dpx:
        // The extension of the output chooses the image format. -update 1 makes ffmpeg take the
        // name as one file and not as a numbered sequence.
        return {"-f", lavfi, "-i", "testsrc2=size=96x54:rate=1:duration=1", "-frames:v", "1", "-update", "1", out};
    case Kind::TimecodeDropFrame:
        // The semicolon before the frame number asks for drop-frame counting.
        return {"-f", lavfi, "-i", "testsrc2=size=128x72:rate=30000/1001:duration=1", "-c:v", "libx264",
                "-pix_fmt", "yuv420p", "-timecode", "01:00:00;00", out};
    case Kind::Timecode25:
        return {"-f", lavfi, "-i", "testsrc2=size=128x72:rate=25:duration=1", "-c:v", "libx264",
                "-pix_fmt", "yuv420p", "-timecode", "10:00:00:00", out};
    case Kind::WithAudio:
        return {"-f", lavfi, "-i", pattern + ":duration=2", "-f", lavfi, "-i", "sine=frequency=440:duration=2",
                "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", out};
    case Kind::Numbered100:
        // The source offers 120 frames, more than the 100 that -frames:v keeps.
        return {"-f", lavfi, "-i", "color=c=black:size=96x54:rate=24:duration=5", "-vf",
                "drawtext=text='%{n}':start_number=1:x=(w-tw)/2:y=(h-th)/2:fontsize=28:fontcolor=white",
                "-frames:v", "100", "-c:v", "libx264", "-g", "12", "-bf", "2", "-pix_fmt", "yuv420p", out};
    case Kind::TsMpeg2:
        return transportStream(mpeg2Ts, out);
    case Kind::TsH264:
        return transportStream(h264Ts, out);
    case Kind::TsH264OpenGop:
        return transportStream(h264TsOpenGop, out);
    case Kind::M2tsH264:
        return transportStream(h264Ts, out, {"-mpegts_m2ts_mode", "1"});
    case Kind::MtsH264OpenGop:
        return transportStream(h264TsOpenGop, out, {"-mpegts_m2ts_mode", "1"});
    case Kind::TsWrappingStart:
        // 2^33 ticks of 90 kHz are 95443.72 s; the muxer adds 1.4 s of its own delay.
        return transportStream(h264Ts, out, {"-output_ts_offset", "95441"});
    case Kind::TsVideoAfterAudio:
        // -itsoffset applies to the input that follows it, here the picture. The sound lasts 4.5 s
        // to reach the end of a 4 s picture that starts 0.5 s late.
        return QStringList{"-itsoffset", "0.5", "-f", "lavfi", "-i", indexPattern, "-f", "lavfi", "-i",
                           "sine=duration=4.5", "-map", "0:v", "-map", "1:a"}
               + h264Ts + QStringList{"-c:a", "mp2", "-f", "mpegts", out};
    case Kind::TsOpenGopCut:
        return cutAtOneSecond(Kind::TsH264OpenGop, out);
    case Kind::TsMpeg2Cut:
        return cutAtOneSecond(Kind::TsMpeg2, out);
    case Kind::MxfMpeg2:
        return QStringList{"-f", "lavfi", "-i", indexPattern} + mpeg2Ts + QStringList{"-f", "mxf", out};
    case Kind::Pdf:
        return {};
    }
    return {};
}

// Names must differ, as the files share one folder. Where a recipe sets no output format, the
// extension also chooses the container, so renaming can change what is tested.
QString fileName(GeneratedMedia::Kind kind)
{
    using Kind = GeneratedMedia::Kind;
    static const QHash<Kind, QString> names = {
        {Kind::H264BFrames, "bframes.mp4"}, {Kind::H264EditList, "editlist.mp4"},
        {Kind::H264StartOffset, "start-offset.mp4"}, {Kind::H264OpenGop, "open-gop.mkv"},
        {Kind::Vfr, "vfr.mp4"}, {Kind::ProRes, "prores.mov"}, {Kind::Mjpeg, "mjpeg.avi"},
        {Kind::Png, "still.png"}, {Kind::Jpeg, "still.jpg"}, {Kind::Tiff, "still.tif"},
        {Kind::Exr, "still.exr"}, {Kind::Dpx, "still.dpx"}, {Kind::Pdf, "page.pdf"},
        {Kind::TimecodeDropFrame, "timecode-df.mov"}, {Kind::Timecode25, "timecode-25.mov"},
        {Kind::WithAudio, "audio.mp4"}, {Kind::Numbered100, "numbered-100.mp4"},
        {Kind::TsMpeg2, "mpeg2.ts"}, {Kind::TsH264, "h264.ts"}, {Kind::TsH264OpenGop, "h264-open-gop.ts"},
        {Kind::M2tsH264, "h264.m2ts"}, {Kind::MtsH264OpenGop, "h264-open-gop.mts"},
        {Kind::TsWrappingStart, "wrapping.ts"}, {Kind::TsVideoAfterAudio, "video-after-audio.ts"},
        {Kind::TsOpenGopCut, "open-gop-cut.ts"}, {Kind::TsMpeg2Cut, "mpeg2-cut.ts"},
        {Kind::MxfMpeg2, "mpeg2.mxf"}};
    return names.value(kind);
}

bool writePdf(const QString& out)
{
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QSizeF(160, 90), QPageSize::Point));
    // At 72 dots per inch one painter unit is one point, the unit of the page size.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 160, 90), Qt::white);
    painter.fillRect(QRect(10, 10, 60, 40), Qt::red);
    // Ending the painter finishes the document, so path can check the file's size afterwards.
    return painter.end();
}
}

QString GeneratedMedia::folder()
{
    return temporaryFolder().path();
}

bool GeneratedMedia::runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    // -y overwrites without asking and -nostdin keeps ffmpeg from waiting for input. Failing to
    // start, running past 60 s, crashing and a non-zero exit code all count as failure.
    process.start("ffmpeg", QStringList{"-y", "-v", "error", "-nostdin"} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

QString GeneratedMedia::path(Kind kind)
{
    // Recursive because the recipe of a cut calls path again on the same thread while the lock is
    // held; a plain mutex would deadlock.
    static QRecursiveMutex mutex;
    static QHash<Kind, QString> made;
    QMutexLocker lock(&mutex);
    if (made.contains(kind))
        return made.value(kind);
    const QString out = folder() + "/" + fileName(kind);
    const bool ok = kind == Kind::Pdf ? writePdf(out) : runFfmpeg(recipe(kind, out));
    // A failure is remembered as an empty path, so a broken recipe is not run again for later
    // callers.
    made.insert(kind, ok && QFileInfo(out).size() > 0 ? out : QString());
    return made.value(kind);
}

QString GeneratedMedia::indexedMovie(const QString& name, int fps, int frames, int indexOffset, const QString& timecode)
{
    const QString out = folder() + "/" + name + ".mp4";
    // The file itself is the memory here, and only the name is compared: use a different name for
    // different arguments.
    if (QFileInfo(out).size() > 0)
        return out;
    // N starts at 0, so adding 1 makes the first frame number 1: with an indexOffset of 100 it
    // carries 101. The source is endless, and -frames:v ends it.
    QStringList arguments {"-f", "lavfi", "-i", indexCodeSource(fps, indexOffset + 1),
                           "-frames:v", QString::number(frames), "-c:v", "libx264", "-bf", "2", "-g", "12",
                           "-pix_fmt", "yuv420p"};
    if (!timecode.isEmpty())
        arguments << "-timecode" << timecode;
    arguments << out;
    return runFfmpeg(arguments) && QFileInfo(out).size() > 0 ? out : QString();
}

int GeneratedMedia::burnedIndex(const uchar* luma, int lineSize, int width, int height)
{
    if (!luma || width < 128 || height < 72)
        return 0;
    int index = 0;
    for (int bit = 0; bit < 16; ++bit) {
        // Samples the middle of each cell, away from edges blurred by compression. Bit 11 is read
        // at x = 3 * 16 + 8 = 56, y = 36 + 18 = 54. The threshold of 128 lies between the dark 30
        // and the light 220.
        const int x = (bit % 8) * 16 + 8;
        const int y = (bit / 8) * 36 + 18;
        if (luma[y * lineSize + x] > 128)
            index |= 1 << bit;
    }
    return index;
}

QStringList GeneratedMedia::frameHashes(const QString& file)
{
    QProcess process;
    // Passthrough keeps ffmpeg from repeating or dropping frames to even out the rate, so there is
    // one line per decoded frame.
    process.start("ffmpeg", {"-v", "error", "-nostdin", "-i", file, "-map", "0:v", "-fps_mode", "passthrough",
                             "-f", "framemd5", "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList hashes;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // Lines starting with # are the muxer's header; in the others the hash is the last field.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        hashes.append(QString::fromLatin1(line.split(',').last().trimmed()));
    }
    return hashes;
}
