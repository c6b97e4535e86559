#include "ViewerLoader.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "library/FilePathRefresher.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/PlaybackRange.h"
#include "viewer/RepeatModes.h"
#include "viewer/TimecodePanel.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <cmath>

namespace {
const QString skipFlag = QStringLiteral("907");

int tickCount(qint64 frames)
{
    return frames > 239 ? 240 : static_cast<int>(frames);
}
}

ViewerLoader::ViewerLoader(MoviePlayerController& controller) : m_controller(controller)
{
    QObject::connect(&controller.movieAC(), &ArrayControllerSignals::selectionChanged, &controller,
                     [this] { tableViewSelectionDidChange(); });
}

bool ViewerLoader::isPlayable(const Movie& movie)
{
    return movie.creatingThumbnailText() != Movie::fileNotFoundText && movie.flagString() != skipFlag;
}

void ViewerLoader::loadMovieWindow(const Sender&)
{
    PlaylistController& pc = m_controller.pc();
    const MoviePtr selected = pc.movieArrayController().firstSelectedObject();
    if (!selected)
        return;
    if (!selected->fileIsFound()) {
        pc.filePathRefresher().updateAllFilePaths(Sender::none());
        pc.interaction().runAlert({"File Not Found", "This file may have been removed.", {"Okay"}});
        return;
    }
    pc.interaction().setBusyCursor(true);
    m_controller.windowBehaviour().closeViewer();
    setViewerItems({});
    m_controller.buildWindow();
    awakeFromNib();
    if (Settings::hideMainWindowWhenPlayerLaunches.value() && pc.window())
        pc.window()->hide();
    pc.interaction().setBusyCursor(false);
    if (Settings::playMovieWhenViewerLaunches.value())
        m_controller.transport().playMovieForwards(Sender::none());
}

void ViewerLoader::setViewerItems(const QList<MoviePtr>& items)
{
    m_controller.movieACContent() = items;
    m_controller.movieAC().rearrangeObjects();
}

void ViewerLoader::awakeFromNib()
{
    MoviePlayerController& c = m_controller;
    PlaylistController& pc = c.pc();
    MoviePlayerWindow* window = c.window();
    c.setListenForTableViewSelectionDidChange(false);

    setViewerItems(pc.movieArrayController().arrangedObjects());
    c.movieAC().setSelectionIndex(pc.movieArrayController().selectionIndex());
    window->showPicture();
    displayCurrentMovie(Sender::none());

    window->hideVolumeHud();
    if (!Settings::trimHandles.value())
        window->setRangeIndicatorsVisible(false);
    c.setLoopMovie(false);
    window->setMovieListVisible(false);
    c.onScreenInfo().showHudFrameCounter(Sender::none());
    c.onScreenInfo().showHudFilename(Sender::none());
    c.onScreenInfo().showHudTimecode(Sender::none());

    // Every opening starts unmirrored at normal speed.
    Settings::mirrorX.set(false);
    Settings::mirrorY.set(false);
    Settings::rateMultiplier.set(1.0);
    c.onScreenInfo().setOverlayInfoStatic(Sender::none());

    // One tick per frame of the first item shown, for the life of the window.
    const float rate = c.mCurrentMovie() ? std::roundf(c.mCurrentMovie()->mMovieFPS()) : 0.0f;
    c.timer().start(rate > 0 ? static_cast<int>(1000.0f / rate) : 40);

    c.onScreenInfo().setVolumeIcon(Sender::none());
    window->setPlaylistSelectorIndex(pc.playlistArrayController().selectionIndex());
    if (Settings::restorePreviousWindows.value())
        c.windowBehaviour().restorePanels();
    window->timecodeWindow()->lockAspectRatio();
    window->timecodeWindow()->fitFont();
    c.playbackRange().setPlaybackRange(Sender::none());
    window->bringToFront();
}

