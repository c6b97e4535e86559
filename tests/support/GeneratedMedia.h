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
    };

    // The file of that kind, made on first use; empty when it could not be made.
    static QString path(Kind kind);
    // The folder the files live in (for tests that write their own files).
    static QString folder();
    // The MD5 of every decoded frame in native pixel format, in order, as the
    // ffmpeg command line's framemd5 muxer reports them: the frame oracle.
    static QStringList frameHashes(const QString& file);
    // Runs ffmpeg with the arguments (after -y -v error); true on success.
    static bool runFfmpeg(const QStringList& arguments);
};
