/*
 * Finds a movie's file, reads its properties, makes its thumbnail and extracts its source
 * timecodes. The asset side keeps a handle in m_avAsset and sends requests whose completions fill
 * the record later; the movie side opens a MediaMovie into m_qtMovie and fills the record before
 * returning. Thumbnails start on the asset side and fall back to the movie side when there is no
 * path, the properties fail to load or no image results. Both sides get their path from mediaPath,
 * and asset completions hold the movie weakly, so one that has gone away is skipped.
 */
#include "Movie.h"

#include "model/AssetRequests.h"
#include "model/MediaPropertyTexts.h"
#include "platform/files/LocationReference.h"
#include "platform/media/AssetReader.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/NotificationCenter.h"

#include <QFileInfo>

#include <cmath>

// Opening media through the engine's asset side (asynchronous: completions run
// on the main thread and write the record there) and its movie side.

namespace {
// Holds the one frame sink shared by the movies opened here. It is returned by reference so that
// setPlaybackOutputs can replace it, and it is null until then.
std::shared_ptr<FrameSink>& playbackFrames()
{
    static std::shared_ptr<FrameSink> sink;
    return sink;
}

std::shared_ptr<AudioOutput>& playbackSound()
{
    static std::shared_ptr<AudioOutput> sound;
    return sound;
}

// Some file systems do not record a birth time, in which case birthTime is invalid and the last
// modification stands in for it. For a file that does not exist both are invalid, and so is the
// result.
QDateTime creationDateOf(const QFileInfo& file)
{
    const QDateTime born = file.birthTime();
    return born.isValid() ? born : file.lastModified();
}

// Also sent when the asset's properties arrive or fail to load, not just after an image has been
// made, so receivers must not take it as proof that a thumbnail exists.
void announceThumbnail()
{
    emit NotificationCenter::instance().thumbnailComplete();
}

// Why a file the engine failed on cannot be read; none when the file is not there (it is missing, not unreadable).
QString unreadableProblem(const QString& path, const QString& engineReason)
{
    if (!QFileInfo::exists(path))
        return {};
    return engineReason.isEmpty() ? QStringLiteral("The media engine could not open it.") : engineReason;
}
}

// Call this before opening movies: loadQTMovie reads both outputs at the moment it opens one.
void Movie::setPlaybackOutputs(std::shared_ptr<FrameSink> frames, std::shared_ptr<AudioOutput> sound)
{
    playbackFrames() = std::move(frames);
    playbackSound() = std::move(sound);
}

// Gives the path to open, or an empty string when there is none; callers test for empty. The
// sequence settings are applied first on each call, so this does more than read a member.
QString Movie::mediaPath() const
{
    applySequenceSettings();
    // Outside network mode the bookmark decides and the stored URL is not consulted; a bookmark
    // that does not resolve gives an empty string.
    if (!Settings::networkMode.value())
        return LocationReference::resolve(m_filepathBookmarkData).value_or(QString());
    return m_filepathURL.isLocalFile() ? m_filepathURL.toLocalFile() : QString();
}

// An existing handle is kept as it is, so a changed location has no effect until m_avAsset is
// reset. True means that a path was found, not that the engine can read the file; that shows later
// in the loaded flag of a request.
bool Movie::loadAVAsset()
{
    if (m_avAsset)
        return true;
    const QString path = mediaPath();
    if (!path.isEmpty())
        m_avAsset = std::make_shared<AssetHandle>(AssetHandle {path});
    return m_avAsset != nullptr;
}