void ViewerLoader::displayCurrentMovie(const Sender&)
{
    MoviePlayerController& c = m_controller;
    const MoviePtr left = c.mCurrentMovie();
    MediaMovie* leftMovie = c.movie();
    const MediaTime leftTime = leftMovie ? leftMovie->currentTime() : MediaTime(0, 600);
    if (left && leftMovie) {
        left->setMLastFrameVisited({leftTime.value, leftTime.scale, 0});
        if (c.loopMovie()) {
            c.setLoopMovie(false);
            c.bookmarks().stopAllLoops(*left);
        }
        left->setMQTMovie(nullptr);
    }

    c.onScreenInfo().updateMovieIcons();
    if (!loadCurrentMovie())
        return;
    c.onScreenInfo().loadTimeCodeData();
    c.onScreenInfo().setOverlayInfoStatic(Sender::none());

    chooseOpeningFrame(leftTime);

    setQTAttributes(Sender::none());
    const MoviePtr& current = c.mCurrentMovie();
    if (current->isOneFrame() && c.isPlaying()) {
        c.transport().pauseMovie(Sender::none());
        c.transport().jumpToFirstFrame(Sender::none());
    }
    c.windowBehaviour().setConstrainViewerProportions(Sender::none());
    c.setLoopMovie(false);
    c.playbackRange().setPlaybackRange(Sender::none());

    if (MoviePlayerWindow* window = c.window()) {
        window->setSliderRange(c.durationDouble(), tickCount(current->mMovieDurationFrames()));
        window->scrollPlaylistTablesToSelection();
        window->showCurrentItem();
    }

    if (MediaMovie* movie = c.movie()) {
        const double multiplier = Settings::rateMultiplier.value();
        if (c.movieIsPlayingForwards())
            movie->setRate(multiplier);
        else if (c.movieIsPlayingBackwards())
            movie->setRate(-multiplier);
    }

    c.pc().movieArrayController().setSelectionIndex(c.movieAC().selectionIndex());
    c.bookmarks().sortBookmarks();
    c.bookmarks().loadActiveBookmarks();
    c.setListenForTableViewSelectionDidChange(true);
}

