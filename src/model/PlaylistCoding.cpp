/*
 * Writes a playlist to a keyed archive and reads it back, with matching keys on both sides. The
 * count text and the visited flag are not archived; decoding resets them.
 */
#include "Playlist.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace Qt::StringLiterals;

using namespace ArchiveValues;

void Playlist::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeString(m_name, u"name"_s);
    coder.encodeObject(url(m_directoryPath), u"directoryPath"_s);
    QVariantList movies;
    for (const MoviePtr& movie : m_movieList)
        movies << archivableVariant(movie);
    coder.encodeObject(movies, u"movieList"_s, KeyedArchiver::MutableContainers);
    // An unset flag is written as an empty value, which keeps it distinct from false.
    coder.encodeObject(m_isDivider ? QVariant(*m_isDivider) : QVariant(), u"isDivider"_s);
    coder.encodeString(m_playlistType, u"playlistType"_s);
    coder.encodeInt64(m_status, u"status"_s);
}

void Playlist::initWithCoder(KeyedUnarchiver& coder)
{
    m_name = toString(coder.decodeObject(u"name"_s));
    m_directoryPath = toUrl(coder.decodeObject(u"directoryPath"_s));
    m_movieList = coder.decodeArrayOf<Movie>(u"movieList"_s);
    const QVariant divider = toNumber(coder.decodeObject(u"isDivider"_s));
    // Only a valid number sets the flag; anything else leaves it unset.
    m_isDivider = divider.isValid() ? std::optional<bool>(divider.toBool()) : std::nullopt;
    m_playlistType = toString(coder.decodeObject(u"playlistType"_s));
    m_status = coder.decodeInt64(u"status"_s);
    // Stays empty until updateCount() is called on the decoded playlist.
    m_itemCount = QString();
    m_hasBeenVisited = false;
}
