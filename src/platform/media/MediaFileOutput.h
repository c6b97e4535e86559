#pragma once

#include "FfmpegHandles.h"

#include <QString>

#include <functional>

// Internal to the media engine: a movie or sound file being written by a
// muxer. It is written under a temporary name beside the chosen one and
// renamed over it only once complete, so a failed or stopped write leaves no
// half-written file and keeps what was there.
class MediaFileOutput {
public:
    // Fraction done (0 to 1); returns false to stop the write.
    using Progress = std::function<bool(double)>;

    MediaFileOutput() = default;
    MediaFileOutput(const MediaFileOutput&) = delete;
    MediaFileOutput& operator=(const MediaFileOutput&) = delete;
    ~MediaFileOutput();

    // The muxer named, or the one the path's extension names when formatName is null.
    bool open(const QString& path, const char* formatName, QString* error);
    AVFormatContext* context() const { return m_context; }
    // Writes the header; after the streams are added.
    bool begin(QString* error);
    // Writes the trailer, closes and renames the file into place.
    bool finish(QString* error);

private:
    void discard();

    QString m_path;
    QString m_partialPath;
    AVFormatContext* m_context = nullptr;
    bool m_opened = false;
};

// The reason for a failed write, naming the step that failed.
QString mediaWriteError(const char* step, int code);
