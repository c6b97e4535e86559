/*
 * Saves a Movie's fields to a KeyedArchiver and restores them from a KeyedUnarchiver under the
 * same key names, so a key changed on one side must change on the other too. Helpers from
 * ArchiveValues turn URLs, numbers, dates and colours into variants on the way out, and their
 * counterparts turn them back on the way in. A few steps of the restore depend on order: the flag
 * text is read before the flag image, and the grade values are read before the filters are set up.
 * Containers, notes and the thumbnail are checked for their type first and become empty or unset
 * when it does not match.
 */
#include "Movie.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace Qt::StringLiterals;

// The session-file form of an item: sixty-two keys, and "colourSpace" when a
// colour space was chosen for it (earlier readers ignore it).

using namespace ArchiveValues;

namespace {
// Option passed along with the notes, the drawings and the two bookmark lists; the other objects
// are encoded without it.
constexpr auto mutableValue = KeyedArchiver::MutableContainers;

// Turns a container of records into a list with one variant per record, in the same order, by way
// of the archivableVariant overload for the record's type. An empty container gives an empty list.
// The caller must check that its container is set before dereferencing it for this call.
QVariantList archivedList(const auto& records)
{
    QVariantList list;
    for (const auto& record : records)
        list << archivableVariant(record);
    return list;
}
}

// Maps a flag code to the file name of its image: 904 gives flag_Red.png. A code outside 901 to
// 907 gives a null string, and so does 0, which is what initWithCoder passes when the flag text is
// not a number.
QString Movie::flagImageName(qint64 code)
{
    switch (code) {
    case 901: return QStringLiteral("flag_Green.png");
    case 902: return QStringLiteral("flag_Yellow.png");
    case 903: return QStringLiteral("flag_Orange.png");
    case 904: return QStringLiteral("flag_Red.png");
    case 905: return QStringLiteral("flag_Purple.png");
    case 906: return QStringLiteral("flag_Blue.png");
    case 907: return QStringLiteral("flag_Grey.png");
    default: return {};
    }
}