// Does nothing without a handle, so loadAVAsset has to succeed first. The size, date and duration
// set right away come from the file system and from the seconds already in the record; the
// completion then replaces what the engine knows better.
void Movie::loadAVAssetProperties()
{
    if (!m_avAsset)
        return;
    const QFileInfo file(m_filepathString);
    m_fileSizeText = MediaPropertyTexts::fileSizeText(static_cast<uint64_t>(file.size()));
    m_fileCreationDate = creationDateOf(file);
    m_durationText = MediaPropertyTexts::durationText(m_movieDurationSeconds);

    // The movie must be owned by a shared_ptr. Otherwise this weak pointer is empty and the
    // completion returns without writing anything.
    std::weak_ptr<Movie> weak = weak_from_this();
    AssetRequests::shared().properties(m_avAsset->path, [weak](bool loaded, const AssetProperties& properties,
                                                              const QString& problem) {
        const std::shared_ptr<Movie> movie = weak.lock();
        if (!movie)
            return;
        Movie& m = *movie;
        // Success clears an earlier problem. After a failure the text is empty if the file does
        // not exist, so a missing file is not reported as unreadable.
        m.m_mediaProblem = loaded ? QString() : unreadableProblem(m.m_filepathString, problem);
        if (!loaded) {
            announceThumbnail();
            return;
        }
        // A byte count from the engine replaces the size of the single file, which matters for a
        // frame sequence spread over many files.
        if (properties.mediaBytes > 0)
            m.m_fileSizeText = MediaPropertyTexts::fileSizeText(static_cast<uint64_t>(properties.mediaBytes));
        if (properties.hasVideo) {
            // With no usable rate the record keeps its earlier m_movieFPS, and the frame count
            // below is worked out with that.
            if (properties.nominalFrameRate > 0) {
                m.m_movieFPS = MediaPropertyTexts::normaliseFrameRate(properties.nominalFrameRate);
                m.m_frameRateText = QString::asprintf("%.2f", m.m_movieFPS);
            }
            m.m_movieDurationSeconds = static_cast<float>(properties.duration.seconds());
            // Uses the seconds and the rate set just above, so it must follow both. Rounding makes
            // up for rates that are not whole: 10 s at 23.976 is 239.76, which becomes 240 frames,
            // where a plain cast would give 239.
            m.m_movieDurationFrames = static_cast<int64_t>(std::roundf(m.m_movieDurationSeconds * m.m_movieFPS));
            const double width = properties.naturalSize.width();
            const double height = properties.naturalSize.height();
            m.m_movieResolutionString = QString::asprintf("%d x %d", static_cast<int>(width), static_cast<int>(height));
            m.m_movieAspectRatioValue = static_cast<float>(width) / static_cast<float>(height);
        }
        m.m_durationText = MediaPropertyTexts::durationText(m.m_movieDurationSeconds);
        const MediaPropertyTexts::CodecTexts codecs = MediaPropertyTexts::codecTexts(properties);
        m.m_videoCodec = codecs.videoCodec;
        m.m_audioCodec = codecs.audioCodec;
        m.m_audioChannelCount = codecs.audioChannelCount;
        m.m_audioSampleRate = codecs.audioSampleRate;
        announceThumbnail();
    });
}