void ViewerLoader::chooseOpeningFrame(const MediaTime& leftTime)
{
    MoviePlayerController& c = m_controller;
    Transport& transport = c.transport();
    MediaMovie* movie = c.movie();
    const QString choice = Settings::loadFrame.value();
    if (Settings::repeatType.value() == QLatin1String("Loop Playlist") && c.movieIsPlayingForwards()) {
        transport.jumpToFirstFrame(Sender::none());
    } else if (choice == QLatin1String("First Frame")) {
        transport.jumpToFirstFrame(Sender::none());
    } else if (choice == QLatin1String("Second Frame")) {
        transport.jumpToFirstFrame(Sender::none());
        movie->stepForward();
    } else if (choice == QLatin1String("Middle Frame")) {
        const MediaTime duration = movie->duration();
        movie->setCurrentTime({duration.value / 2, duration.scale});
    } else if (choice == QLatin1String("Current Frame")) {
        movie->setCurrentTime(leftTime);
    } else if (choice == QLatin1String("Last Visited Frame")) {
        const Movie::TimeValue& visited = c.mCurrentMovie()->mLastFrameVisited();
        if (visited.scale > 0)
            movie->setCurrentTime({visited.value, static_cast<qint32>(visited.scale)});
        else
            movie->gotoBeginning();
    } else if (choice == QLatin1String("First Bookmark")) {
        const QList<BookmarkPtr>& bookmarks = c.mCurrentMovie()->bookmarkStore();
        if (bookmarks.isEmpty())
            return;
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

bool ViewerLoader::loadCurrentMovie()
{
    MoviePlayerController& c = m_controller;
    c.setMCurrentMovie(c.movieAC().firstSelectedObject());
    const MoviePtr& current = c.mCurrentMovie();
    if (current && current->loadQTMovie()) {
        c.setDurationDouble(static_cast<double>(static_cast<int32_t>(current->mMovieAdjustedDurationTimeValue()
                                                                      - current->mMovieTimeValuePerStep())));
        // Queued, since handling the end may release the movie that emitted it;
        // an end that arrives after the item was left is ignored.
        MediaMovie* opened = current->mQTMovie().get();
        QObject::connect(opened, &MediaMovie::didEnd, &c, [&c, opened] {
            if (c.movie() == opened)
                c.repeatModes().movieDidEnd();
        }, Qt::QueuedConnection);
        return true;
    }
    if (MoviePlayerWindow* window = c.window(); window && window->isVisible())
        window->bringToFront();
    c.pc().interaction().runAlert({"File Not Found", "This file may have been renamed or deleted.", {"Okay"},
                                   Interaction::Style::Warning, true});
    c.playbackRange().alertDidEnd(QStringLiteral("File Missing Alert"));
    return false;
}

qint64 ViewerLoader::findNextMovie() const
{
    const QList<MoviePtr>& items = m_controller.movieAC().arrangedObjects();
    const qint64 i = m_controller.movieAC().selectionIndex();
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
    const QList<MoviePtr>& items = m_controller.movieAC().arrangedObjects();
    const qint64 i = m_controller.movieAC().selectionIndex();
    if (i <= 0)
        return -1;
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
    if (MediaMovie* movie = m_controller.movie())
        movie->setRate(0);
    m_controller.movieAC().setSelectionIndex(static_cast<int>(next));
}

void ViewerLoader::displayPreviousMovie(const Sender&)
{
    const qint64 previous = findPreviousMovie();
    if (previous < 0)
        return;
    if (MediaMovie* movie = m_controller.movie())
        movie->setRate(0);
    m_controller.movieAC().setSelectionIndex(static_cast<int>(previous));
}

void ViewerLoader::selectPlaylist(int selector, int index)
{
    if (selector != 1 && selector != 2)
        return;
    PlaylistController& pc = m_controller.pc();
    const QList<PlaylistPtr>& playlists = pc.playlistArrayController().arrangedObjects();
    if (index < 0 || index >= playlists.size() || playlists.at(index)->playlistType() != Playlist::kindPlaylist)
        return;
    setViewerItems({});
    m_controller.setListenForTableViewSelectionDidChange(false);
    pc.playlistArrayController().setSelectionIndex(index);
    setViewerItems(pc.movieArrayController().arrangedObjects());
    if (playlists.at(index)->count() > 0) {
        m_controller.movieAC().setSelectionIndex(0);
        displayCurrentMovie(Sender::none());
        if (MoviePlayerWindow* window = m_controller.window())
            window->setPlaylistSelectorIndex(index);
    }
    m_controller.setListenForTableViewSelectionDidChange(true);
}

void ViewerLoader::selectDrawerItem(const Sender&)
{
    m_controller.movieAC().setSelectionIndex(m_controller.pc().movieArrayController().selectionIndex());
}

void ViewerLoader::tableViewSelectionDidChange()
{
    if (m_controller.listenForTableViewSelectionDidChange() && m_controller.movieAC().selectionIndex() >= 0)
        displayCurrentMovie(Sender::none());
}

void ViewerLoader::setQTAttributes(const Sender&)
{
    const MoviePlayerController::QTAttributes attributes {
        Settings::repeatType.value() == QLatin1String("Loop Movie"), m_controller.transport().volume()};
    m_controller.setMQTAttributes(attributes);
    if (MediaMovie* movie = m_controller.movie()) {
        movie->setLoops(attributes.loops);
        movie->setVolume(attributes.volume);
    }
}

void ViewerLoader::moveRows(const QList<int>& rows, int targetRow)
{
    MoviePlayerController& c = m_controller;
    ArrayController<Movie>& main = c.pc().movieArrayController();
    QList<MoviePtr>& viewerItems = c.movieACContent();
    QList<MoviePtr>* mainItems = main.contentList();
    c.movieAC().setSortDescriptors({});

    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    int target = targetRow;
    int shift = 0;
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
        if (mainItems && mainItems->removeOne(moved))
            mainItems->insert(std::clamp(target, 0, static_cast<int>(mainItems->size())), moved);
    }
    qint64 order = 1;
    for (const MoviePtr& movie : viewerItems)
        movie->setSortOrder(order++);
    c.movieAC().rearrangeObjects();
    main.rearrangeObjects();
    c.pc().interaction().bringToFront();
}
