/*
 * Holds ExrFrameDecoder to the exact output of FFmpeg's EXR decoder, fed with the same bytes. The
 * files come from FFmpeg's own encoder or, for PIZ and the unusual layouts, from ExrTestFile,
 * which takes each sample's bits from a function. Most checks run through expectAsFfmpeg, which
 * decodes the bytes both ways and compares the planes word by word. The last two tests cover the
 * other outcomes: files the decoder must hand back untouched, and damaged files it must refuse
 * with a reason or read whole.
 */
#include "platform/media/ExrFrameDecoder.h"

#include "support/ExrTestFile.h"
#include "support/GeneratedMedia.h"

#include <QDir>
#include <QFile>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <random>

namespace {
// A file that cannot be opened gives an empty array, which the callers assert against before
// decoding.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// FFmpeg's own decoder on the same bytes: the oracle.
FrameHandle ffmpegDecode(const QByteArray& bytes)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_EXR);
    CodecContextHandle context(avcodec_alloc_context3(codec));
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};
    PacketHandle packet(av_packet_alloc());
    // The packet gets its own buffer because FFmpeg's decoders may read a little past the data,
    // and av_new_packet adds the padding for that.
    if (av_new_packet(packet.get(), int(bytes.size())) < 0)
        return {};
    std::memcpy(packet->data, bytes.constData(), std::size_t(bytes.size()));
    FrameHandle frame(av_frame_alloc());
    // The whole file is one packet and holds one picture, so one send and one receive are enough.
    // A failure gives an empty handle, which expectSamePicture reports.
    if (avcodec_send_packet(context.get(), packet.get()) < 0 || avcodec_receive_frame(context.get(), frame.get()) < 0)
        return {};
    return frame;
}

// The tests rely on three outcomes. With handled false the file is left to FFmpeg and there is no
// picture; with handled true there is either a picture and no error, or no picture and an error
// that says why.
FrameHandle ourDecode(ExrFrameDecoder& decoder, const QByteArray& bytes, bool* handled, QString* error = nullptr)
{
    return decoder.decode(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), handled, error);
}

// Same format, size and every plane's bytes.
void expectSamePicture(const AVFrame* ours, const AVFrame* theirs)
{
    ASSERT_TRUE(ours);
    ASSERT_TRUE(theirs);
    ASSERT_EQ(ours->format, theirs->format) << av_get_pix_fmt_name(AVPixelFormat(theirs->format));
    ASSERT_EQ(ours->width, theirs->width);
    ASSERT_EQ(ours->height, theirs->height);
    const int planes = av_pix_fmt_count_planes(AVPixelFormat(ours->format));
    for (int p = 0; p < planes; ++p) {
        for (int y = 0; y < ours->height; ++y) {
            // Samples are compared as 32-bit patterns, not as floats: a NaN never equals itself as
            // a float, and the two zeros would pass as equal. Each side steps by its own linesize,
            // since the two frames may pad their lines differently.
            const auto* a = reinterpret_cast<const quint32*>(ours->data[p] + y * ours->linesize[p]);
            const auto* b = reinterpret_cast<const quint32*>(theirs->data[p] + y * theirs->linesize[p]);
            for (int x = 0; x < ours->width; ++x)
                ASSERT_EQ(a[x], b[x]) << "plane " << p << " line " << y << " column " << x;
        }
    }
}

void expectAsFfmpeg(const QByteArray& bytes)
{
    ASSERT_FALSE(bytes.isEmpty());
    ExrFrameDecoder decoder;
    bool handled = false;
    QString error;
    const FrameHandle ours = ourDecode(decoder, bytes, &handled, &error);
    // Checked before the picture, so a file wrongly passed on to FFmpeg is not mistaken for a
    // failed decode.
    ASSERT_TRUE(handled);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Both handles outlive the call: the temporary from ffmpegDecode is released only at the end
    // of this statement.
    expectSamePicture(ours.get(), ffmpegDecode(bytes).get());
}

// Any bit pattern may come out, NaNs and infinities included: 16 bits wide for a half, the
// generator's full 32 bits for a float.
quint32 randomBits(std::mt19937& random, bool half)
{
    return half ? std::uniform_int_distribution<quint32>(0, 0xffff)(random) : quint32(random());
}

