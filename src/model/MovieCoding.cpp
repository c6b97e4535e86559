#include "Movie.h"

#include "model/ArchiveValues.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

// The session-file form of an item: sixty-two keys.

using namespace ArchiveValues;

namespace {
constexpr auto mutableValue = KeyedArchiver::MutableContainers;

QVariantList archivedList(const auto& records)
{
    QVariantList list;
    for (const auto& record : records)
        list << archivableVariant(record);
    return list;
}
}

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

void Movie::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeObject(string(m_filenameString), "filenameString");
    coder.encodeObject(string(m_filepathString), "filepathString");
    coder.encodeObject(url(m_filepathURL), "filepathURL");
    coder.encodeObject(url(m_filenameURL), "filenameURL");
    coder.encodeObject(m_filepathBookmarkData.isNull() ? QVariant() : QVariant(m_filepathBookmarkData), "filepathBookmarkData");
    coder.encodeObject(m_userAudioTrackBookmarkData.isNull() ? QVariant() : QVariant(m_userAudioTrackBookmarkData),
                       "mUserAudioTrackBookmarkData");

    const ArchiveImage thumbnail = archivedThumbnail();
    coder.encodeObject(thumbnail.isNull() ? QVariant() : QVariant::fromValue(thumbnail), "thumbnail");
    coder.encodeObject(namedImage(m_gradeIcon), "gradeIcon");
    coder.encodeObject(namedImage(m_instanceIcon), "instanceIcon");
    coder.encodeObject(namedImage(m_notesIcon), "notesIcon");
    coder.encodeObject(namedImage(m_drawingIcon), "drawingIcon");
    coder.encodeObject(namedImage(m_bookmarkIcon), "bookmarkIcon");
    coder.encodeObject(namedImage(m_grabIcon), "grabIcon");
    coder.encodeObject(namedImage(m_flag), "flag");

    coder.encodeObject(QVariant::fromValue(m_notes), "notes", mutableValue);
    coder.encodeObject(QVariant::fromValue(m_notes2), "notes2", mutableValue);
    coder.encodeBool(m_movieHasBeenVisited, "mMovieHasBeenVisited");
    coder.encodeObject(string(m_flagString), "flagString");

    coder.encodeObject(string(m_fileSizeText), "fileSizeText");
    coder.encodeObject(string(m_frameRateText), "frameRateText");
    coder.encodeObject(string(m_durationText), "durationText");
    coder.encodeObject(string(m_creatingThumbnailText), "creatingThumbnailText");
    coder.encodeObject(string(m_movieAspectRatioString), "movieAspectRatioString");
    coder.encodeObject(string(m_movieResolutionString), "mMovieResolutionString");
    coder.encodeObject(string(m_audioSampleRate), "audioSampleRate");
    coder.encodeObject(string(m_audioChannelCount), "audioChannelCount");
    coder.encodeObject(string(m_audioCodec), "audioCodec");
    coder.encodeObject(string(m_videoCodec), "videoCodec");
    coder.encodeObject(string(m_userAudioTrack), "mUserAudioTrack");

    coder.encodeObject(number(m_frameRate), "frameRate");
    coder.encodeObject(number(m_duration), "duration");
    coder.encodeObject(number(m_movieAspectRatio), "movieAspectRatio");

    coder.encodeFloat(m_movieAspectRatioValue, "mMovieAspectRatio");
    coder.encodeFloat(m_movieDurationSeconds, "mMovieDurationSeconds");
    coder.encodeFloat(m_movieFPS, "mMovieFPS");
    coder.encodeInt32(m_movieHeight, "mMovieHeight");
    coder.encodeInt32(m_movieWidth, "mMovieWidth");
    coder.encodeInt32(m_movieTimeValuePerStep, "mMovieTimeValuePerStep");
    coder.encodeInt32(m_movieAdjustedDurationTimeValue, "mMovieAdjustedDurationTimeValue");
    coder.encodeInt32(m_iCount, "iCount");
    coder.encodeInt64(m_movieDurationFrames, "mMovieDurationFrames");
    coder.encodeInt64(m_sortOrder, "sortOrder");

    coder.encodeDouble(m_exposure, "exposure");
    coder.encodeDouble(m_contrast, "contrast");
    coder.encodeDouble(m_saturation, "saturation");
    coder.encodeDouble(m_gamma, "gamma");
    coder.encodeDouble(m_brightness, "brightness");
    coder.encodeDouble(m_redChannel, "redChannel");
    coder.encodeDouble(m_greenChannel, "greenChannel");
    coder.encodeDouble(m_blueChannel, "blueChannel");

    coder.encodeBool(m_applyGrade, "applyGrade");
    coder.encodeBool(m_shouldRemoveAudioTracks, "shouldRemoveAudioTracks");
    coder.encodeBool(m_removeVideoTracks, "removeVideoTracks");
    coder.encodeBool(m_isOneFrame, "isOneFrame");

    coder.encodeInt64(m_lastFrameVisited.value, "lastFrameVisitedTimeValue");
    coder.encodeInt64(m_lastFrameVisited.scale, "lastFrameVisitedTimeScale");

    coder.encodeObject(m_movieDrawings, "mMovieDrawings", mutableValue);
    coder.encodeObject(m_movieBookmarkArray ? QVariant(archivedList(*m_movieBookmarkArray)) : QVariant(),
                       "mMovieBookmarkArray", mutableValue);
    coder.encodeObject(m_bookmarkStore ? QVariant(archivedList(*m_bookmarkStore)) : QVariant(), "bookmarkStore",
                       mutableValue);
    coder.encodeObject(date(m_fileCreationDate), "fileCreationDate");
    coder.encodeObject(colour(m_statusColour), "statusColour");
    coder.encodeInt64(m_thumbnailFrame, "thumbnailFrame");
}

