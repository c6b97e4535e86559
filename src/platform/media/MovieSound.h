#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

struct AVFormatContext;

// One sound track as a movie plays it: an audio stream of a file, placed so
// that the stream's time originSeconds falls at movie time 0.
struct SoundTrack {
    QString path;
    int stream = -1;
    double originSeconds = 0;
    bool operator==(const SoundTrack&) const = default;
};

// A movie's current sound: its tracks mixed, heard from movie time 0 to
// endSeconds (the movie's end), silence where no track sounds. A value: the
// writers take it to another thread.
struct MovieSound {
    QList<SoundTrack> tracks;
    double endSeconds = 0;
    bool isSilent() const { return tracks.isEmpty(); }
    bool operator==(const MovieSound&) const = default;
};

namespace SoundTracks {
// The indexes of the file's audio streams, in stream order.
QList<int> audioStreams(const AVFormatContext* format);
// Every audio stream of the file, placed so that the file's start is at movie
// time 0; an empty list when it has none, nothing (with the reason) when the
// file cannot be opened.
std::optional<QList<SoundTrack>> ofFile(const QString& path, QString* error);
}

// Internal to the media engine: the sound a movie's audio thread plays, set
// from the main thread. Each change bumps the version, so the player notices.
class SoundSelection {
public:
    void set(MovieSound sound);
    MovieSound current(quint64* version = nullptr) const;
    quint64 version() const { return m_version.load(); }

private:
    mutable std::mutex m_mutex;
    MovieSound m_sound;
    std::atomic<quint64> m_version{0};
};
