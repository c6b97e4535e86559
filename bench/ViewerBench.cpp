/*
 * Starts the application on temporary storage, opens its viewer on given movies and measures timed
 * playback. A benchmark constructs StartedApplication, passes its controller to openViewer, then
 * hands the returned viewer and a watching PaintCounter to play. Events are served through wait,
 * so the picture is painted while a run is being timed. Both counters keep running between runs;
 * play reports differences, so one viewer and one counter serve several runs.
 */
#include "ViewerBench.h"

#include "app/PlaylistController.h"
#include "model/Playlist.h"
#include "platform/files/ApplicationSupport.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/DefaultsStore.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/Transport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QOpenGLWidget>

namespace ViewerBench {

StartedApplication::OwnFolders::OwnFolders(const QTemporaryDir& dir)
{
    // The header declares m_folders between m_dir and m_controller, so both redirections are in
    // place before the controller is constructed.
    DefaultsStore::useFile(dir.filePath("settings.conf"));
    ApplicationSupport::useFolder(dir.filePath("support"));
}

StartedApplication::StartedApplication(const std::function<void()>& beforeStart)
{
    // The default argument is an empty function, which would throw std::bad_function_call if
    // called.
    if (beforeStart)
        beforeStart();
    m_controller.awakeFromNib();
}

void PaintCounter::watch(TRPlayerView& picture)
{
    QWidget* painted = picture.findChild<QOpenGLWidget*>();
    (painted ? painted : &picture)->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++paints;
    // The base filter returns false, so the counted paint still reaches the widget.
    return QObject::eventFilter(watched, event);
}

void sizePictureArea(MoviePlayerWindow& window, QSize area)
{
    window.resize(area.width(), area.height() + MoviePlayerWindow::controlsHeight + window.menuBarHeight());
}

void wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

Run play(MoviePlayerController& viewer, PaintCounter& counter, int seconds)
{
    // Needs a viewer with a movie loaded, which a non-null result of openViewer ensures.
    MediaMovie& movie = *viewer.state().movie();
    viewer.transport().jumpToFirstFrame(Sender::none());
    // The jump's own decoding and painting settle before the counters are read, so they don't
    // count towards the run.
    movie.waitUntilIdle();
    wait(200);
    const qint64 droppedBefore = movie.droppedFrameCount();
    const int paintsBefore = counter.paints;
    viewer.transport().playMovieForwards(Sender::none());
    wait(seconds * 1000);
    viewer.transport().pauseMovie(Sender::none());
    return {counter.paints - paintsBefore, movie.droppedFrameCount() - droppedBefore};
}

MoviePlayerController* openViewer(PlaylistController& controller, const QList<MoviePtr>& movies)
{
    const PlaylistPtr playlist = Playlist::create();
    int order = 0;
    for (const MoviePtr& movie : movies) {
        movie->setSortOrder(++order);
        movie->fileIsFound();
        playlist->mutableMovieList() << movie;
    }
    controller.session().playlistArrayController().addObject(playlist);
    controller.session().playlistArrayController().setSelectedObjects({playlist});
    controller.session().movieArrayController().setSelectionIndex(0);
    MoviePlayerController& viewer = *controller.playerWindow();
    viewer.loadMovieWindow(Sender::none());
    if (!viewer.window() || !viewer.state().movie())
        return nullptr;
    return &viewer;
}

}
