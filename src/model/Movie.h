#pragma once

#include "model/Bookmark.h"
#include "model/GradeValues.h"
#include "model/MovieBookmark.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/Archivable.h"
#include "platform/archive/RichText.h"
#include "platform/files/FrameSequence.h"
#include "platform/picture/PictureGrade.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// One media item of a session: its file, how to find the file again, the
// review data, the media properties read from the file and the small icons
// and texts the lists show. A Movie standing in several playlists is one
// object held by each. Records are changed on the main thread only.
//
// Named images (flag, state icons) are held as image-library names; an empty
// name means none.
class MediaMovie;
class FrameSink;
class AudioOutput;

class Movie : public Archivable, public std::enable_shared_from_this<Movie> {
public:
    // A time position: value at a time scale, with flags that are never stored.
    struct TimeValue {
        int64_t value = 0;
        int64_t scale = 0;
        int64_t flags = 0;
        bool operator==(const TimeValue&) const = default;
    };

    static inline const QString noFlag = QStringLiteral("900");
    static inline const QString fileNotFoundText = QStringLiteral("File Not    Found");
    static inline const QString grabIconImage = QStringLiteral("tr-grabIcon-01.png");
    static inline const QString instanceIconImage = QStringLiteral("copy 03 white.png");
    static inline const QString notesIconImage = QStringLiteral("tr-notesActive-03.png");
    static inline const QString bookmarkIconImage = QStringLiteral("bookmark_on.png");
    static inline const QString drawingIconImage = QStringLiteral("tr-brushActive-01.png");
    static inline const QString gradeIconImage = QStringLiteral("tr-levelsActive-01.png");
    static inline const QColor missingColour = QColor(255, 165, 0);

    // An empty record, as the session decoder fills it.
    Movie() = default;

