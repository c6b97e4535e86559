#include "ViewerWindowBehaviour.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "app/SessionLifecycle.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/BookmarkPanel.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/NotesPanel.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/TRPanel.h"
#include "viewer/TRPlayerView.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/TimecodePanel.h"
#include "viewer/ViewerBookmarks.h"

#include <QLayout>
#include <QScreen>
#include <QPropertyAnimation>

namespace {
constexpr int fittedControlsHeight = 57;
constexpr int smallestFittedPicture = 200;

void toggle(QWidget* panel, const Setting<qint64>& restoreKey)
{
    const bool show = !panel->isVisible();
    panel->setVisible(show);
    if (show)
        panel->raise();
    restoreKey.set(show ? 1 : 0);
}
}

ViewerWindowBehaviour::ViewerWindowBehaviour(MoviePlayerController& controller) : m_controller(controller) {}

QSize ViewerWindowBehaviour::windowWillResize(QSize proposed) const
{
    const MoviePtr& current = m_controller.mCurrentMovie();
    if (!Settings::constrainViewerToMovieProportions.value() || !current || !current->mMovieHasBeenVisited()
        || current->mMovieAspectRatio() <= 0)
        return proposed;
    const auto height = static_cast<float>(proposed.width()) / current->mMovieAspectRatio();
    return {proposed.width(), static_cast<int>(height) + MoviePlayerWindow::controlsHeight};
}

void ViewerWindowBehaviour::windowDidResize()
{
    MoviePlayerWindow* window = m_controller.window();
    if (!window)
        return;
    window->timecodeWindow()->fitFont();
    if (m_inFullScreen || window->isFullScreen() || window->playlistDrawer()->isVisible())
        return;
    const QSize wanted = windowWillResize(window->size());
    if (wanted != window->size() && !window->isMaximized())
        window->resize(wanted);
}

void ViewerWindowBehaviour::setConstrainViewerProportions(const Sender&)
{
    MoviePlayerWindow* window = m_controller.window();
    const MoviePtr& current = m_controller.mCurrentMovie();
    if (!window || !current || m_inFullScreen || window->isFullScreen()
        || !Settings::constrainViewerToMovieProportions.value())
        return;
    if (current->mMovieWidth() < smallestFittedPicture || current->mMovieHeight() < smallestFittedPicture)
        return;
    const int pictureHeight = std::max(window->pictureArea()->height(), smallestFittedPicture);
    const int drawer = window->playlistDrawer()->isVisible() ? window->playlistDrawer()->width() : 0;
    window->resize(static_cast<int>(current->mMovieAspectRatio() * static_cast<float>(pictureHeight)) + 1 + drawer,
                   pictureHeight + fittedControlsHeight);
}

void ViewerWindowBehaviour::goFullScreen(const Sender&)
{
    MoviePlayerWindow* window = m_controller.window();
    if (!window)
        return;
    if (m_inFullScreen) {
        windowWillExitFullScreen();
        window->showNormal();
        windowDidExitFullScreen();
    } else {
        windowWillEnterFullScreen();
        window->showFullScreen();
        windowDidEnterFullScreen();
    }
}

void ViewerWindowBehaviour::fullScreenChanged(bool fullScreen)
{
    if (!m_controller.window() || fullScreen == m_inFullScreen)
        return;
    if (fullScreen) {
        windowWillEnterFullScreen();
        windowDidEnterFullScreen();
    } else {
        windowWillExitFullScreen();
        windowDidExitFullScreen();
    }
}

void ViewerWindowBehaviour::windowWillEnterFullScreen()
{
    MoviePlayerWindow* window = m_controller.window();
    m_inFullScreen = true;
    m_geometryBeforeFullScreen = window->geometry();
    if (window->playlistDrawer()->isVisible())
        showPlaylistDrawer(Sender::none());
    if (window->notesWindow()->isVisible())
        showNotesWindow(Sender::none());
    if (window->bookmarkWindow()->isVisible())
        showBookmarkWindow(Sender::none());
    m_viewerWasConstrainedBeforeFullScreen = Settings::constrainViewerToMovieProportions.value();
    Settings::constrainViewerToMovieProportions.set(false);
    window->controlsView()->hide();
    window->layout()->activate();
}

void ViewerWindowBehaviour::windowDidEnterFullScreen()
{
    m_controller.window()->hideCursorUntilMouseMoves();
}

void ViewerWindowBehaviour::windowWillExitFullScreen()
{
    MoviePlayerWindow* window = m_controller.window();
    m_inFullScreen = false;
    if (window->playlistDrawer()->isVisible()) {
        window->setMovieListVisible(false);
        Settings::restorePlaylistDrawer.set(0);
    }
    Settings::constrainViewerToMovieProportions.set(m_viewerWasConstrainedBeforeFullScreen);
    window->controlsWindow()->hide();
}

