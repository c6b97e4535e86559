/*
 * Builds a media item's record from a file path, then keeps its location, status, icons, grade and
 * thumbnail consistent. Creation fills in starting values before opening the media, so properties
 * read from the file are not overwritten by them. Relinking rewrites path, URL, name and location
 * reference together, while the found check refreshes the first three. The grade exists as eight
 * numbers and as a filter chain built from them; the thumbnail exists decoded and encoded, either
 * form made from the other on demand.
 */
#include "Movie.h"

#include "platform/files/LocationReference.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>

std::shared_ptr<Movie> Movie::initWithString(const QString& path)
{
    auto movie = std::make_shared<Movie>();
    Movie& m = *movie;

    // With the setting off, a numbered still stays a single-file item; with it on, any frame of a
    // sequence leads to the same stored first frame.
    const std::optional<FrameSequence> sequence =
        Settings::treatNumberedStillsAsSequences.value() ? FrameSequences::find(path) : std::nullopt;
    const QString itemPath = sequence ? sequence->firstFilePath() : path;
    m.m_filepathString = itemPath;
    m.m_filenameString = sequence ? sequence->patternName() : QFileInfo(path).fileName();
    m.m_filepathURL = QUrl::fromLocalFile(itemPath);
    m.m_filepathBookmarkData = LocationReference::make(itemPath);

    m.m_flagString = noFlag;
    m.m_grabIcon = grabIconImage;
    m.m_flag.clear();
    m.m_instanceIcon.clear();
    m.m_creatingThumbnailText = QStringLiteral("");

    m.m_lastFrameVisited = {0, 600, 0};
    m.m_movieHasBeenVisited = false;
    m.m_movieAspectRatio = QVariant();
    m.m_sortOrder = 99999;
    m.m_iCount = 0;
    m.m_shouldRemoveAudioTracks = false;
    m.m_removeVideoTracks = false;
    m.m_isModified = false;
    m.m_isOneFrame = false;
    m.m_thumbnailFrame = -1;
    m.m_movieAspectRatioValue = 0;
    m.m_movieDurationFrames = 0;
    m.m_movieDurationSeconds = 0;
    m.m_movieWidth = 0;
    m.m_movieHeight = 0;

    m.m_notes = RichText();
    m.m_notes2 = RichText();
    m.m_movieDrawings = QVariantMap();
    m.m_movieBookmarkArray = QList<MovieBookmarkPtr>();
    m.m_bookmarkStore = QList<BookmarkPtr>();

    // The class initialises contrast, saturation, gamma and the channels to 0, which is not
    // neutral, so a new item needs this call.
    m.setDefaultColourOptions();

    m.m_userAudioTrack.clear();

    m.m_statusColour = Qt::white;
    m.m_audioCodec = m.m_videoCodec = m.m_audioChannelCount = m.m_audioSampleRate = QStringLiteral("unknown");

    const QString thumbnailChoice = Settings::thumbnailFrame.value();
    // The second path is tried only when the first cannot load. If both fail the record is still
    // returned, with its codec texts left at "unknown".
    if (m.loadAVAsset()) {
        m.loadAVAssetProperties();
        m.createThumbnailWithAVAssetForFrame(thumbnailChoice, false);
    } else if (m.loadQTMovie()) {
        m.loadQTMovieProperties();
        m.createThumbnailWithQTMovieForFrame(thumbnailChoice, false);
    }
    return movie;
}

QString Movie::statusText() const
{
    // A missing file takes precedence over an earlier read problem, since both can be set at once.
    if (isMissing())
        return m_creatingThumbnailText;
    return isUnreadable() ? unreadableText : m_creatingThumbnailText;
}

bool Movie::fileIsFound()
{
    std::optional<QString> resolved;
    if (!Settings::networkMode.value()) {
        resolved = LocationReference::resolve(m_filepathBookmarkData);
    } else if (m_filepathURL.isLocalFile() && QFileInfo::exists(m_filepathURL.toLocalFile())) {
        resolved = m_filepathURL.toLocalFile();
    }

    // Path, URL and name keep their old values on failure, so a later check can still find the
    // file if it returns.
    if (!resolved) {
        m_creatingThumbnailText = fileNotFoundText;
        m_statusColour = missingColour;
        return false;
    }
    m_creatingThumbnailText = QStringLiteral("");
    m_statusColour = Qt::white;
    // The resolved path may differ from the stored one when the file has moved, so URL and name
    // are derived from it again. The location reference itself is not remade.
    m_filepathString = *resolved;
    m_filepathURL = QUrl::fromLocalFile(*resolved);
    m_filenameString = itemNameFor(*resolved);
    return true;
}

void Movie::addVideoFile(const QUrl& url)
{
    const QString path = itemPathFor(url.toLocalFile());
    m_filepathBookmarkData = LocationReference::make(path);
    m_filepathURL = QUrl::fromLocalFile(path);
    m_filepathString = path;
    m_filenameString = itemNameFor(path);
    // What the engine said of the old file says nothing of the new one.
    m_mediaProblem.clear();
}