// Without forceCreation an existing thumbnail ends the call at once. Otherwise two requests run in
// turn, properties and then image, and the movie side steps in where one of them fails.
void Movie::createThumbnailWithAVAssetForFrame(const QString& frameChoice, bool forceCreation)
{
    if (!forceCreation && !thumbnail().isNull())
        return;
    if (!m_avAsset && !loadAVAsset()) {
        loadQTMovie();
        createThumbnailWithQTMovieForFrame(frameChoice, forceCreation);
        return;
    }

    // The duration decides the time, so the image is asked for once it is known.
    std::weak_ptr<Movie> weak = weak_from_this();
    // The completion captures this copy, which keeps the handle alive and lets it be compared with
    // the record's handle when the answer arrives.
    const std::shared_ptr<AssetHandle> asset = m_avAsset;
    AssetRequests::shared().properties(asset->path, [weak, asset, frameChoice, forceCreation](
                                                        bool loaded, const AssetProperties& properties, const QString&) {
        const std::shared_ptr<Movie> movie = weak.lock();
        if (!movie)
            return;
        if (!loaded) {
            movie->m_avAsset.reset();
            movie->loadQTMovie();
            movie->createThumbnailWithQTMovieForFrame(frameChoice, forceCreation);
            return;
        }
        // The record's handle was dropped or replaced while the request was under way, for
        // instance by another thumbnail request that finished first. This request then ends
        // without asking for an image.
        if (movie->m_avAsset != asset) {
            movie->m_avAsset.reset();
            return;
        }
        const double d = properties.duration.seconds();
        // A duration of zero has no middle or end to aim at, so each choice becomes the first
        // frame.
        QString choice = d == 0 ? QStringLiteral("First Frame") : frameChoice;
        MediaTime time {0, 1};
        if (choice == QLatin1String("First Frame")) {
            movie->m_thumbnailFrame = 1;
            time = {0, 24};
        } else if (choice == QLatin1String("Second Frame")) {
            movie->m_thumbnailFrame = 2;
            // 1/23 s is about 43 ms, just past the 41.7 ms at which the second frame starts at 24
            // frames per second, and still within the second frame at 25 or 30.
            time = {1, 23};
        } else if (choice == QLatin1String("Middle Frame") || choice == QLatin1String("Recreate Missing Thumbnails")) {
            // For a clip of 10 s this is 5 s, or 3000 units of 1/600 s. Middle and last do not
            // touch m_thumbnailFrame, and a choice that matches no branch keeps the start time
            // 0/1.
            time = MediaTime::fromSeconds(d * 0.5, 600);
        } else if (choice == QLatin1String("Last Frame")) {
            time = MediaTime::fromSeconds(d, 600);
        }
        AssetRequests::shared().image(asset->path, time, [weak, frameChoice, forceCreation](bool made, const QImage& image,
                                                                                           const ArchiveImage& archived) {
            const std::shared_ptr<Movie> m = weak.lock();
            if (!m)
                return;
            // Clears the old image before the result is looked at. If it stayed, a failed forced
            // attempt would still find a thumbnail below and the movie side would not be tried.
            if (forceCreation && !m->thumbnail().isNull())
                m->setThumbnail(QImage());
            if (made && !image.isNull()) {
                m->setThumbnail(image, archived);
                m->m_creatingThumbnailText = QStringLiteral("");
            }
            if (m->thumbnail().isNull())
                m->createThumbnailWithQTMovieForFrame(frameChoice, true);
            // The handle lasts for one thumbnail. The next caller has to go through loadAVAsset
            // again, which works out the path afresh.
            m->m_avAsset.reset();
            announceThumbnail();
        });
    });
}

// Opens the media on the movie side and returns whether m_qtMovie is set. An empty path drops the
// movie held so far but leaves m_mediaProblem as it was.
bool Movie::loadQTMovie()
{
    const QString path = mediaPath();
    if (path.isEmpty()) {
        m_qtMovie.reset();
        return false;
    }
    QString error;
    std::unique_ptr<MediaMovie> opened = MediaMovie::open(path, {playbackFrames(), playbackSound()}, &error);
    // Assigned even when opening failed, so a failure leaves no earlier movie behind; until this
    // point the earlier one stays in place.
    m_qtMovie = std::move(opened);
    if (!m_qtMovie) {
        m_mediaProblem = unreadableProblem(path, error);
        return false;
    }
    // Both texts are cleared before the audio steps below, so that a problem noted during those
    // steps is not wiped again.
    m_mediaProblem.clear();
    m_userAudioProblem.clear();
    if (m_shouldRemoveAudioTracks)
        removeOriginalMovieAudio();
    if (movieHasUserAudio())
        loadUserAudio();
    loadQTMovieProperties();
    return true;
}

void Movie::loadQTMovieProperties()
{
    // Once visited, a record keeps its values. The flag is saved with the session, so a restored
    // item is not measured again when its movie is opened.
    if (m_movieHasBeenVisited)
        return;
    const QFileInfo file(m_filepathString);
    // A sequence's size is its frames' together, which the asset side adds up.
    if (!frameSequence())
        m_fileSizeText = MediaPropertyTexts::fileSizeText(static_cast<uint64_t>(file.size()));
    m_fileCreationDate = creationDateOf(file);

    // The frame count must be above zero because the step below is divided by it. Without frames
    // the visited flag stays unset and a later call tries again.
    if (m_qtMovie && m_qtMovie->frameCount() > 0) {
        const QSize size = m_qtMovie->naturalSize();
        m_movieResolutionString = QString::asprintf("%d x %d", size.width(), size.height());
        m_movieWidth = size.width();
        m_movieHeight = size.height();
        m_movieAspectRatioValue = static_cast<float>(m_movieWidth) / static_cast<float>(m_movieHeight);
        m_movieDurationFrames = m_qtMovie->frameCount();
        const MediaTime duration = m_qtMovie->duration();
        m_movieAdjustedDurationTimeValue = static_cast<int32_t>(duration.value);
        if (m_movieDurationFrames < 2)
            m_isOneFrame = true;
        // Example: 250 frames lasting 6000 units at a scale of 600 give 10 s, a rate of 250 / 10 =
        // 25, and a step of 6000 / 250 = 24 units per frame. The step is an integer division, so a
        // remainder is dropped.
        m_movieDurationSeconds = static_cast<float>(m_movieAdjustedDurationTimeValue) / static_cast<float>(duration.scale);
        m_movieFPS = MediaPropertyTexts::normaliseFrameRate(static_cast<float>(m_movieDurationFrames) / m_movieDurationSeconds);
        m_frameRateText = QString::asprintf("%.2f", m_movieFPS);
        m_movieTimeValuePerStep = static_cast<int32_t>(static_cast<int64_t>(m_movieAdjustedDurationTimeValue) / m_movieDurationFrames);
        m_movieHasBeenVisited = true;
    }
    m_durationText = MediaPropertyTexts::durationText(m_movieDurationSeconds);
}