// Halves that exercise the conversion: zeros, subnormals, infinities, NaNs and
// ordinary values of both signs.
quint32 specialHalf(int i)
{
    static const quint32 values[] = {0x0000, 0x8000, 0x0001, 0x03ff, 0x8200, 0x0400, 0x3c00, 0xbc00,
                                     0x7bff, 0x7c00, 0xfc00, 0x7c01, 0x7e00, 0xfe00, 0x3555, 0x5640};
    return values[i % 16];
}
}

TEST(ExrFrameDecoder, ReadsWhatFfmpegWritesAsFfmpegDoes)
{
    const QString folder = QDir(GeneratedMedia::folder()).filePath("exr-reader");
    QDir().mkpath(folder);
    // Odd sizes leave a short last block and an odd last column and line.
    for (const char* size : {"37x23", "3x3", "64x40"}) {
        // ZIP16 packs 16 lines to a block, so 23 lines make one block of 16 and one of 7, while 3
        // lines make a single short block. The other settings here store each line on its own.
        for (const char* compression : {"none", "rle", "zip1", "zip16"}) {
            for (const char* format : {"half", "float"}) {
                for (const char* pixels : {"gbrpf32le", "gbrapf32le", "grayf32le"}) {
                    // The name carries all four settings, so no combination writes over another's
                    // file and the trace shows which one failed.
                    const QString name = QString("%1-%2-%3-%4.exr").arg(size, compression, format, pixels);
                    SCOPED_TRACE(name.toStdString());
                    const QString path = QDir(folder).filePath(name);
                    // The filter picks the planes and with them the channels; the encoder's own
                    // format option picks whether samples are stored as half or float.
                    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1").arg(size),
                                                           "-vf", QString("format=%1").arg(pixels), "-frames:v", "1",
                                                           "-c:v", "exr", "-format", format, "-compression",
                                                           compression, path}));
                    expectAsFfmpeg(readAll(path));
                }
            }
        }
    }
}

