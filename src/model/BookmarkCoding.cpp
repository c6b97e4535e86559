/*
 * Writes the two bookmark records to a keyed archive and reads them back, field by field. A key
 * must be spelled the same in both methods of a class, and renaming one cuts off the values in
 * sessions already saved. Strings and image names pass through the ArchiveValues checks, so a
 * wrong type leaves an empty field and the remaining fields are still read.
 */
#include "Bookmark.h"
#include "MovieBookmark.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace Qt::StringLiterals;

using namespace ArchiveValues;

void Bookmark::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeInt64(m_firstFrame, u"firstFrame"_s);
    coder.encodeInt64(m_lastFrame, u"lastFrame"_s);
    coder.encodeInt64(m_duration, u"duration"_s);
    coder.encodeBool(m_mute, u"mute"_s);
    coder.encodeFloat(m_fps, u"fps"_s);
    coder.encodeString(m_overlayString, u"overlayString"_s);
    coder.encodeString(m_overlayString2, u"overlayString2"_s);
    coder.encodeString(m_firstTC, u"firstTC"_s);
    coder.encodeString(m_lastTC, u"lastTC"_s);
    coder.encodeString(m_uniqueKey, u"uniqueKey"_s);
    coder.encodeImageName(m_activeImage, u"activeImage"_s);
    coder.encodeImageName(m_activeStrip, u"activeStrip"_s);
    coder.encodeObject(m_drawings, u"drawings"_s, KeyedArchiver::MutableContainers);
}

// Overwrites every field. The three range numbers are taken as stored, without a check that they
// agree.
void Bookmark::initWithCoder(KeyedUnarchiver& coder)
{
    m_firstFrame = coder.decodeInt64(u"firstFrame"_s);
    m_lastFrame = coder.decodeInt64(u"lastFrame"_s);
    m_duration = coder.decodeInt64(u"duration"_s);
    m_mute = coder.decodeBool(u"mute"_s);
    m_fps = coder.decodeFloat(u"fps"_s);
    m_overlayString = toString(coder.decodeObject(u"overlayString"_s));
    m_overlayString2 = toString(coder.decodeObject(u"overlayString2"_s));
    m_firstTC = toString(coder.decodeObject(u"firstTC"_s));
    m_lastTC = toString(coder.decodeObject(u"lastTC"_s));
    m_uniqueKey = toString(coder.decodeObject(u"uniqueKey"_s));
    // m_mute must be decoded before this line, as it picks the name for an image stored as pixels.
    m_activeImage = toImageName(coder.decodeObject(u"activeImage"_s), m_mute ? statusUnavailable : statusNone);
    m_activeStrip = toImageName(coder.decodeObject(u"activeStrip"_s), activeStripImage);
    const QVariant drawings = coder.decodeObject(u"drawings"_s);
    // Another type gives a map without keys, not five empty arrays. DrawingDictionary reads an
    // absent key as an empty list, so both count as no strokes.
    m_drawings = drawings.typeId() == QMetaType::QVariantMap ? drawings.toMap() : QVariantMap();
    // Loop state is not archived, so a decoded bookmark starts with looping off.
    m_loopStatus = false;
    m_loopImage = loopOffImage;
}

void MovieBookmark::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeString(m_timecode, u"mTimecode"_s);
    coder.encodeInt64(m_frameNumber, u"mFrameNumber"_s);
    coder.encodeString(m_frameString, u"mFrameString"_s);
    coder.encodeString(m_description, u"mDescription"_s);
    coder.encodeString(m_notes, u"mNotes"_s);
}

void MovieBookmark::initWithCoder(KeyedUnarchiver& coder)
{
    m_timecode = toString(coder.decodeObject(u"mTimecode"_s));
    m_frameNumber = coder.decodeInt64(u"mFrameNumber"_s);
    m_frameString = toString(coder.decodeObject(u"mFrameString"_s));
    m_description = toString(coder.decodeObject(u"mDescription"_s));
    m_notes = toString(coder.decodeObject(u"mNotes"_s));
}