void Movie::createThumbnailWithQTMovieForFrame(const QString& frameChoice, bool forceCreation)
{
    if (!forceCreation && !thumbnail().isNull())
        return;
    // A successful loadQTMovie has already filled the properties, and the second call then returns
    // early for a visited movie. After a failed load it still refreshes the file date and the
    // texts of an unvisited record.
    if (!m_qtMovie) {
        loadQTMovie();
        loadQTMovieProperties();
    }
    if (m_qtMovie) {
        const int32_t scale = m_qtMovie->timeScale();
        const int64_t step = m_movieTimeValuePerStep;
        // Times are counted in the movie's own scale. With a step of 24, a scale of 600 and 250
        // frames, the middle is 24 * 125 = 3000 units, or 5 s. A choice not listed here keeps 0/1,
        // the start.
        MediaTime time {0, 1};
        if (frameChoice == QLatin1String("First Frame"))
            time = {step, scale};
        else if (frameChoice == QLatin1String("Second Frame"))
            time = {2 * step, scale};
        else if (frameChoice == QLatin1String("Middle Frame"))
            time = {step * (m_movieDurationFrames / 2), scale};
        else if (frameChoice == QLatin1String("Last Frame"))
            time = m_qtMovie->duration();
        else if (frameChoice == QLatin1String("Set Thumbnail Image"))
            time = m_qtMovie->currentTime().rescaled(scale);
        setThumbnail(m_qtMovie->frameImage(time, QSize(100, 56)));
    } else {
        setThumbnail(QImage());
    }
    // A missing file keeps saying so: a thumbnail that could not be made is the lesser news.
    if (!isMissing())
        m_creatingThumbnailText = thumbnail().isNull() ? QStringLiteral("No QT Thumbnail") : QStringLiteral("");
}

// Nullopt means no path, no readable properties or no timecode track. An empty list means that
// there is a track but its samples could not be read or there were none. AssetReader is called
// directly here, so the result is ready on return, without a completion.
std::optional<QList<Timecode::SourceTimecode>> Movie::readSourceTimecodes()
{
    if (!loadAVAsset())
        return std::nullopt;
    const QString path = m_avAsset->path;
    const std::optional<AssetProperties> properties = AssetReader::properties(path);
    if (!properties || !properties->hasTimecodeTrack)
        return std::nullopt;
    QList<Timecode::SourceTimecode> records;
    if (const auto samples = AssetReader::timecodeSamples(path)) {
        for (const TimecodeSample& sample : *samples)
            records << Timecode::fromSampleFrameNumber(sample.frameNumber, sample.frameQuanta, sample.flags);
    }
    // Dropped once the samples are read, so the next use looks up the path again.
    m_avAsset.reset();
    return records;
}

// Reads the whole list to get its first entry, so callers needing more should call
// readSourceTimecodes once. An empty list and a missing one both come back as nullopt, and first()
// is not reached for either.
std::optional<Timecode::SourceTimecode> Movie::readFirstSourceTimecode()
{
    const auto records = readSourceTimecodes();
    if (!records || records->isEmpty())
        return std::nullopt;
    return records->first();
}