    QString archiveClassName() const override { return QStringLiteral("Movie"); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;

    // The image name of a flag code ("901" to "907"); empty for "900" and unknown codes.
    static QString flagImageName(qint64 code);

    // Creation from a file path: every field given its starting value, then the
    // media opened for its properties and thumbnail.
    static std::shared_ptr<Movie> initWithString(const QString& path);

    // Found/missing check; marks the record and follows a moved file.
    bool fileIsFound();
    // The last check found no file: the record shows the "File Not Found" status.
    bool isMissing() const { return m_creatingThumbnailText == fileNotFoundText; }
    // Points the item at another file (relinking): a new location reference,
    // path, URL and name; the old file's read problem is forgotten. Its
    // thumbnail, properties and annotations stay.
    void addVideoFile(const QUrl& url);
    // The item's sound. The choices live in mUserAudioTrackBookmarkData and
    // shouldRemoveAudioTracks and are applied each time the movie is opened
    // (its own sound removed when asked, then the linked file's inserted); the
    // opened movie is edited in memory only, never the media file.
    void addAudioFile(const QUrl& url);
    bool movieHasUserAudio() const { return !m_userAudioTrackBookmarkData.isEmpty(); }
    // Removes the movie's own sound and inserts the linked file's sound tracks
    // at its start, cut at its end. A link that cannot be resolved, or a file
    // that cannot be read, leaves the movie silent and keeps the link (the
    // file may come back): false, with userAudioProblem saying why.
    bool loadUserAudio();
    void removeOriginalMovieAudio();
    // Forgets the link and the removal; the sound comes back when the movie is opened again.
    void revertToOriginalMovieAudio();
    void removeAddedMovieAudio();
    // Why the linked sound was not heard when last loaded; empty when it was.
    const QString& userAudioProblem() const { return m_userAudioProblem; }
    // The linked audio file as the link resolves it, or the path it was made for when it cannot.
    QString userAudioPath() const;

    // The file is there but the media engine cannot read it: why, in its words.
    // Learnt when the file is probed or opened; not archived.
    bool isUnreadable() const { return !m_mediaProblem.isEmpty(); }
    const QString& mediaProblem() const { return m_mediaProblem; }
    // What the lists show of the item's state: the missing text, the unreadable
    // text, or the thumbnail's own status text.
    QString statusText() const;
    static inline const QString unreadableText = QStringLiteral("Cannot Be Read");
    static inline const QColor unreadableColour = QColor(230, 70, 60);

    void addICount();
    void removeICount();
    void removeAllBookmarks();

    // Bookmark queries of the viewer (frames from 1). bookmarksForFrame marks the
    // unmuted bookmarks active or not as it goes and returns those covering the
    // frame, or an empty list; the others return -1 or null when there is none.
    QList<BookmarkPtr> bookmarksForFrame(int64_t frame);
    int64_t previousBookmarkFrameNumber(int64_t frame) const;
    int64_t nextBookmarkFrameNumber(int64_t frame) const;
    BookmarkPtr previousBookmarkIDForFrame(int64_t frame) const;
    void displayNotesIcon();
    void displayBookmarkIcon();
    // The drawing icon shows while a bookmark of the store has a stroke; mMovieDrawings does not count.
    void displayDrawingIcon();

    // Drawing side. The item-level drawings by frame key: the key's entry gets
    // the drawing's strokes after its own (a new entry copies them); the icon follows.
    void addDrawingToMovie(const QVariantMap& drawing, const QString& frameKey);
    void removeDrawingFromMovieForFrame(const QString& frameKey);
    // Undo over bookmarks: the last of them (searching from the end) that has a
    // stroke loses its last stroke and keeps the rest; none with strokes, nothing changes.
    void removeLastStrokesFromBookmarks(const QList<BookmarkPtr>& bookmarks);

    // Grade: neutral values, grade applied, icon and filter chain updated.
    void setDefaultColourOptions();
    // No icon and the grade applied when every value is neutral; else the icon.
    void displayGradeIcon();
    // Rebuilds the filter chain from the eight values; always true.
    bool setCIFilters();
    // The filter chain as last rebuilt: what the picture is graded with.
    const PictureGrade& pictureGrade() const { return m_filters; }
    // The eight values at once.
    GradeValues gradeValues() const;
    void setGradeValues(const GradeValues& values);

    // Media opening (first path: asynchronous asset; second: the movie the viewer plays).
    bool loadAVAsset();
    void loadAVAssetProperties();
    void createThumbnailWithAVAssetForFrame(const QString& frameChoice, bool forceCreation);
    bool loadQTMovie();
    void loadQTMovieProperties();
    void createThumbnailWithQTMovieForFrame(const QString& frameChoice, bool forceCreation);
    // The samples of the file's first timecode track as source timecodes; nothing
    // when the file cannot be opened or has no timecode track, an empty list when
    // the track cannot be read. Blocks until read.
    std::optional<QList<Timecode::SourceTimecode>> readSourceTimecodes();
    // The first of them, when there is one.
    std::optional<Timecode::SourceTimecode> readFirstSourceTimecode();

    // The asset handle: the file the asset side reads, held while properties or
    // a thumbnail are being obtained.
    struct AssetHandle {
        QString path;
    };
    const std::shared_ptr<AssetHandle>& mAVAsset() const { return m_avAsset; }
    void setMAVAsset(std::shared_ptr<AssetHandle> v) { m_avAsset = std::move(v); }
    // The opened movie the viewer plays; held until the viewer releases it.
    const std::shared_ptr<MediaMovie>& mQTMovie() const { return m_qtMovie; }
    void setMQTMovie(std::shared_ptr<MediaMovie> v) { m_qtMovie = std::move(v); }
    // Where movies opened by loadQTMovie send their pictures and sound (the
    // viewer's video view and audio device); none by default.
    static void setPlaybackOutputs(std::shared_ptr<FrameSink> frames, std::shared_ptr<AudioOutput> sound);
    // The media file as the current location mode reaches it: the resolved
    // location reference, or the plain path in network mode; empty when unresolved.
    QString mediaPath() const;

    // Numbered stills. While "Treat numbered stills as sequences" is on, an item of a
    // frame of a sequence plays the whole sequence, is stored as its first frame and
    // is named by its pattern ("shot.[1001-1096].exr"). Main thread.
    static QString itemPathFor(const QString& path);  // the first frame of the path's sequence, or the path
    static QString itemNameFor(const QString& path);  // the sequence's pattern, or the file's name
    // Tells the media engine the two sequence settings; done before every open.
    static void applySequenceSettings();
    std::optional<FrameSequence> frameSequence() const;
    // The name relinking searches for: the stored file's own (a sequence's first frame).
    QString searchName() const;

    // Location and identity.
    const QString& filenameString() const { return m_filenameString; }
    void setFilenameString(const QString& v) { m_filenameString = v; }
    const QString& filepathString() const { return m_filepathString; }
    void setFilepathString(const QString& v) { m_filepathString = v; }
    const QUrl& filepathURL() const { return m_filepathURL; }
    void setFilepathURL(const QUrl& v) { m_filepathURL = v; }
    const QByteArray& filepathBookmarkData() const { return m_filepathBookmarkData; }
    void setFilepathBookmarkData(const QByteArray& v) { m_filepathBookmarkData = v; }
    const QUrl& filenameURL() const { return m_filenameURL; }
    void setFilenameURL(const QUrl& v) { m_filenameURL = v; }
    const QDateTime& fileCreationDate() const { return m_fileCreationDate; }
    void setFileCreationDate(const QDateTime& v) { m_fileCreationDate = v; }

    // Review data.
    const RichText& notes() const { return m_notes; }
    RichText& mutableNotes() { return m_notes; }
    void setNotes(const RichText& v) { m_notes = v; }
    const RichText& notes2() const { return m_notes2; }
    RichText& mutableNotes2() { return m_notes2; }
    void setNotes2(const RichText& v) { m_notes2 = v; }
    const QString& flagString() const { return m_flagString; }
    void setFlagString(const QString& v) { m_flagString = v; }
    const QString& flag() const { return m_flag; }
    void setFlag(const QString& v) { m_flag = v; }
    // Absent (nil) only in items of sessions written by older versions.
    bool hasBookmarkStore() const { return m_bookmarkStore.has_value(); }
    const QList<BookmarkPtr>& bookmarkStore() const;
    QList<BookmarkPtr>& mutableBookmarkStore();
    void setBookmarkStore(std::optional<QList<BookmarkPtr>> v) { m_bookmarkStore = std::move(v); }
    bool hasMovieBookmarkArray() const { return m_movieBookmarkArray.has_value(); }
    const QList<MovieBookmarkPtr>& mMovieBookmarkArray() const;
    void setMMovieBookmarkArray(std::optional<QList<MovieBookmarkPtr>> v) { m_movieBookmarkArray = std::move(v); }
    const QVariantMap& mMovieDrawings() const { return m_movieDrawings; }
    QVariantMap& mutableMovieDrawings() { return m_movieDrawings; }
    void setMMovieDrawings(const QVariantMap& v) { m_movieDrawings = v; }
    double exposure() const { return m_exposure; }
    void setExposure(double v) { m_exposure = v; }
    double contrast() const { return m_contrast; }
    void setContrast(double v) { m_contrast = v; }
    double saturation() const { return m_saturation; }
    void setSaturation(double v) { m_saturation = v; }
    double gamma() const { return m_gamma; }
    void setGamma(double v) { m_gamma = v; }
    double brightness() const { return m_brightness; }
    void setBrightness(double v) { m_brightness = v; }
    double redChannel() const { return m_redChannel; }
    void setRedChannel(double v) { m_redChannel = v; }
    double greenChannel() const { return m_greenChannel; }
    void setGreenChannel(double v) { m_greenChannel = v; }
    double blueChannel() const { return m_blueChannel; }
    void setBlueChannel(double v) { m_blueChannel = v; }
    bool applyGrade() const { return m_applyGrade; }
    void setApplyGrade(bool v) { m_applyGrade = v; }
    const TimeValue& mLastFrameVisited() const { return m_lastFrameVisited; }
    void setMLastFrameVisited(const TimeValue& v) { m_lastFrameVisited = v; }
    int64_t mThumbnailFrame() const { return m_thumbnailFrame; }
    void setMThumbnailFrame(int64_t v) { m_thumbnailFrame = v; }
    // The colour space the item's pixels are in, chosen by the reviewer; empty
    // for the one the colour configuration's file rules give.
    const QString& colourSpace() const { return m_colourSpace; }
    void setColourSpace(const QString& v) { m_colourSpace = v; }
    int64_t sortOrder() const { return m_sortOrder; }
    void setSortOrder(int64_t v) { m_sortOrder = v; }
    int32_t iCount() const { return m_iCount; }
    void setICount(int32_t v) { m_iCount = v; }
    const QString& mUserAudioTrack() const { return m_userAudioTrack; }
    void setMUserAudioTrack(const QString& v) { m_userAudioTrack = v; }
    const QByteArray& mUserAudioTrackBookmarkData() const { return m_userAudioTrackBookmarkData; }
    void setMUserAudioTrackBookmarkData(const QByteArray& v) { m_userAudioTrackBookmarkData = v; }
    bool shouldRemoveAudioTracks() const { return m_shouldRemoveAudioTracks; }
    void setShouldRemoveAudioTracks(bool v) { m_shouldRemoveAudioTracks = v; }
    bool removeVideoTracks() const { return m_removeVideoTracks; }
    void setRemoveVideoTracks(bool v) { m_removeVideoTracks = v; }
    bool isOneFrame() const { return m_isOneFrame; }
    void setIsOneFrame(bool v) { m_isOneFrame = v; }

    // Media properties.
    int32_t mMovieWidth() const { return m_movieWidth; }
    void setMMovieWidth(int32_t v) { m_movieWidth = v; }
    int32_t mMovieHeight() const { return m_movieHeight; }
    void setMMovieHeight(int32_t v) { m_movieHeight = v; }
    float mMovieAspectRatio() const { return m_movieAspectRatioValue; }
    void setMMovieAspectRatio(float v) { m_movieAspectRatioValue = v; }
    float mMovieFPS() const { return m_movieFPS; }
    void setMMovieFPS(float v) { m_movieFPS = v; }
    int64_t mMovieDurationFrames() const { return m_movieDurationFrames; }
    void setMMovieDurationFrames(int64_t v) { m_movieDurationFrames = v; }
    float mMovieDurationSeconds() const { return m_movieDurationSeconds; }
    void setMMovieDurationSeconds(float v) { m_movieDurationSeconds = v; }
    int32_t mMovieTimeValuePerStep() const { return m_movieTimeValuePerStep; }
    void setMMovieTimeValuePerStep(int32_t v) { m_movieTimeValuePerStep = v; }
    int32_t mMovieAdjustedDurationTimeValue() const { return m_movieAdjustedDurationTimeValue; }
    void setMMovieAdjustedDurationTimeValue(int32_t v) { m_movieAdjustedDurationTimeValue = v; }
    const QString& mMovieResolutionString() const { return m_movieResolutionString; }
    void setMMovieResolutionString(const QString& v) { m_movieResolutionString = v; }
    // Numbers that may be absent (nil).
    const QVariant& movieAspectRatio() const { return m_movieAspectRatio; }
    void setMovieAspectRatio(const QVariant& v) { m_movieAspectRatio = v; }
    const QString& movieAspectRatioString() const { return m_movieAspectRatioString; }
    void setMovieAspectRatioString(const QString& v) { m_movieAspectRatioString = v; }
    const QVariant& frameRate() const { return m_frameRate; }
    void setFrameRate(const QVariant& v) { m_frameRate = v; }
    const QVariant& duration() const { return m_duration; }
    void setDuration(const QVariant& v) { m_duration = v; }
    const QString& fileSizeText() const { return m_fileSizeText; }
    void setFileSizeText(const QString& v) { m_fileSizeText = v; }
    const QString& frameRateText() const { return m_frameRateText; }
    void setFrameRateText(const QString& v) { m_frameRateText = v; }
    const QString& durationText() const { return m_durationText; }
    void setDurationText(const QString& v) { m_durationText = v; }
    const QString& audioCodec() const { return m_audioCodec; }
    void setAudioCodec(const QString& v) { m_audioCodec = v; }
    const QString& videoCodec() const { return m_videoCodec; }
    void setVideoCodec(const QString& v) { m_videoCodec = v; }
    const QString& audioChannelCount() const { return m_audioChannelCount; }
    void setAudioChannelCount(const QString& v) { m_audioChannelCount = v; }
    const QString& audioSampleRate() const { return m_audioSampleRate; }
    void setAudioSampleRate(const QString& v) { m_audioSampleRate = v; }
    bool mMovieHasBeenVisited() const { return m_movieHasBeenVisited; }
    void setMMovieHasBeenVisited(bool v) { m_movieHasBeenVisited = v; }

    // Display state.
    // A thumbnail read from a session stays encoded until it is first asked for.
    const QImage& thumbnail() const;
    void setThumbnail(const QImage& v);
    // A thumbnail with its archived form, made together off the main thread.
    void setThumbnail(const QImage& image, const ArchiveImage& archived);
    // The thumbnail as archived; encoded once and kept, so saving does not encode again.
    ArchiveImage archivedThumbnail() const;
    void setArchivedThumbnail(const ArchiveImage& v);
    const QString& creatingThumbnailText() const { return m_creatingThumbnailText; }
    void setCreatingThumbnailText(const QString& v) { m_creatingThumbnailText = v; }
    const QColor& statusColour() const { return m_statusColour; }
    void setStatusColour(const QColor& v) { m_statusColour = v; }
    const QString& grabIcon() const { return m_grabIcon; }
    void setGrabIcon(const QString& v) { m_grabIcon = v; }
    const QString& instanceIcon() const { return m_instanceIcon; }
    void setInstanceIcon(const QString& v) { m_instanceIcon = v; }
    const QString& notesIcon() const { return m_notesIcon; }
    void setNotesIcon(const QString& v) { m_notesIcon = v; }
    const QString& bookmarkIcon() const { return m_bookmarkIcon; }
    void setBookmarkIcon(const QString& v) { m_bookmarkIcon = v; }
    const QString& drawingIcon() const { return m_drawingIcon; }
    void setDrawingIcon(const QString& v) { m_drawingIcon = v; }
    const QString& gradeIcon() const { return m_gradeIcon; }
    void setGradeIcon(const QString& v) { m_gradeIcon = v; }

    // Runtime only.
    bool isModified() const { return m_isModified; }
    void setIsModified(bool v) { m_isModified = v; }
    int32_t hasAdjustments() const { return m_hasAdjustments; }
    void setHasAdjustments(int32_t v) { m_hasAdjustments = v; }
    const TimeValue& lastFrameVisited() const { return m_legacyLastFrameVisited; }
    void setLastFrameVisited(const TimeValue& v) { m_legacyLastFrameVisited = v; }

private:
    QString m_filenameString;
    QString m_filepathString;
    QUrl m_filepathURL;
    QByteArray m_filepathBookmarkData;
    QUrl m_filenameURL;
    QDateTime m_fileCreationDate;

    RichText m_notes;
    RichText m_notes2;
    QString m_flagString;
    QString m_flag;
    std::optional<QList<BookmarkPtr>> m_bookmarkStore;
    std::optional<QList<MovieBookmarkPtr>> m_movieBookmarkArray;
    QVariantMap m_movieDrawings;
    double m_exposure = 0.0;
    double m_contrast = 0.0;
    double m_saturation = 0.0;
    double m_gamma = 0.0;
    double m_brightness = 0.0;
    double m_redChannel = 0.0;
    double m_greenChannel = 0.0;
    double m_blueChannel = 0.0;
    bool m_applyGrade = false;
    TimeValue m_lastFrameVisited;
    int64_t m_thumbnailFrame = 0;
    QString m_colourSpace;
    int64_t m_sortOrder = 0;
    int32_t m_iCount = 0;
    QString m_userAudioTrack;
    QByteArray m_userAudioTrackBookmarkData;
    bool m_shouldRemoveAudioTracks = false;
    bool m_removeVideoTracks = false;
    bool m_isOneFrame = false;

    int32_t m_movieWidth = 0;
    int32_t m_movieHeight = 0;
    float m_movieAspectRatioValue = 0.0f;
    float m_movieFPS = 0.0f;
    int64_t m_movieDurationFrames = 0;
    float m_movieDurationSeconds = 0.0f;
    int32_t m_movieTimeValuePerStep = 0;
    int32_t m_movieAdjustedDurationTimeValue = 0;
    QString m_movieResolutionString;
    QVariant m_movieAspectRatio;
    QString m_movieAspectRatioString;
    QVariant m_frameRate;
    QVariant m_duration;
    QString m_fileSizeText;
    QString m_frameRateText;
    QString m_durationText;
    QString m_audioCodec;
    QString m_videoCodec;
    QString m_audioChannelCount;
    QString m_audioSampleRate;
    bool m_movieHasBeenVisited = false;

    mutable QImage m_thumbnail;
    mutable ArchiveImage m_archivedThumbnail;
    QString m_creatingThumbnailText;
    QColor m_statusColour;
    QString m_mediaProblem;
    QString m_grabIcon;
    QString m_instanceIcon;
    QString m_notesIcon;
    QString m_bookmarkIcon;
    QString m_drawingIcon;
    QString m_gradeIcon;
    PictureGrade m_filters;

    std::shared_ptr<AssetHandle> m_avAsset;
    std::shared_ptr<MediaMovie> m_qtMovie;
    bool m_isModified = false;
    QString m_userAudioProblem;
    int32_t m_hasAdjustments = 0;
    TimeValue m_legacyLastFrameVisited;
};

using MoviePtr = std::shared_ptr<Movie>;
