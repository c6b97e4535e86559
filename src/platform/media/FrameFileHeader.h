#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a DPX or OpenEXR file's header says about time: the frame rate and the
// frame's timecode. DPX: the film header's frame rate (else the television
// header's temporal sampling rate) and the television header's SMPTE timecode,
// each only when the header is long enough to hold it and the field is defined.
// OpenEXR: the "framesPerSecond" and "timeCode" attributes. Other files, and
// damaged or truncated headers, give nothing.
struct FrameFileHeader {
    struct Timecode {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int frames = 0;
        bool dropFrame = false;
    };
    double frameRate = 0;  // 0 when not given
    std::optional<Timecode> timecode;

    static FrameFileHeader parse(const QByteArray& head);
    // Reads the start of the file. Any thread.
    static FrameFileHeader read(const QString& path);
};
