/*
 * Opens the viewer window, fills its list from the main window's arranged items, and loads and
 * shows the item that list has selected. Moves to the next, previous or drawer item just change
 * the selection; the list controller's signal then reaches displayCurrentMovie through
 * tableViewSelectionDidChange. That method stores the outgoing movie's time and releases it, opens
 * the new one, picks its opening frame and brings the controls into line. A listening flag in the
 * viewer state mutes the signal path while lists are refilled, so set-up and playlist switching
 * call displayCurrentMovie themselves.
 */
#include "ViewerLoader.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "tools/PictureFraming.h"
#include "viewer/AudioTracks.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/PlaybackRange.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowBehaviour.h"
#include "viewer/ViewerWindowFrame.h"

#include <cmath>

namespace {
// Compared with an item's whole flag text in isPlayable, so a text that merely contains it does
// not match.
const QString skipFlag = QStringLiteral("907");

// Slider tick marks: one per frame up to a ceiling of 240, so 100 frames give 100 ticks and 5000
// give 240. The comparison comes before the narrowing cast, so a very large frame count cannot
// overflow the int.
int tickCount(qint64 frames)
{
    return frames > 239 ? 240 : static_cast<int>(frames);
}
}

// The parts are held as references, so the objects behind them must outlive the loader. The loader
// is the context object of the connection, which therefore ends when the loader is destroyed.
ViewerLoader::ViewerLoader(Session& session, ViewerState& state, ViewerHost& host, Interaction& interaction, Parts parts)
    : m_session(session)
    , m_state(state)
    , m_host(host)
    , m_interaction(interaction)
    , m_parts(parts)
{
    connect(&state.movieAC(), &ArrayControllerSignals::selectionChanged, this, [this] { tableViewSelectionDidChange(); });
}

bool ViewerLoader::isPlayable(const Movie& movie)
{
    return !movie.isMissing() && !movie.isUnreadable() && movie.flagString() != skipFlag;
}

void ViewerLoader::reportUnreadable(const Movie& movie)
{
    m_interaction.runAlert({QStringLiteral("\"%1\" cannot be played.").arg(movie.filenameString()),
                            QStringLiteral("The file is there, but it cannot be read as a movie: %1")
                                .arg(movie.mediaProblem()),
                            {"Okay"}, Interaction::Style::Warning, false, movie.filepathString()});
}

void ViewerLoader::loadMovieWindow(const Sender&)
{
    // The selection is read from the main window's list, since the viewer's own list is not filled
    // until awakeFromNib.
    const MoviePtr selected = m_session.movieArrayController().firstSelectedObject();
    if (!selected)
        return;
    // Checked before the movie is opened, so an absent file gets the "not found" alert and not the
    // "cannot be read" one.
    if (!selected->fileIsFound()) {
        m_host.refreshFilePaths();
        m_interaction.runAlert({"File Not Found", "This file may have been removed.", {"Okay"},
                                Interaction::Style::Warning, false, selected->filepathString()});
        return;
    }
    // Opened before any window is built: an unusable item opens no empty viewer.
    if (!openItemMovie(*selected)) {
        reportUnreadable(*selected);
        return;
    }
    m_interaction.setBusyCursor(true);
    // A viewer that is already open is closed and its list emptied before the frame opens, so the
    // set-up starts from an empty list.
    m_parts.windowBehaviour.closeViewer();
    setViewerItems({});
    m_parts.frame.open();
    awakeFromNib();
    if (Settings::hideMainWindowWhenPlayerLaunches.value())
        m_host.hideMainWindow();
    m_interaction.setBusyCursor(false);
    if (Settings::playMovieWhenViewerLaunches.value())
        m_parts.transport.playMovieForwards(Sender::none());
}

void ViewerLoader::setViewerItems(const QList<MoviePtr>& items)
{
    // The content is replaced in place through the returned reference, so the controller has to be
    // told to arrange it again.
    m_state.movieACContent() = items;
    m_state.movieAC().rearrangeObjects();
}

