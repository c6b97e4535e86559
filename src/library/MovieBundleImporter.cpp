/*
 * Reads bundle folders and adds one item for each readable bundle to the selected playlist. The
 * open dialog filters the chosen folders and hands them to openMovieBundles, which makes sure a
 * session without playlists gets one, and the adding loop then reads each record and builds its
 * item through itemFromBundle. Unreadable bundles are collected and reported together at the end,
 * so one bad bundle does not stop the others.
 */
#include "MovieBundleImporter.h"

#include "library/MainWindowPort.h"
#include "library/MovieBundleExporter.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Moves the user's work from the archived record onto an item freshly made from the media copy.
// Location and media properties are left out on purpose, since the archived ones describe the
// original file. A new review field in Movie has to be added here too, or it is lost on import.
void takeReviewData(Movie& movie, const Movie& archived)
{
    movie.setNotes(archived.notes());
    movie.setNotes2(archived.notes2());
    movie.setFlagString(archived.flagString());
    movie.setFlag(archived.flag());
    movie.setBookmarkStore(archived.bookmarkStore());
    movie.setMMovieBookmarkArray(archived.mMovieBookmarkArray());
    movie.setMMovieDrawings(archived.mMovieDrawings());
    movie.setExposure(archived.exposure());
    movie.setContrast(archived.contrast());
    movie.setSaturation(archived.saturation());
    movie.setGamma(archived.gamma());
    movie.setBrightness(archived.brightness());
    movie.setRedChannel(archived.redChannel());
    movie.setGreenChannel(archived.greenChannel());
    movie.setBlueChannel(archived.blueChannel());
    // Takes no values, so it can only work from what the item already holds; keep it after the
    // grade and channel setters.
    movie.setCIFilters();
    movie.setApplyGrade(archived.applyGrade());
    movie.setMLastFrameVisited(archived.mLastFrameVisited());
    movie.setMThumbnailFrame(archived.mThumbnailFrame());
    movie.setMUserAudioTrack(archived.mUserAudioTrack());
    movie.setMUserAudioTrackBookmarkData(archived.mUserAudioTrackBookmarkData());
    movie.setShouldRemoveAudioTracks(archived.shouldRemoveAudioTracks());
    movie.setRemoveVideoTracks(archived.removeVideoTracks());
    // The archived thumbnail is only a fallback for media that gave none of its own.
    if (movie.thumbnail().isNull())
        movie.setThumbnail(archived.thumbnail());
}
}

// Returns either a new item on the media copy or the archived object itself, changed in place, so
// callers should not go on using the archived record as an untouched original.
MoviePtr MovieBundleImporter::itemFromBundle(const QString& bundlePath, const MoviePtr& archived)
{
    const QString copyName = MovieBundleExporter::mediaCopyName(*archived);
    const QString mediaCopy = QDir(bundlePath).filePath(copyName);
    MoviePtr movie = archived;
    // With an empty copyName the joined path is just the bundle folder, so the name is tested
    // first. The test for a file also turns down a folder of the same name.
    if (!copyName.isEmpty() && QFileInfo(mediaCopy).isFile()) {
        movie = Movie::initWithString(mediaCopy);
        takeReviewData(*movie, *archived);
    }
    // The instance count saved with the item belongs to the session it was exported from, so it
    // starts again from zero here. The icon calls follow once the review data is in place.
    movie->setICount(0);
    movie->setInstanceIcon(QString());
    movie->displayNotesIcon();
    movie->displayBookmarkIcon();
    movie->displayDrawingIcon();
    movie->displayGradeIcon();
    return movie;
}

void MovieBundleImporter::addTRMFilesToSelectedPlaylist(const QStringList& bundlePaths)
{
    Interaction& interaction = m_interaction;
    interaction.showProgress("Adding Media Files...", QString(), 0);
    ArrayController<Movie>& items = m_session.movieArrayController();
    // Numbering continues after the shown items, and a failed bundle uses up no number: with 4
    // items shown and the second of three bundles unreadable, the new items get 5 and 6.
    qint64 sortOrder = items.arrangedObjects().size() + 1;
    QStringList failures;
    QString firstFailed;
    for (const QString& bundlePath : bundlePaths) {
        // Tested before each bundle, because the items go into the selected playlist. Without one
        // the loop ends and the remaining bundles are not read.
        if (!m_session.selectedPlaylist())
            break;
        QString error;
        const MoviePtr archived =
            SessionFile::readMovieBundleData(QDir(bundlePath).filePath(MovieBundleExporter::dataFileName), &error);
        if (!archived) {
            failures << error;
            if (firstFailed.isEmpty())
                firstFailed = bundlePath;
            continue;
        }
        const MoviePtr movie = itemFromBundle(bundlePath, archived);
        movie->setSortOrder(sortOrder++);
        items.addObject(movie);
    }
    items.setSelectionIndex(0);
    m_window.reloadTables();
    // The progress panel is taken down before the failure message. That message names the first
    // failed bundle as its file and lists the error text of each failed one.
    interaction.hideProgress();
    m_window.hideItemDropTexts();
    if (!failures.isEmpty())
        interaction.informAboutFile(firstFailed, "The movie bundle could not be read.", failures.join("\n\n"));
}

void MovieBundleImporter::openMovieBundles(const QStringList& bundlePaths)
{
    // A playlist added through the controller becomes the selected one, which the loop in
    // addTRMFilesToSelectedPlaylist depends on.
    if (m_session.playlists().isEmpty())
        m_session.playlistArrayController().addObject(Playlist::create());
    addTRMFilesToSelectedPlaylist(bundlePaths);
}

void MovieBundleImporter::addMovieBundleFromOpenDialog()
{
    const auto request = Interaction::OpenRequest::folders("Choose Tellreel Movies To Add", "Add To Playlist", false, true);
    QStringList bundles;
    // A bundle is a folder, so the panel picks folders and the suffix tells bundles from others.
    // The suffix is what follows the last dot, so "shot.v2.trm" passes. If nothing passes, no
    // playlist is created.
    for (const QString& path : m_interaction.runOpenPanel(request))
        if (QFileInfo(path).suffix() == QLatin1String("trm"))
            bundles << path;
    if (!bundles.isEmpty())
        openMovieBundles(bundles);
}
