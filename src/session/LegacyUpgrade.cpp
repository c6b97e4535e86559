/*
 * Replaces movies that lack a bookmark store with newly built ones, after asking the user.
 * checkMovies() looks for such items, shows the alert, then selects each playlist in turn so that
 * the session's item controller edits that playlist's own list; updateMovieClass() builds each
 * replacement. The network mode setting is switched on meanwhile and put back at the end. A
 * session without old items gets no alert and no change.
 */
#include "LegacyUpgrade.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

namespace {
bool isOld(const MoviePtr& movie)
{
    return !movie->hasBookmarkStore();
}
}

void LegacyUpgrade::checkMovies(const Sender&)
{
    // Both are read before set(true) below overwrites them: a value that was never stored has to
    // be removed again at the end, not written back as if it had been chosen.
    const bool networkMode = Settings::networkMode.value();
    const bool networkModeStored = Settings::networkMode.isStored();
    if (m_session.playlists().isEmpty())
        return;

    bool oldItemsFound = false;
    for (const PlaylistPtr& playlist : m_session.playlists()) {
        if (std::any_of(playlist->movieList().begin(), playlist->movieList().end(), isOld)) {
            oldItemsFound = true;
            break;
        }
    }
    if (!oldItemsFound)
        return;
    Settings::networkMode.set(true);

    const int answer = m_interaction.runAlert(
        {"Some items in this session were created with an older version of Tellreel.\n\nClick \"Update\" below to update "
         "them. Drawings in these movies will be lost.",
         QString(), {"Update", "Start New Session"}, Interaction::Style::Informational, false});

    auto& playlists = m_session.playlistArrayController();
    auto& items = m_session.movieArrayController();
    if (answer == 0) {
        for (int i = 0; i < m_session.playlists().size(); ++i) {
            // Through Session::followPlaylistSelection the selection change makes playlist i's
            // list the content of `items`.
            playlists.setSelectionIndex(i);
            QList<MoviePtr> replacements;
            QList<MoviePtr> olds;
            // Items are only collected here, because adding or removing rebuilds the arranged list
            // this loop walks.
            for (const MoviePtr& movie : items.arrangedObjects()) {
                if (!isOld(movie))
                    continue;
                replacements << updateMovieClass(*movie);
                olds << movie;
            }
            if (!replacements.isEmpty()) {
                // Adding first means the playlist is not empty between the two calls, even when
                // all its items are old.
                items.addObjects(replacements);
                items.removeObjects(olds);
            }
        }
    } else {
        // Any answer other than 0 ends here, and the session becomes untitled as well.
        m_session.removeAllPlaylists();
    }

    if (networkModeStored)
        Settings::networkMode.set(networkMode);
    else
        Settings::networkMode.remove();
}

// Copies the old values one by one onto a movie made from the same path. Drawings are not copied,
// as the alert warns.
MoviePtr LegacyUpgrade::updateMovieClass(const Movie& old)
{
    MoviePtr movie = Movie::initWithString(old.filepathString());
    Movie& n = *movie;
    n.setExposure(old.exposure());
    n.setBrightness(old.brightness());
    n.setContrast(old.contrast());
    n.setGamma(old.gamma());
    n.setRedChannel(old.redChannel());
    n.setGreenChannel(old.greenChannel());
    n.setBlueChannel(old.blueChannel());
    n.setSaturation(old.saturation());
    n.setCIFilters();
    n.setFlag(old.flag());
    n.setFlagString(old.flagString());
    n.setMMovieFPS(old.mMovieFPS());
    n.setMMovieHeight(old.mMovieHeight());
    n.setMMovieWidth(old.mMovieWidth());
    n.setMovieAspectRatio(old.movieAspectRatio());
    n.setMovieAspectRatioString(old.movieAspectRatioString());
    n.setFrameRate(old.frameRate());
    n.setFrameRateText(old.frameRateText());
    n.setDuration(old.duration());
    n.setDurationText(old.durationText());
    n.setApplyGrade(old.applyGrade());
    n.setMMovieResolutionString(old.mMovieResolutionString());
    n.setLastFrameVisited(old.lastFrameVisited());
    n.setCreatingThumbnailText(old.creatingThumbnailText());
    n.setICount(old.iCount());
    n.setMThumbnailFrame(old.mThumbnailFrame());
    n.setMMovieDurationFrames(old.mMovieDurationFrames());
    n.setMMovieDurationSeconds(old.mMovieDurationSeconds());
    n.setMMovieAdjustedDurationTimeValue(old.mMovieAdjustedDurationTimeValue());
    n.setMMovieTimeValuePerStep(old.mMovieTimeValuePerStep());
    n.setThumbnail(old.thumbnail());
    n.setSortOrder(old.sortOrder());
    n.setNotes(old.notes());
    n.setNotes2(old.notes2());
    n.setNotesIcon(old.notesIcon());

    const std::optional<Timecode::SourceTimecode> offset = n.readFirstSourceTimecode();
    for (const MovieBookmarkPtr& legacy : old.mMovieBookmarkArray()) {
        // A legacy bookmark at frame 120 becomes one with first frame 120, its description and
        // notes carried over as the two overlay strings.
        BookmarkPtr bookmark = Bookmark::initWithFirstFrame(legacy->mFrameNumber(), 1, old.mMovieFPS());
        bookmark->setOverlayString(legacy->mDescription());
        bookmark->setOverlayString2(legacy->mNotes());
        // Uses the frame rate copied onto n above, so that has to be set first. Without a source
        // timecode a null pointer is passed.
        bookmark->computeTimecodeWithFrameNumber(legacy->mFrameNumber(), n.mMovieFPS(), offset ? &*offset : nullptr);
        n.mutableBookmarkStore() << bookmark;
    }

    n.setFileSizeText(old.fileSizeText());
    n.setFileCreationDate(old.fileCreationDate());

    n.displayBookmarkIcon();
    n.displayGradeIcon();
    n.displayNotesIcon();
    n.displayDrawingIcon();
    return movie;
}