void Movie::initWithCoder(KeyedUnarchiver& coder)
{
    m_filenameString = toString(coder.decodeObject("filenameString"));
    m_filepathString = toString(coder.decodeObject("filepathString"));
    m_filepathURL = toUrl(coder.decodeObject("filepathURL"));
    m_filenameURL = toUrl(coder.decodeObject("filenameURL"));
    m_filepathBookmarkData = coder.decodeBytes("filepathBookmarkData");
    m_userAudioTrackBookmarkData = coder.decodeBytes("mUserAudioTrackBookmarkData");

    const QVariant thumbnail = coder.decodeObject("thumbnail");
    setArchivedThumbnail(thumbnail.metaType() == QMetaType::fromType<ArchiveImage>() ? thumbnail.value<ArchiveImage>()
                                                                                  : ArchiveImage());
    m_gradeIcon = toImageName(coder.decodeObject("gradeIcon"), gradeIconImage);
    m_instanceIcon = toImageName(coder.decodeObject("instanceIcon"), instanceIconImage);
    m_notesIcon = toImageName(coder.decodeObject("notesIcon"), notesIconImage);
    m_drawingIcon = toImageName(coder.decodeObject("drawingIcon"), drawingIconImage);
    m_bookmarkIcon = toImageName(coder.decodeObject("bookmarkIcon"), bookmarkIconImage);
    m_grabIcon = toImageName(coder.decodeObject("grabIcon"), grabIconImage);

    const QVariant notes = coder.decodeObject("notes");
    m_notes = notes.canConvert<RichText>() ? notes.value<RichText>() : RichText();
    const QVariant notes2 = coder.decodeObject("notes2");
    m_notes2 = notes2.canConvert<RichText>() ? notes2.value<RichText>() : RichText();
    m_movieHasBeenVisited = coder.decodeBool("mMovieHasBeenVisited");
    m_flagString = toString(coder.decodeObject("flagString"));
    m_flag = toImageName(coder.decodeObject("flag"), flagImageName(m_flagString.toLongLong()));

    m_fileSizeText = toString(coder.decodeObject("fileSizeText"));
    m_frameRateText = toString(coder.decodeObject("frameRateText"));
    m_durationText = toString(coder.decodeObject("durationText"));
    m_creatingThumbnailText = toString(coder.decodeObject("creatingThumbnailText"));
    m_movieAspectRatioString = toString(coder.decodeObject("movieAspectRatioString"));
    m_movieResolutionString = toString(coder.decodeObject("mMovieResolutionString"));
    m_audioSampleRate = toString(coder.decodeObject("audioSampleRate"));
    m_audioChannelCount = toString(coder.decodeObject("audioChannelCount"));
    m_audioCodec = toString(coder.decodeObject("audioCodec"));
    m_videoCodec = toString(coder.decodeObject("videoCodec"));
    m_userAudioTrack = toString(coder.decodeObject("mUserAudioTrack"));

    m_frameRate = toNumber(coder.decodeObject("frameRate"));
    m_duration = toNumber(coder.decodeObject("duration"));
    m_movieAspectRatio = toNumber(coder.decodeObject("movieAspectRatio"));

    m_movieAspectRatioValue = coder.decodeFloat("mMovieAspectRatio");
    m_movieDurationSeconds = coder.decodeFloat("mMovieDurationSeconds");
    m_movieFPS = coder.decodeFloat("mMovieFPS");
    m_movieHeight = coder.decodeInt32("mMovieHeight");
    m_movieWidth = coder.decodeInt32("mMovieWidth");
    m_movieTimeValuePerStep = coder.decodeInt32("mMovieTimeValuePerStep");
    m_movieAdjustedDurationTimeValue = coder.decodeInt32("mMovieAdjustedDurationTimeValue");
    m_iCount = std::max(0, coder.decodeInt32("iCount"));
    m_movieDurationFrames = coder.decodeInt64("mMovieDurationFrames");
    m_sortOrder = coder.decodeInt32("sortOrder");

    m_exposure = coder.decodeDouble("exposure");
    m_contrast = coder.decodeDouble("contrast");
    m_saturation = coder.decodeDouble("saturation");
    m_gamma = coder.decodeDouble("gamma");
    m_brightness = coder.decodeDouble("brightness");
    m_redChannel = coder.decodeDouble("redChannel");
    m_greenChannel = coder.decodeDouble("greenChannel");
    m_blueChannel = coder.decodeDouble("blueChannel");

    m_applyGrade = coder.decodeBool("applyGrade");
    m_shouldRemoveAudioTracks = coder.decodeBool("shouldRemoveAudioTracks");
    m_removeVideoTracks = coder.decodeBool("removeVideoTracks");
    m_isOneFrame = coder.decodeBool("isOneFrame");

    m_lastFrameVisited = {coder.decodeInt64("lastFrameVisitedTimeValue"), coder.decodeInt64("lastFrameVisitedTimeScale"), 0};

    const QVariant drawings = coder.decodeObject("mMovieDrawings");
    m_movieDrawings = drawings.typeId() == QMetaType::QVariantMap ? drawings.toMap() : QVariantMap();
    if (coder.decodeObject("mMovieBookmarkArray").typeId() == QMetaType::QVariantList)
        m_movieBookmarkArray = coder.decodeArrayOf<MovieBookmark>("mMovieBookmarkArray");
    else
        m_movieBookmarkArray.reset();
    if (coder.decodeObject("bookmarkStore").typeId() == QMetaType::QVariantList)
        m_bookmarkStore = coder.decodeArrayOf<Bookmark>("bookmarkStore");
    else
        m_bookmarkStore.reset();
    m_fileCreationDate = toDate(coder.decodeObject("fileCreationDate"));
    m_statusColour = toColour(coder.decodeObject("statusColour"));
    m_thumbnailFrame = coder.decodeInt64("thumbnailFrame");
}
