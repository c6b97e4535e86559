#pragma once

#include <QString>
#include <QStringList>

// Small media files made at test time with the ffmpeg command line (and Qt's
// PDF writer), once per test program, in a temporary folder removed at exit.
// Every picture is a moving test pattern, so neighbouring frames differ.
class GeneratedMedia {
public:
    enum class Kind {
        H264BFrames,      // 48 frames 24 fps, 3 B-frames, GOP 12, MP4
        H264EditList,     // stream copy cut at 0.6 s: an edit list drops leading samples
        H264StartOffset,  // 24 frames, stream starting at 1.5 s
        H264OpenGop,      // 48 frames, open GOPs, Matroska (no sample table)
        Vfr,              // 30 frames with varying durations, MP4
        ProRes,           // 24 frames, intra-only, MOV
        Mjpeg,            // 24 frames, intra-only, AVI
        Png, Jpeg, Tiff, Exr, Dpx,  // one still each
        Pdf,              // one page
        TimecodeDropFrame,  // 29.97 fps, 'tmcd' track starting at 01:00:00;00
        Timecode25,         // 25 fps, 'tmcd' track starting at 10:00:00:00
        WithAudio,          // 48 frames 24 fps plus 2 s of a 440 Hz tone
        Numbered100,        // 100 frames 24 fps, each showing its frame number (from 1), GOP 12, MP4
        // MPEG transport streams (and one MXF) of 96 frames 24 fps, GOP 12, each frame
        // showing its index from 1 as a binary code (see burnedIndex):
        TsMpeg2,            // MPEG-2 video, 2 B-frames, open GOPs, .ts
        TsH264,             // H.264, 3 B-frames, .ts
        TsH264OpenGop,      // H.264 with open GOPs, .ts
        M2tsH264,           // 192-byte packets (BDAV), .m2ts
        MtsH264OpenGop,     // 192-byte packets, open GOPs, .mts
        TsWrappingStart,    // starts just before the 33-bit timestamps wrap, 1.3 s in
        TsVideoAfterAudio,  // the sound starts 0.5 s before the picture
        TsOpenGopCut,       // TsH264OpenGop cut at frame 25: its leading B-frame lost its reference
        TsMpeg2Cut,         // TsMpeg2 cut at frame 25: two leading B-frames lost their reference
        MxfMpeg2,           // the same frames as TsMpeg2 in MXF
    };

    // The index a frame of the Ts / M2ts / Mts / Mxf kinds shows, read from its luma code;
    // 0 without a frame.
    static int burnedIndex(const uchar* luma, int lineSize, int width, int height);

    // The file of that kind, made on first use; empty when it could not be made.
    static QString path(Kind kind);
    // The folder the files live in (for tests that write their own files).
    static QString folder();
    // The MD5 of every decoded frame in native pixel format, in order, as the
    // ffmpeg command line's framemd5 muxer reports them: the frame oracle.
    static QStringList frameHashes(const QString& file);
    // An H.264 MP4 of 128 x 72 frames at `fps` whose frame n (from 1) carries the index
    // n + indexOffset as burnedIndex reads it, with a 'tmcd' track from `timecode` when
    // given; made once per name. Empty when it could not be made.
    static QString indexedMovie(const QString& name, int fps, int frames, int indexOffset,
                                const QString& timecode = {});
    // Runs ffmpeg with the arguments (after -y -v error); true on success.
    static bool runFfmpeg(const QStringList& arguments);
};