// Fills and resets a freshly opened window. The item is displayed early because later steps, such
// as the timer interval, read the current movie.
void ViewerLoader::awakeFromNib()
{
    ViewerState& c = m_state;
    ViewerDisplay& display = m_parts.display;
    OnScreenInfo& info = m_parts.onScreenInfo;
    // Filling the list and setting its selection would otherwise load the item through the signal
    // as well as through the direct call below. displayCurrentMovie turns listening on again once
    // an item is shown.
    c.setListenForTableViewSelectionDidChange(false);

    setViewerItems(m_session.movieArrayController().arrangedObjects());
    c.movieAC().setSelectionIndex(m_session.movieArrayController().selectionIndex());
    display.showPicture();
    displayCurrentMovie(Sender::none());

    display.hideVolumeHud();
    if (!Settings::trimHandles.value())
        display.setRangeIndicatorsVisible(false);
    c.setLoopMovie(false);
    m_parts.frame.setPanelVisible(ViewerWindowFrame::Panel::Drawer, false);
    info.showHudFrameCounter(Sender::none());
    info.showHudFilename(Sender::none());
    info.showHudTimecode(Sender::none());

    // Every opening starts unmirrored at normal speed.
    Settings::mirrorX.set(false);
    Settings::mirrorY.set(false);
    Settings::rateMultiplier.set(1.0);
    m_parts.pictureFraming.prepareWindow();
    info.setOverlayInfoStatic(Sender::none());

    // One tick per frame of the first item shown, for the life of the window.
    const float rate = c.mCurrentMovie() ? std::roundf(c.mCurrentMovie()->mMovieFPS()) : 0.0f;
    // The interval is whole milliseconds from the rounded rate: 23.976 rounds to 24, and 1000 / 24
    // is cut to 41 ms. With no current item or a zero rate it is 40 ms.
    c.timer().start(rate > 0 ? static_cast<int>(1000.0f / rate) : 40);

    info.setVolumeIcon(Sender::none());
    m_parts.drawingTools.prepareWindow();
    display.setPlaylistSelectorIndex(m_session.playlistArrayController().selectionIndex());
    if (Settings::restorePreviousWindows.value())
        m_parts.windowBehaviour.restorePanels();
    m_parts.frame.lockTimecodePanelAspect();
    m_parts.frame.fitTimecodeFont();
    m_parts.playbackRange.setPlaybackRange(Sender::none());
    display.bringToFront();
    m_parts.drawingTools.toggleDisplayDrawings(Sender::none());
}

