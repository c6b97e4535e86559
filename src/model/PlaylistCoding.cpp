#include "Playlist.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace ArchiveValues;

void Playlist::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeObject(string(m_name), "name");
    coder.encodeObject(url(m_directoryPath), "directoryPath");
    QVariantList movies;
    for (const MoviePtr& movie : m_movieList)
        movies << archivableVariant(movie);
    coder.encodeObject(movies, "movieList", KeyedArchiver::MutableContainers);
    coder.encodeObject(m_isDivider ? QVariant(*m_isDivider) : QVariant(), "isDivider");
    coder.encodeObject(string(m_playlistType), "playlistType");
    coder.encodeInt64(m_status, "status");
}

void Playlist::initWithCoder(KeyedUnarchiver& coder)
{
    m_name = toString(coder.decodeObject("name"));
    m_directoryPath = toUrl(coder.decodeObject("directoryPath"));
    m_movieList = coder.decodeArrayOf<Movie>("movieList");
    const QVariant divider = toNumber(coder.decodeObject("isDivider"));
    m_isDivider = divider.isValid() ? std::optional<bool>(divider.toBool()) : std::nullopt;
    m_playlistType = toString(coder.decodeObject("playlistType"));
    m_status = coder.decodeInt64("status");
    m_itemCount = QString();
    m_hasBeenVisited = false;
}
