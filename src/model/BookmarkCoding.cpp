#include "Bookmark.h"
#include "MovieBookmark.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace ArchiveValues;

void Bookmark::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeInt64(m_firstFrame, "firstFrame");
    coder.encodeInt64(m_lastFrame, "lastFrame");
    coder.encodeInt64(m_duration, "duration");
    coder.encodeBool(m_mute, "mute");
    coder.encodeFloat(m_fps, "fps");
    coder.encodeObject(string(m_overlayString), "overlayString");
    coder.encodeObject(string(m_overlayString2), "overlayString2");
    coder.encodeObject(string(m_firstTC), "firstTC");
    coder.encodeObject(string(m_lastTC), "lastTC");
    coder.encodeObject(string(m_uniqueKey), "uniqueKey");
    coder.encodeObject(namedImage(m_activeImage), "activeImage");
    coder.encodeObject(namedImage(m_activeStrip), "activeStrip");
    coder.encodeObject(m_drawings, "drawings", KeyedArchiver::MutableContainers);
}

void Bookmark::initWithCoder(KeyedUnarchiver& coder)
{
    m_firstFrame = coder.decodeInt64("firstFrame");
    m_lastFrame = coder.decodeInt64("lastFrame");
    m_duration = coder.decodeInt64("duration");
    m_mute = coder.decodeBool("mute");
    m_fps = coder.decodeFloat("fps");
    m_overlayString = toString(coder.decodeObject("overlayString"));
    m_overlayString2 = toString(coder.decodeObject("overlayString2"));
    m_firstTC = toString(coder.decodeObject("firstTC"));
    m_lastTC = toString(coder.decodeObject("lastTC"));
    m_uniqueKey = toString(coder.decodeObject("uniqueKey"));
    m_activeImage = toImageName(coder.decodeObject("activeImage"), m_mute ? statusUnavailable : statusNone);
    m_activeStrip = toImageName(coder.decodeObject("activeStrip"), activeStripImage);
    const QVariant drawings = coder.decodeObject("drawings");
    m_drawings = drawings.typeId() == QMetaType::QVariantMap ? drawings.toMap() : QVariantMap();
    m_loopStatus = false;
    m_loopImage = loopOffImage;
}

void MovieBookmark::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeObject(string(m_timecode), "mTimecode");
    coder.encodeInt64(m_frameNumber, "mFrameNumber");
    coder.encodeObject(string(m_frameString), "mFrameString");
    coder.encodeObject(string(m_description), "mDescription");
    coder.encodeObject(string(m_notes), "mNotes");
}

void MovieBookmark::initWithCoder(KeyedUnarchiver& coder)
{
    m_timecode = toString(coder.decodeObject("mTimecode"));
    m_frameNumber = coder.decodeInt64("mFrameNumber");
    m_frameString = toString(coder.decodeObject("mFrameString"));
    m_description = toString(coder.decodeObject("mDescription"));
    m_notes = toString(coder.decodeObject("mNotes"));
}