void ViewerLoader::displayCurrentMovie(const Sender&)
{
    ViewerState& c = m_state;
    // Held by shared pointer and not by reference, because loadCurrentMovie replaces the state's
    // current item further down.
    const MoviePtr left = c.mCurrentMovie();
    MediaMovie* leftMovie = c.movie();
    // Read before the outgoing movie is released, since the "Current Frame" choice carries this
    // time over to the next item. With no movie open it is zero.
    const MediaTime leftTime = leftMovie ? leftMovie->currentTime() : MediaTime(0, 600);
    if (left && leftMovie) {
        // This is the position "Last Visited Frame" returns to when the item is shown again.
        left->setMLastFrameVisited({leftTime.value, leftTime.scale, 0});
        if (c.loopMovie()) {
            c.setLoopMovie(false);
            ViewerBookmarks::stopAllLoops(*left);
        }
        left->setMQTMovie(nullptr);
    }

    m_parts.onScreenInfo.updateMovieIcons();
    // On failure the alert has already been shown, and none of the steps below run; they rely on
    // an open movie.
    if (!loadCurrentMovie())
        return;
    m_parts.onScreenInfo.loadTimeCodeData();
    m_parts.onScreenInfo.setOverlayInfoStatic(Sender::none());

    // Needs the new movie open and the old one's time, so it sits between loading and the playback
    // set-up.
    chooseOpeningFrame(leftTime);

    setQTAttributes(Sender::none());
    m_parts.colourCorrection.loadGrade(Sender::none());
    emit currentMovieShown();
    // Showing an item fits its picture, which ends drawing and panning.
    m_parts.pictureFraming.scaleMovieToFitViewer(Sender::none());
    const MoviePtr& current = c.mCurrentMovie();
    // A single-frame item cannot be played through, so playback is paused and the item rests on
    // its first frame.
    if (current->isOneFrame() && c.isPlaying()) {
        m_parts.transport.pauseMovie(Sender::none());
        m_parts.transport.jumpToFirstFrame(Sender::none());
    }
    m_parts.pictureFraming.resizeMaskElements(Sender::none());
    m_parts.windowBehaviour.setConstrainViewerProportions(Sender::none());
    c.setLoopMovie(false);
    m_parts.playbackRange.setPlaybackRange(Sender::none());

    m_parts.display.setSliderRange(c.durationDouble(), tickCount(current->mMovieDurationFrames()));
    m_parts.display.scrollPlaylistTablesToSelection();
    m_parts.display.showCurrentItem();

    // The new movie takes up the direction the viewer state still records: with a multiplier of 2,
    // forwards sets a rate of 2 and backwards -2. When neither is recorded, the rate is left
    // alone.
    if (MediaMovie* movie = c.movie()) {
        const double multiplier = Settings::rateMultiplier.value();
        if (c.movieIsPlayingForwards())
            movie->setRate(multiplier);
        else if (c.movieIsPlayingBackwards())
            movie->setRate(-multiplier);
    }

    // Carries the viewer's selection back to the main window's list; selectDrawerItem copies it
    // the other way.
    m_session.movieArrayController().setSelectionIndex(c.movieAC().selectionIndex());
    m_parts.bookmarks.sortBookmarks();
    m_parts.bookmarks.loadActiveBookmarks();
    c.setListenForTableViewSelectionDidChange(true);
}

// Expects an open movie, which displayCurrentMovie ensures by returning early when loading fails.
// A setting that matches none of the names leaves the movie where it opened.
void ViewerLoader::chooseOpeningFrame(const MediaTime& leftTime)
{
    ViewerState& c = m_state;
    Transport& transport = m_parts.transport;
    MediaMovie* movie = c.movie();
    const QString choice = Settings::loadFrame.value();
    // Takes precedence over the chosen frame: while a looping playlist plays forwards, each item
    // starts at its beginning, even if the setting says "Middle Frame".
    if (Settings::repeatType.value() == QLatin1String("Loop Playlist") && c.movieIsPlayingForwards()) {
        transport.jumpToFirstFrame(Sender::none());
    } else if (choice == QLatin1String("First Frame")) {
        transport.jumpToFirstFrame(Sender::none());
    } else if (choice == QLatin1String("Second Frame")) {
        transport.jumpToFirstFrame(Sender::none());
        movie->stepForward();
    } else if (choice == QLatin1String("Middle Frame")) {
        const MediaTime duration = movie->duration();
        // Halved in the movie's own time scale with integer division, so a duration of 1001 gives
        // 500.
        movie->setCurrentTime({duration.value / 2, duration.scale});
    } else if (choice == QLatin1String("Current Frame")) {
        movie->setCurrentTime(leftTime);
    } else if (choice == QLatin1String("Last Visited Frame")) {
        const Movie::TimeValue& visited = c.mCurrentMovie()->mLastFrameVisited();
        // A scale of zero cannot describe a time, so the movie goes to its beginning instead.
        if (visited.scale > 0)
            movie->setCurrentTime({visited.value, static_cast<qint32>(visited.scale)});
        else
            movie->gotoBeginning();
    } else if (choice == QLatin1String("First Bookmark")) {
        const QList<BookmarkPtr>& bookmarks = c.mCurrentMovie()->bookmarkStore();
        if (bookmarks.isEmpty())
            return;
        // Stays 0 when all the bookmarks are muted, which the lower bound below turns into frame
        // 1. Otherwise the first unmuted bookmark in stored order wins: one at frame 250 in a
        // 200-frame movie leads to the last frame.
        qint64 frame = 0;
        for (const BookmarkPtr& bookmark : bookmarks) {
            if (!bookmark->mute()) {
                frame = bookmark->firstFrame();
                break;
            }
        }
        if (frame <= c.mCurrentMovie()->mMovieDurationFrames())
            movie->setCurrentFrame(std::max<qint64>(frame, 1));
        else
            transport.jumpToLastFrame(Sender::none());
    }
}