void ViewerWindowBehaviour::windowDidExitFullScreen()
{
    MoviePlayerWindow* window = m_controller.window();
    window->controlsView()->show();
    window->layout()->activate();
    window->playerView()->unsetCursor();
    if (m_geometryBeforeFullScreen.isValid())
        window->setGeometry(m_geometryBeforeFullScreen);
    setConstrainViewerProportions(Sender::none());
    window->rangeIndicator()->makeDisplay();
}

void ViewerWindowBehaviour::showControlsView(const Sender&)
{
    MoviePlayerWindow* window = m_controller.window();
    if (!window || !window->controlsView()->isHidden())
        return;
    TRPanel* panel = window->controlsWindow();
    if (panel->isVisible()) {
        panel->hide();
        window->hideCursorUntilMouseMoves();
        window->focusPicture();
        return;
    }
    // At the foot of the screen, where the strip would be.
    const QRect screen = window->screen() ? window->screen()->geometry() : window->geometry();
    panel->move(screen.center().x() - panel->width() / 2, screen.bottom() - panel->height() - 40);
    panel->setWindowOpacity(0.0);
    panel->show();
    panel->raise();
    auto* fade = new QPropertyAnimation(panel, "windowOpacity", panel);
    fade->setDuration(250);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ViewerWindowBehaviour::windowShouldClose()
{
    MoviePlayerController& c = m_controller;
    if (const MoviePtr& current = c.mCurrentMovie()) {
        if (MediaMovie* movie = c.movie()) {
            const MediaTime now = movie->currentTime();
            current->setMLastFrameVisited({now.value, now.scale, 0});
        }
        ViewerBookmarks::stopAllLoops(*current);
    }
    return true;
}

void ViewerWindowBehaviour::close()
{
    MoviePlayerController& c = m_controller;
    // Closing in full screen must not leave the proportions setting forced off.
    if (m_inFullScreen) {
        m_inFullScreen = false;
        Settings::constrainViewerToMovieProportions.set(m_viewerWasConstrainedBeforeFullScreen);
    }
    c.onScreenInfo().updateMovieIcons();
    c.pc().sessionLifecycle().saveTempSession();
    c.setMovieIsPlayingForwards(false);
    c.setMovieIsPlayingBackwards(false);
    c.setLoopMovie(false);
    if (const MoviePtr& current = c.mCurrentMovie()) {
        if (MediaMovie* movie = c.movie())
            movie->setRate(0);
        current->setMQTMovie(nullptr);
    }
    c.setMCurrentMovie(nullptr);
    Settings::rateMultiplier.set(1.0);
    if (MoviePlayerWindow* window = c.window()) {
        window->hidePanels();
        window->hide();
    }
    if (MainWindow* main = c.pc().window()) {
        main->show();
        main->raise();
    }
    c.timer().stop();
    c.releaseWindow();
}

void ViewerWindowBehaviour::closeViewer()
{
    if (!m_controller.window())
        return;
    if (windowShouldClose())
        close();
}

void ViewerWindowBehaviour::showBookmarkWindow(const Sender&)
{
    if (MoviePlayerWindow* window = m_controller.window()) {
        toggle(window->bookmarkWindow(), Settings::restoreBookmarkWindow);
        m_controller.onScreenInfo().updateMovieIcons();
    }
}

void ViewerWindowBehaviour::showNotesWindow(const Sender&)
{
    if (MoviePlayerWindow* window = m_controller.window()) {
        toggle(window->notesWindow(), Settings::restoreNotesWindow);
        m_controller.onScreenInfo().updateMovieIcons();
    }
}

void ViewerWindowBehaviour::showPlaylistDrawer(const Sender&)
{
    if (MoviePlayerWindow* window = m_controller.window()) {
        toggle(window->playlistDrawer(), Settings::restorePlaylistDrawer);
        if (window->playlistDrawer()->isVisible())
            window->scrollPlaylistTablesToSelection();
    }
}

void ViewerWindowBehaviour::restorePanels()
{
    if (Settings::restoreNotesWindow.value() == 1)
        showNotesWindow(Sender::none());
    if (Settings::restorePlaylistDrawer.value() == 1)
        showPlaylistDrawer(Sender::none());
    if (Settings::restoreBookmarkWindow.value() == 1)
        showBookmarkWindow(Sender::none());
}

void ViewerWindowBehaviour::closePanel(const QString& title)
{
    if (title == QLatin1String("Bookmarks"))
        showBookmarkWindow(Sender::none());
    else if (title == QLatin1String("Notes"))
        showNotesWindow(Sender::none());
    else if (title == QLatin1String("Playback Controls"))
        showControlsView(Sender::none());
    else if (MoviePlayerWindow* window = m_controller.window(); window && title == QLatin1String("Timecode"))
        window->timecodeWindow()->hide();
    m_controller.onScreenInfo().updateMovieIcons();
}