void Movie::addICount()
{
    m_iCount += 1;
    if (m_iCount >= 1)
        m_instanceIcon = instanceIconImage;
}

void Movie::removeICount()
{
    // The count stops at 0 here. Going from 2 to 1 keeps the icon; going from 1 to 0 clears it.
    if (m_iCount > 0)
        m_iCount -= 1;
    if (m_iCount == 0)
        m_instanceIcon.clear();
}

void Movie::removeAllBookmarks()
{
    // An absent store becomes a present, empty one. The bookmark and drawing icons change only
    // when their display methods are next called.
    mutableBookmarkStore().clear();
}

void Movie::displayNotesIcon()
{
    const bool hasNotes = !m_notes.isEmpty() || !m_notes2.isEmpty();
    m_notesIcon = hasNotes ? notesIconImage : QString();
}

void Movie::displayBookmarkIcon()
{
    m_bookmarkIcon = bookmarkStore().isEmpty() ? QString() : bookmarkIconImage;
}

void Movie::displayDrawingIcon()
{
    m_drawingIcon.clear();
    for (const BookmarkPtr& bookmark : bookmarkStore()) {
        if (bookmark->hasDrawings()) {
            m_drawingIcon = drawingIconImage;
            return;
        }
    }
}

void Movie::setDefaultColourOptions()
{
    m_exposure = 0.0;
    m_contrast = 1.0;
    m_saturation = 1.0;
    m_gamma = 1.0;
    m_brightness = 0.0;
    m_redChannel = 1.0;
    m_greenChannel = 1.0;
    m_blueChannel = 1.0;
    m_applyGrade = true;
    // Must follow the assignments, because the icon is decided by comparing the current values
    // with the neutral ones.
    displayGradeIcon();
    setCIFilters();
}

GradeValues Movie::gradeValues() const
{
    // The order is that of the GradeValues fields, not of its Value enum. All eight are doubles,
    // so a swapped pair would compile without complaint.
    return {m_exposure, m_contrast, m_saturation, m_gamma, m_brightness, m_redChannel, m_greenChannel, m_blueChannel};
}

// Only the numbers change here; setCIFilters must follow for the picture and displayGradeIcon for
// the icon.
void Movie::setGradeValues(const GradeValues& values)
{
    m_exposure = values.exposure;
    m_contrast = values.contrast;
    m_saturation = values.saturation;
    m_gamma = values.gamma;
    m_brightness = values.brightness;
    m_redChannel = values.redChannel;
    m_greenChannel = values.greenChannel;
    m_blueChannel = values.blueChannel;
}

bool Movie::setCIFilters()
{
    m_filters = PictureGrade::fromValues(m_exposure, m_contrast, m_saturation, m_gamma, m_brightness, m_redChannel,
                                         m_greenChannel, m_blueChannel);
    return true;
}

void Movie::displayGradeIcon()
{
    if (gradeValues().isNeutral()) {
        m_gradeIcon.clear();
        // Neutral values switch the grade back on, so the next adjustment is applied. With other
        // values the flag is left alone, and a grade switched off stays off.
        m_applyGrade = true;
    } else {
        m_gradeIcon = gradeIconImage;
    }
}

const QList<BookmarkPtr>& Movie::bookmarkStore() const
{
    // The shared empty list gives the returned reference something lasting to refer to, without
    // creating a store on a read.
    static const QList<BookmarkPtr> none;
    return m_bookmarkStore ? *m_bookmarkStore : none;
}

QList<BookmarkPtr>& Movie::mutableBookmarkStore()
{
    if (!m_bookmarkStore)
        m_bookmarkStore.emplace();
    return *m_bookmarkStore;
}

const QList<MovieBookmarkPtr>& Movie::mMovieBookmarkArray() const
{
    static const QList<MovieBookmarkPtr> none;
    return m_movieBookmarkArray ? *m_movieBookmarkArray : none;
}

const QImage& Movie::thumbnail() const
{
    if (m_thumbnail.isNull() && !m_archivedThumbnail.isNull())
        m_thumbnail = m_archivedThumbnail.image();
    return m_thumbnail;
}

void Movie::setThumbnail(const QImage& v)
{
    m_thumbnail = v;
    // The old encoded form must go, or archivedThumbnail would keep returning the previous
    // picture.
    m_archivedThumbnail = ArchiveImage();
}

void Movie::setThumbnail(const QImage& image, const ArchiveImage& archived)
{
    m_thumbnail = image;
    m_archivedThumbnail = archived;
}

ArchiveImage Movie::archivedThumbnail() const
{
    // Encodes only when no archived form is held, and keeps the result for later saves. With
    // neither form present, the null one is returned.
    if (m_archivedThumbnail.isNull() && !m_thumbnail.isNull())
        m_archivedThumbnail = ArchiveImage::fromImage(m_thumbnail);
    return m_archivedThumbnail;
}

void Movie::setArchivedThumbnail(const ArchiveImage& v)
{
    m_archivedThumbnail = v;
    // Clearing the decoded picture makes the next thumbnail call decode the new data.
    m_thumbnail = QImage();
}