bool ViewerLoader::openItemMovie(Movie& movie)
{
    // loadMovieWindow may have opened the movie already; returning here avoids a second load and a
    // repeated sound alert.
    if (movie.mQTMovie())
        return true;
    if (!movie.loadQTMovie())
        return false;
    AudioTracks::reportUserAudioProblem(m_interaction, movie);
    return true;
}

bool ViewerLoader::loadCurrentMovie()
{
    ViewerState& c = m_state;
    // The current item is set even if opening then fails, so the alert below can name its path.
    c.setMCurrentMovie(c.movieAC().firstSelectedObject());
    const MoviePtr& current = c.mCurrentMovie();
    if (current && openItemMovie(*current)) {
        // One step short of the duration value, which places the slider's end at the start of the
        // last frame: 2500 with a step of 25 gives 2475.
        c.setDurationDouble(static_cast<double>(static_cast<int32_t>(current->mMovieAdjustedDurationTimeValue()
                                                                      - current->mMovieTimeValuePerStep())));
        // Queued, since handling the end may release the movie that emitted it;
        // an end that arrives after the item was left is ignored.
        MediaMovie* opened = current->mQTMovie().get();
        connect(opened, &MediaMovie::didEnd, this, [this, opened] {
            if (m_state.movie() == opened)
                emit currentMovieDidEnd();
        }, Qt::QueuedConnection);
        return true;
    }
    if (m_parts.display.isVisible())
        m_parts.display.bringToFront();
    // A null item also reaches this point; it takes the second alert with an empty path.
    if (current && current->isUnreadable())
        reportUnreadable(*current);
    else
        m_interaction.runAlert({"File Not Found", "This file may have been renamed or deleted.", {"Okay"},
                                Interaction::Style::Warning, true, current ? current->filepathString() : QString()});
    m_parts.playbackRange.alertDidEnd(QStringLiteral("File Missing Alert"));
    return false;
}

// Returns the index of the next playable item, or -1 when there is none; it does not wrap round.
// With nothing selected (-1) the search starts at index 0, and an empty list returns at once
// because its last index is also -1.
qint64 ViewerLoader::findNextMovie() const
{
    const QList<MoviePtr>& items = m_state.movieAC().arrangedObjects();
    const qint64 i = m_state.movieAC().selectionIndex();
    const qint64 last = items.size() - 1;
    if (i >= last)
        return -1;
    for (qint64 j = i + 1; j <= last; ++j)
        if (isPlayable(*items.at(j)))
            return j;
    return -1;
}

qint64 ViewerLoader::findPreviousMovie() const
{
    const QList<MoviePtr>& items = m_state.movieAC().arrangedObjects();
    const qint64 i = m_state.movieAC().selectionIndex();
    if (i <= 0)
        return -1;
    // The start is clamped to the list's size, so a selection index beyond the end begins the
    // search at the last item.
    for (qint64 j = std::min<qint64>(i, items.size()) - 1; j >= 0; --j)
        if (isPlayable(*items.at(j)))
            return j;
    return -1;
}

void ViewerLoader::displayNextMovie(const Sender&)
{
    const qint64 next = findNextMovie();
    if (next < 0)
        return;
    m_parts.drawingOverlay.clearViewOfStrokes();
    // Stops the outgoing movie before the selection changes, as that change triggers the load
    // which records its time and releases it.
    if (MediaMovie* movie = m_state.movie())
        movie->setRate(0);
    m_state.movieAC().setSelectionIndex(static_cast<int>(next));
}

void ViewerLoader::displayPreviousMovie(const Sender&)
{
    const qint64 previous = findPreviousMovie();
    if (previous < 0)
        return;
    m_parts.drawingOverlay.clearViewOfStrokes();
    if (MediaMovie* movie = m_state.movie())
        movie->setRate(0);
    m_state.movieAC().setSelectionIndex(static_cast<int>(previous));
}

