/*
 * Lists a file's audio streams as tracks sharing one origin, and passes the current sound between
 * threads as whole values under a mutex.
 */
#include "MovieSound.h"

#include "FfmpegHandles.h"

namespace SoundTracks {

QList<int> audioStreams(const AVFormatContext* format)
{
    QList<int> streams;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            streams << int(i);
    return streams;
}

std::optional<QList<SoundTrack>> ofFile(const QString& path, QString* error)
{
    const FormatHandle format = openFormat(path, error);
    if (!format)
        return std::nullopt;
    // start_time counts microseconds: 1,400,000 gives an origin of 1.4 s. An unknown start counts
    // as 0.
    const double origin = format->start_time == AV_NOPTS_VALUE ? 0.0 : double(format->start_time) / AV_TIME_BASE;
    QList<SoundTrack> tracks;
    for (int stream : audioStreams(format.get()))
        tracks << SoundTrack {path, stream, origin};
    return tracks;
}

}

void SoundSelection::set(MovieSound sound)
{
    std::lock_guard lock(m_mutex);
    m_sound = std::move(sound);
    ++m_version;
}

MovieSound SoundSelection::current(quint64* version) const
{
    std::lock_guard lock(m_mutex);
    // Read under the same lock as the sound, so the version belongs to the value returned.
    if (version)
        *version = m_version.load();
    return m_sound;
}
