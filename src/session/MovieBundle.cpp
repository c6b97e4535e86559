/*
 * Writes and reads the three fields under matching keys, which are part of the archive format and
 * must not change.
 */
#include "MovieBundle.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

void MovieBundle::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeObject(m_movieData, "video");
    // A null array is written as an empty variant, which keeps missing audio apart from audio of
    // zero length.
    coder.encodeObject(m_audioData.isNull() ? QVariant() : QVariant(m_audioData), "audio");
    coder.encodeObject(m_metaData, "metadata");
}

void MovieBundle::initWithCoder(KeyedUnarchiver& coder)
{
    m_movieData = coder.decodeObject("video");
    m_audioData = coder.decodeObject("audio").toByteArray();
    m_metaData = coder.decodeObjectOf<Movie>("metadata");
}