// Leaves the record unchanged and writes each field under a fixed key. Several keys keep an "m"
// prefix that others lack, and that spelling is part of the saved form: initWithCoder looks the
// values up by exactly these strings, so they must stay as they are even when a member is renamed.
void Movie::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeString(m_filenameString, u"filenameString"_s);
    coder.encodeString(m_filepathString, u"filepathString"_s);
    coder.encodeObject(url(m_filepathURL), u"filepathURL"_s);
    coder.encodeObject(url(m_filenameURL), u"filenameURL"_s);
    // A null byte array is written as an invalid variant rather than as data. The test is isNull,
    // not isEmpty, so an array that is empty but not null still goes out as zero bytes.
    coder.encodeObject(m_filepathBookmarkData.isNull() ? QVariant() : QVariant(m_filepathBookmarkData), u"filepathBookmarkData"_s);
    coder.encodeObject(m_userAudioTrackBookmarkData.isNull() ? QVariant() : QVariant(m_userAudioTrackBookmarkData),
                       u"mUserAudioTrackBookmarkData"_s);

    // Fetched once into a local, so that the null test and the encoded value concern the same
    // image. A null image is written as an invalid variant, which the type check in initWithCoder
    // turns back into an empty ArchiveImage.
    const ArchiveImage thumbnail = archivedThumbnail();
    coder.encodeObject(thumbnail.isNull() ? QVariant() : QVariant::fromValue(thumbnail), u"thumbnail"_s);
    coder.encodeImageName(m_gradeIcon, u"gradeIcon"_s);
    coder.encodeImageName(m_instanceIcon, u"instanceIcon"_s);
    coder.encodeImageName(m_notesIcon, u"notesIcon"_s);
    coder.encodeImageName(m_drawingIcon, u"drawingIcon"_s);
    coder.encodeImageName(m_bookmarkIcon, u"bookmarkIcon"_s);
    coder.encodeImageName(m_grabIcon, u"grabIcon"_s);
    coder.encodeImageName(m_flag, u"flag"_s);

    coder.encodeObject(QVariant::fromValue(m_notes), u"notes"_s, mutableValue);
    coder.encodeObject(QVariant::fromValue(m_notes2), u"notes2"_s, mutableValue);
    coder.encodeBool(m_movieHasBeenVisited, u"mMovieHasBeenVisited"_s);
    coder.encodeString(m_flagString, u"flagString"_s);

    // These texts are saved ready for display beside the raw numbers further down, so a restored
    // item has them before its media is opened.
    coder.encodeString(m_fileSizeText, u"fileSizeText"_s);
    coder.encodeString(m_frameRateText, u"frameRateText"_s);
    coder.encodeString(m_durationText, u"durationText"_s);
    coder.encodeString(m_creatingThumbnailText, u"creatingThumbnailText"_s);
    coder.encodeString(m_movieAspectRatioString, u"movieAspectRatioString"_s);
    coder.encodeString(m_movieResolutionString, u"mMovieResolutionString"_s);
    coder.encodeString(m_audioSampleRate, u"audioSampleRate"_s);
    coder.encodeString(m_audioChannelCount, u"audioChannelCount"_s);
    coder.encodeString(m_audioCodec, u"audioCodec"_s);
    coder.encodeString(m_videoCodec, u"videoCodec"_s);
    coder.encodeString(m_userAudioTrack, u"mUserAudioTrack"_s);

    // These three go through number() and are stored as objects, unlike the floats and integers
    // below, which are stored as plain values. They have to be read back with decodeObject and
    // toNumber.
    coder.encodeObject(number(m_frameRate), u"frameRate"_s);
    coder.encodeObject(number(m_duration), u"duration"_s);
    coder.encodeObject(number(m_movieAspectRatio), u"movieAspectRatio"_s);

    // This key differs from the one just above by its prefix alone: "movieAspectRatio" holds the
    // object m_movieAspectRatio, while "mMovieAspectRatio" holds the float
    // m_movieAspectRatioValue. Swapping them would mix an object with a plain float.
    coder.encodeFloat(m_movieAspectRatioValue, u"mMovieAspectRatio"_s);
    coder.encodeFloat(m_movieDurationSeconds, u"mMovieDurationSeconds"_s);
    coder.encodeFloat(m_movieFPS, u"mMovieFPS"_s);
    coder.encodeInt32(m_movieHeight, u"mMovieHeight"_s);
    coder.encodeInt32(m_movieWidth, u"mMovieWidth"_s);
    coder.encodeInt32(m_movieTimeValuePerStep, u"mMovieTimeValuePerStep"_s);
    coder.encodeInt32(m_movieAdjustedDurationTimeValue, u"mMovieAdjustedDurationTimeValue"_s);
    coder.encodeInt32(m_iCount, u"iCount"_s);
    coder.encodeInt64(m_movieDurationFrames, u"mMovieDurationFrames"_s);
    coder.encodeInt64(m_sortOrder, u"sortOrder"_s);

    coder.encodeDouble(m_exposure, u"exposure"_s);
    coder.encodeDouble(m_contrast, u"contrast"_s);
    coder.encodeDouble(m_saturation, u"saturation"_s);
    coder.encodeDouble(m_gamma, u"gamma"_s);
    coder.encodeDouble(m_brightness, u"brightness"_s);
    coder.encodeDouble(m_redChannel, u"redChannel"_s);
    coder.encodeDouble(m_greenChannel, u"greenChannel"_s);
    coder.encodeDouble(m_blueChannel, u"blueChannel"_s);

    coder.encodeBool(m_applyGrade, u"applyGrade"_s);
    coder.encodeBool(m_shouldRemoveAudioTracks, u"shouldRemoveAudioTracks"_s);
    coder.encodeBool(m_removeVideoTracks, u"removeVideoTracks"_s);
    coder.encodeBool(m_isOneFrame, u"isOneFrame"_s);

    // The time is split over two keys, and neither part means anything without the other: a value
    // of 48 at a scale of 24 is 2 seconds.
    coder.encodeInt64(m_lastFrameVisited.value, u"lastFrameVisitedTimeValue"_s);
    coder.encodeInt64(m_lastFrameVisited.scale, u"lastFrameVisitedTimeScale"_s);

    coder.encodeObject(m_movieDrawings, u"mMovieDrawings"_s, mutableValue);
    // Unset and empty are kept apart: an unset array is written as an invalid variant, an array
    // without records as an empty list. Testing first also prevents dereferencing an unset array.
    coder.encodeObject(m_movieBookmarkArray ? QVariant(archivedList(*m_movieBookmarkArray)) : QVariant(),
                       u"mMovieBookmarkArray"_s, mutableValue);
    coder.encodeObject(m_bookmarkStore ? QVariant(archivedList(*m_bookmarkStore)) : QVariant(), u"bookmarkStore"_s,
                       mutableValue);
    coder.encodeObject(date(m_fileCreationDate), u"fileCreationDate"_s);
    coder.encodeObject(colour(m_statusColour), u"statusColour"_s);
    coder.encodeInt64(m_thumbnailFrame, u"thumbnailFrame"_s);
    if (!m_colourSpace.isEmpty())
        coder.encodeString(m_colourSpace, u"colourSpace"_s);
}