void ViewerLoader::selectPlaylist(int selector, int index)
{
    if (selector != 1 && selector != 2)
        return;
    const QList<PlaylistPtr>& playlists = m_session.playlistArrayController().arrangedObjects();
    // Rows of the arranged list that are not of the plain playlist kind are refused before
    // anything is changed.
    if (index < 0 || index >= playlists.size() || playlists.at(index)->playlistType() != Playlist::kindPlaylist)
        return;
    setViewerItems({});
    m_state.setListenForTableViewSelectionDidChange(false);
    // Must come before the viewer list is refilled, because the items are taken from the main
    // window's list for the playlist selected here.
    m_session.playlistArrayController().setSelectionIndex(index);
    setViewerItems(m_session.movieArrayController().arrangedObjects());
    if (playlists.at(index)->count() > 0) {
        m_state.movieAC().setSelectionIndex(0);
        // Called directly because listening is off, so selecting index 0 does not load the item by
        // itself.
        displayCurrentMovie(Sender::none());
        m_parts.display.setPlaylistSelectorIndex(index);
    }
    m_state.setListenForTableViewSelectionDidChange(true);
}

void ViewerLoader::selectDrawerItem(const Sender&)
{
    m_state.movieAC().setSelectionIndex(m_session.movieArrayController().selectionIndex());
}

void ViewerLoader::tableViewSelectionDidChange()
{
    if (!m_state.listenForTableViewSelectionDidChange() || m_state.movieAC().selectionIndex() < 0)
        return;
    // An item that is current but has no open movie does not count as shown, so it is loaded
    // again.
    const MoviePtr& current = m_state.mCurrentMovie();
    if (current && current == m_state.movieAC().firstSelectedObject() && m_state.movie())
        return;
    displayCurrentMovie(Sender::none());
}

// Applied for each item shown, since looping and volume are set on the movie object, which changes
// with the item. "Loop Playlist" does not make the single movie loop.
void ViewerLoader::setQTAttributes(const Sender&)
{
    if (MediaMovie* movie = m_state.movie()) {
        movie->setLoops(Settings::repeatType.value() == QLatin1String("Loop Movie"));
        movie->setVolume(m_parts.transport.volume());
    }
}

void ViewerLoader::moveRows(const QList<int>& rows, int targetRow)
{
    ViewerState& c = m_state;
    ArrayController<Movie>& main = m_session.movieArrayController();
    QList<MoviePtr>& viewerItems = c.movieACContent();
    QList<MoviePtr>* mainItems = main.contentList();
    // Without this, rearranging at the end would sort the viewer's list again and undo the manual
    // order.
    c.movieAC().setSortDescriptors({});

    QList<int> sorted = rows;
    // Working from the highest row down keeps the dragged rows in their relative order and leaves
    // the lower indices still to be handled valid.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    int target = targetRow;
    int shift = 0;
    // A row above the target leaves a gap when removed, so the target moves up one; a row at or
    // below it is pushed down by each earlier insertion, which shift counts. In A B C D E,
    // dropping rows 3 and 4 at 1 moves E first (A E B C D), then takes D from 3 + 1 = 4, giving A
    // D E B C.
    for (int row : sorted) {
        int source = row;
        if (row < target)
            --target;
        else
            source = row + shift++;
        if (source < 0 || source >= viewerItems.size())
            continue;
        const MoviePtr moved = viewerItems.takeAt(source);
        viewerItems.insert(std::clamp(target, 0, static_cast<int>(viewerItems.size())), moved);
        // The main list is changed only if it holds the item, so a move never adds one to it.
        if (mainItems && mainItems->removeOne(moved))
            mainItems->insert(std::clamp(target, 0, static_cast<int>(mainItems->size())), moved);
    }
    // The new order is written into the items themselves, numbered from 1, before both lists are
    // arranged again.
    qint64 order = 1;
    for (const MoviePtr& movie : viewerItems)
        movie->setSortOrder(order++);
    c.movieAC().rearrangeObjects();
    main.rearrangeObjects();
    m_interaction.bringToFront();
}