TEST(ExrFrameDecoder, ReadsPizAsFfmpegDoes)
{
    const QString folder = QDir(GeneratedMedia::folder()).filePath("exr-piz");
    QDir().mkpath(folder);
    std::mt19937 random(7);
    struct Case {
        const char* name;
        int width;
        int height;
        // A channel given by name alone holds halves; a second value of false makes it float.
        QList<ExrTestFile::Channel> channels;
        // Called with channel index, column and line, and returns the raw bits of that sample.
        std::function<quint32(int, int, int)> bits;
    };
    const auto ramp = [](int c, int x, int y) { return quint32(0x3000 + c * 97 + x * 3 + y * 5); };
    const auto special = [](int c, int x, int y) { return specialHalf(c + x + 3 * y); };
    // The generator is shared by reference, so the noise cases draw from one sequence and their
    // order decides their bytes. The flag is copied, because the outer parameter is gone when the
    // inner function runs.
    const auto noise = [&](bool half) { return [&random, half](int, int, int) { return randomBits(random, half); }; };
    // PIZ blocks hold 32 lines, so the case of 45 lines ends in a block of 13.
    const Case cases[] = {
        {"one pixel", 1, 1, {{"B"}, {"G"}, {"R"}}, ramp},
        {"odd sizes, short last block", 37, 45, {{"B"}, {"G"}, {"R"}}, ramp},
        {"alpha", 20, 33, {{"A"}, {"B"}, {"G"}, {"R"}}, ramp},
        {"grey", 19, 7, {{"Y"}}, ramp},
        {"one flat value: runs", 130, 64, {{"B"}, {"G"}, {"R"}}, [](int, int, int) { return 0x3c00u; }},
        {"zeros, subnormals, infinities, NaNs", 33, 35, {{"B"}, {"G"}, {"R"}}, special},
        {"half noise: the full 16-bit wavelet, long codes", 160, 96, {{"B"}, {"G"}, {"R"}}, noise(true)},
        {"float noise", 41, 37, {{"B", false}, {"G", false}, {"R", false}}, noise(false)},
        {"float ramp", 50, 40, {{"A", false}, {"B", false}, {"G", false}, {"R", false}},
         [](int c, int x, int y) { return quint32(0x3f800000 + c * 1000 + x * 77 + y * 131); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExrTestFile file;
        file.width = c.width;
        file.height = c.height;
        file.channels = c.channels;
        file.bits = c.bits;
        expectAsFfmpeg(file.write(QDir(folder).filePath(QString("%1.exr").arg(c.name))));
    }
}

TEST(ExrFrameDecoder, LeavesOtherFilesToFfmpeg)
{
    const QString folder = QDir(GeneratedMedia::folder()).filePath("exr-others");
    QDir().mkpath(folder);
    struct Case {
        const char* name;
        ExrTestFile file;
    };
    // Each file below departs from ExrTestFile's defaults in one property, so a failure points at
    // that property.
    ExrTestFile b44;
    b44.compression = ExrTestFile::B44;
    ExrTestFile tiled;
    tiled.tiled = true;
    ExrTestFile offset;
    offset.dataOffset = {3, 2};
    ExrTestFile twoChannels;
    twoChannels.channels = {{"G"}, {"R"}};
    ExrTestFile mixedTypes;
    mixedTypes.channels = {{"B"}, {"G", false}, {"R"}};
    ExrTestFile layer;
    layer.channels = {{"diffuse.B"}, {"diffuse.G"}, {"diffuse.R"}};
    for (const auto& [name, file] : {Case{"B44", b44}, Case{"tiles", tiled}, Case{"data window inside", offset},
                                     Case{"two channels", twoChannels}, Case{"mixed types", mixedTypes},
                                     Case{"a layer", layer}}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = file.write(QDir(folder).filePath(QString("%1.exr").arg(name)));
        ASSERT_FALSE(bytes.isEmpty());
        ExrFrameDecoder decoder;
        // Starts as true so that the decoder has to clear it; expectAsFfmpeg starts from false for
        // the opposite reason.
        bool handled = true;
        EXPECT_FALSE(ourDecode(decoder, bytes, &handled));
        EXPECT_FALSE(handled);
    }
}

// Cut short anywhere or with any one byte changed, a file is refused with a reason
// or read into a whole picture, never read or written out of bounds.
TEST(ExrFrameDecoder, SurvivesDamage)
{
    const QString folder = QDir(GeneratedMedia::folder()).filePath("exr-damage");
    QDir().mkpath(folder);
    ExrTestFile piz;
    piz.width = 13;
    piz.height = 34;
    piz.bits = [](int c, int x, int y) { return quint32(0x3800 + c * 11 + (x ^ y) * 7); };
    const QString zipPath = QDir(folder).filePath("zip.exr");
    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=13x34", "-frames:v", "1", "-c:v",
                                           "exr", "-format", "half", "-compression", "zip16", zipPath}));
    const QString rlePath = QDir(folder).filePath("rle.exr");
    ASSERT_TRUE(GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=13x34", "-frames:v", "1", "-c:v",
                                           "exr", "-format", "float", "-compression", "rle", rlePath}));
    for (const QByteArray& original : {piz.write(QDir(folder).filePath("piz.exr")), readAll(zipPath), readAll(rlePath)}) {
        ASSERT_FALSE(original.isEmpty());
        // One decoder takes all the damaged variants of a file in turn, so whatever a refused one
        // leaves behind must not spoil the next.
        ExrFrameDecoder decoder;
        // A file that is neither handled nor decoded passes too: damage to the header may turn it
        // into one that belongs to FFmpeg.
        const auto check = [&](const QByteArray& damaged, qsizetype at) {
            bool handled = false;
            QString error;
            const FrameHandle picture = ourDecode(decoder, damaged, &handled, &error);
            if (picture) {
                EXPECT_TRUE(handled && error.isEmpty()) << at;
            } else if (handled) {
                EXPECT_FALSE(error.isEmpty()) << at;
            }
        };
        // Runs from an empty file to one that lacks only its last byte.
        for (qsizetype cut = 0; cut < original.size(); ++cut)
            check(original.left(cut), cut);
        for (qsizetype at = 0; at < original.size(); ++at) {
            // A fresh copy each time keeps the damage to a single byte.
            QByteArray damaged = original;
            // Even offsets flip the lowest bit and odd ones the highest: 0x20 becomes 0x21 at
            // offset 4 and 0xa0 at offset 5. Small errors and large jumps in sizes and offsets
            // both occur this way.
            damaged[at] = char(uchar(damaged[at]) ^ (at % 2 ? 0x80 : 0x01));
            check(damaged, at);
        }
    }
}
