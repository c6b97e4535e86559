#pragma once

#include <QByteArray>
#include <QString>

// Internal to the media engine: reads a track's first sample description
// straight from a QuickTime/MP4 file, for descriptions FFmpeg does not keep
// (a 'tc64' timecode track arrives with empty extradata).
class SampleDescriptionScanner {
public:
    // The body of the first 'stsd' entry (after its 16-byte header) of the
    // track with that track ID; empty when the file or track has none.
    static QByteArray firstEntryBody(const QString& path, int trackId);
};