// Fills the record from the archive, overwriting what it held. Fields are assigned straight to
// their members, so a step that uses another field, such as the flag image or the filters, has to
// come after the line that reads that field.
void Movie::initWithCoder(KeyedUnarchiver& coder)
{
    m_filenameString = toString(coder.decodeObject(u"filenameString"_s));
    m_filepathString = toString(coder.decodeObject(u"filepathString"_s));
    m_filepathURL = toUrl(coder.decodeObject(u"filepathURL"_s));
    m_filenameURL = toUrl(coder.decodeObject(u"filenameURL"_s));
    m_filepathBookmarkData = coder.decodeBytes(u"filepathBookmarkData"_s);
    m_userAudioTrackBookmarkData = coder.decodeBytes(u"mUserAudioTrackBookmarkData"_s);

    // The variant must hold exactly an ArchiveImage to be used. Anything else passes an empty one
    // on, so setArchivedThumbnail runs in both cases and no thumbnail from before the restore is
    // passed over.
    const QVariant thumbnail = coder.decodeObject(u"thumbnail"_s);
    setArchivedThumbnail(thumbnail.metaType() == QMetaType::fromType<ArchiveImage>() ? thumbnail.value<ArchiveImage>()
                                                                                  : ArchiveImage());
    m_gradeIcon = toImageName(coder.decodeObject(u"gradeIcon"_s), gradeIconImage);
    m_instanceIcon = toImageName(coder.decodeObject(u"instanceIcon"_s), instanceIconImage);
    m_notesIcon = toImageName(coder.decodeObject(u"notesIcon"_s), notesIconImage);
    m_drawingIcon = toImageName(coder.decodeObject(u"drawingIcon"_s), drawingIconImage);
    m_bookmarkIcon = toImageName(coder.decodeObject(u"bookmarkIcon"_s), bookmarkIconImage);
    m_grabIcon = toImageName(coder.decodeObject(u"grabIcon"_s), grabIconImage);

    // Notes that cannot be converted to RichText become an empty RichText instead of keeping the
    // record's former notes.
    const QVariant notes = coder.decodeObject(u"notes"_s);
    m_notes = notes.canConvert<RichText>() ? notes.value<RichText>() : RichText();
    const QVariant notes2 = coder.decodeObject(u"notes2"_s);
    m_notes2 = notes2.canConvert<RichText>() ? notes2.value<RichText>() : RichText();
    m_movieHasBeenVisited = coder.decodeBool(u"mMovieHasBeenVisited"_s);
    m_flagString = toString(coder.decodeObject(u"flagString"_s));
    // Needs m_flagString from the line above: its number picks the image name given to toImageName
    // as second argument. A flag text of "902" supplies flag_Yellow.png; an empty or non-numeric
    // text converts to 0 and supplies a null name. Reading the flag first would use the text the
    // record held before.
    m_flag = toImageName(coder.decodeObject(u"flag"_s), flagImageName(m_flagString.toLongLong()));

    m_fileSizeText = toString(coder.decodeObject(u"fileSizeText"_s));
    m_frameRateText = toString(coder.decodeObject(u"frameRateText"_s));
    m_durationText = toString(coder.decodeObject(u"durationText"_s));
    m_creatingThumbnailText = toString(coder.decodeObject(u"creatingThumbnailText"_s));
    m_movieAspectRatioString = toString(coder.decodeObject(u"movieAspectRatioString"_s));
    m_movieResolutionString = toString(coder.decodeObject(u"mMovieResolutionString"_s));
    m_audioSampleRate = toString(coder.decodeObject(u"audioSampleRate"_s));
    m_audioChannelCount = toString(coder.decodeObject(u"audioChannelCount"_s));
    m_audioCodec = toString(coder.decodeObject(u"audioCodec"_s));
    m_videoCodec = toString(coder.decodeObject(u"videoCodec"_s));
    m_userAudioTrack = toString(coder.decodeObject(u"mUserAudioTrack"_s));

    m_frameRate = toNumber(coder.decodeObject(u"frameRate"_s));
    m_duration = toNumber(coder.decodeObject(u"duration"_s));
    m_movieAspectRatio = toNumber(coder.decodeObject(u"movieAspectRatio"_s));

    m_movieAspectRatioValue = coder.decodeFloat(u"mMovieAspectRatio"_s);
    m_movieDurationSeconds = coder.decodeFloat(u"mMovieDurationSeconds"_s);
    m_movieFPS = coder.decodeFloat(u"mMovieFPS"_s);
    m_movieHeight = coder.decodeInt32(u"mMovieHeight"_s);
    m_movieWidth = coder.decodeInt32(u"mMovieWidth"_s);
    m_movieTimeValuePerStep = coder.decodeInt32(u"mMovieTimeValuePerStep"_s);
    m_movieAdjustedDurationTimeValue = coder.decodeInt32(u"mMovieAdjustedDurationTimeValue"_s);
    // A negative stored count is raised to zero, so -3 becomes 0 while 5 stays 5.
    m_iCount = std::max(0, coder.decodeInt32(u"iCount"_s));
    m_movieDurationFrames = coder.decodeInt64(u"mMovieDurationFrames"_s);
    m_sortOrder = coder.decodeInt32(u"sortOrder"_s);

    m_exposure = coder.decodeDouble(u"exposure"_s);
    m_contrast = coder.decodeDouble(u"contrast"_s);
    m_saturation = coder.decodeDouble(u"saturation"_s);
    m_gamma = coder.decodeDouble(u"gamma"_s);
    m_brightness = coder.decodeDouble(u"brightness"_s);
    m_redChannel = coder.decodeDouble(u"redChannel"_s);
    m_greenChannel = coder.decodeDouble(u"greenChannel"_s);
    m_blueChannel = coder.decodeDouble(u"blueChannel"_s);
    // Has to follow the eight grade values above, from exposure to the blue channel, so that the
    // filters are set up when the restored values are in place and not those from before.
    setCIFilters();

    m_applyGrade = coder.decodeBool(u"applyGrade"_s);
    m_shouldRemoveAudioTracks = coder.decodeBool(u"shouldRemoveAudioTracks"_s);
    m_removeVideoTracks = coder.decodeBool(u"removeVideoTracks"_s);
    m_isOneFrame = coder.decodeBool(u"isOneFrame"_s);

    // Value and scale come from their two keys; the third part is not saved and restarts at 0.
    m_lastFrameVisited = {coder.decodeInt64(u"lastFrameVisitedTimeValue"_s), coder.decodeInt64(u"lastFrameVisitedTimeScale"_s), 0};

    const QVariant drawings = coder.decodeObject(u"mMovieDrawings"_s);
    // Only a QVariantMap is accepted. Any other type, an invalid variant included, leaves an empty
    // map.
    m_movieDrawings = drawings.typeId() == QMetaType::QVariantMap ? drawings.toMap() : QVariantMap();
    const QVariant oldBookmarks = coder.decodeObject(u"mMovieBookmarkArray"_s);
    // A stored list, even an empty one, is rebuilt as MovieBookmark records. Anything else resets
    // the member, which matches the invalid variant that encodeWithCoder writes for an unset
    // array. The key is passed again so that recordsIn knows which list the entries belong to.
    if (oldBookmarks.typeId() == QMetaType::QVariantList)
        m_movieBookmarkArray = coder.recordsIn<MovieBookmark>(oldBookmarks.toList(), u"mMovieBookmarkArray"_s);
    else
        m_movieBookmarkArray.reset();
    // Follows the same pattern as the list above, but its entries are Bookmark records, a
    // different type, so the two lists cannot share one call.
    const QVariant bookmarks = coder.decodeObject(u"bookmarkStore"_s);
    if (bookmarks.typeId() == QMetaType::QVariantList)
        m_bookmarkStore = coder.recordsIn<Bookmark>(bookmarks.toList(), u"bookmarkStore"_s);
    else
        m_bookmarkStore.reset();
    m_fileCreationDate = toDate(coder.decodeObject(u"fileCreationDate"_s));
    m_statusColour = toColour(coder.decodeObject(u"statusColour"_s));
    m_thumbnailFrame = coder.decodeInt64(u"thumbnailFrame"_s);
    m_colourSpace = toString(coder.decodeObject(u"colourSpace"_s));
}
