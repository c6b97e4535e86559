// A new stroke drawn over 2,000 stored ones in the open viewer, event by event.
//
//   drawing_bench MOVIE [strokes] [events]
//
// Opens the viewer on MOVIE (1080p is meant) in a 1280 x 720 picture area,
// stores the strokes on a bookmark of the current frame, chooses the brush and
// sends the picture a mouse press, moves and a release. Each event is timed
// from its delivery until the picture area has been painted (for the OpenGL
// path, until the GPU has finished). Prints "PATH P50_MS P95_MS MAX_MS REPLAY_MS",
// where REPLAY_MS is one replay of every stored stroke: what each event would
// cost without the cached layer. The platform chosen by Qt decides the path:
// OpenGL where a context can be made, else the software compositor (offscreen,
// or TELLREEL_NO_GL set).
#include "ViewerBench.h"
#include "app/PlaylistController.h"
#include "model/DrawingDictionary.h"
#include "platform/picture/StrokeLayer.h"
#include "tools/DrawingTools.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerBookmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Hand-drawn looking strokes over the whole picture: wavy polylines of 20 to
// 60 points, 3 to 30 pixels wide, one in ten an eraser.
QVariantMap storedStrokes(int count, QSize movie)
{
    QRandomGenerator random(17);
    QVariantMap drawing = DrawingDictionary::empty();
    for (int i = 0; i < count; ++i) {
        Stroke stroke;
        stroke.brush = random.bounded(10) == 0 ? Stroke::Brush::Eraser : Stroke::Brush::Pen;
        stroke.colour = QColor::fromHsv(random.bounded(360), 255, 255);
        stroke.width = float(3 + random.bounded(28));
        stroke.opacity = float(0.4 + 0.6 * random.generateDouble());
        QPointF p(random.bounded(movie.width()), random.bounded(movie.height()));
        double heading = random.generateDouble() * 2 * M_PI;
        for (int n = 20 + random.bounded(41); n > 0; --n) {
            stroke.points.append(p);
            heading += random.generateDouble() - 0.5;
            p += QPointF(std::cos(heading), std::sin(heading)) * 12.0;
        }
        DrawingDictionary::append(drawing, DrawingDictionary::ofStroke(stroke));
    }
    return drawing;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(std::ceil(p * double(values.size()))) - 1);
    return values[at];
}

void finishGpu(TRPlayerView& view)
{
    if (auto* surface = view.findChild<QOpenGLWidget*>()) {
        surface->makeCurrent();
        surface->context()->functions()->glFinish();
        surface->doneCurrent();
    }
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: drawing_bench MOVIE [strokes] [events]\n");
        return 2;
    }
    const QString moviePath = QString::fromLocal8Bit(argv[1]);
    const int strokeCount = argc > 2 ? QString(argv[2]).toInt() : 2000;
    const int eventCount = argc > 3 ? QString(argv[3]).toInt() : 400;

    ViewerBench::StartedApplication application;
    PlaylistController& controller = application.controller();

    const MoviePtr movie = Movie::initWithString(moviePath);
    MoviePlayerController* opened = ViewerBench::openViewer(controller, {movie});
    if (!opened) {
        std::fprintf(stderr, "drawing_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    MoviePlayerController& viewer = *opened;
    MoviePlayerWindow* window = viewer.window();
    ViewerBench::sizePictureArea(*window, QSize(1280, 720));
    TRPlayerView& picture = *window->playerView();
    QElapsedTimer wait;
    wait.start();
    while ((!picture.frame() || picture.size() != QSize(1280, 720)) && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    const QSize movieSize = picture.placement().movieSize();
    const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(viewer.state().currentFrameNumber(), 24, 24.0f);
    bookmark->setDrawings(storedStrokes(strokeCount, movieSize));
    movie->mutableBookmarkStore() << bookmark;
    viewer.bookmarks().loadActiveBookmarks();
    viewer.drawingTools().chooseTool(DrawingTools::Tool::Brush);
    picture.repaint();
    finishGpu(picture);
    QApplication::processEvents();

    // What every event cost when each redraw replayed the whole display set.
    StrokeLayer uncached;
    uncached.setGeometry(picture.placement().layerSize(picture.devicePixelRatioF()),
                         picture.placement().movieToLayer(picture.devicePixelRatioF()));
    uncached.setStrokes(DrawingDictionary::strokes(bookmark->drawings()));
    QElapsedTimer replay;
    replay.start();
    uncached.image();
    const double replayMs = double(replay.nsecsElapsed()) / 1e6;

    std::vector<double> times;
    const auto send = [&](QEvent::Type type, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, picture.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(&picture, &event);
        QApplication::processEvents();
        finishGpu(picture);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    // A loose spiral over the middle of the picture, a few points apart like a quick hand.
    const auto along = [](int i) {
        const double t = i * 0.05;
        return QPointF(640 + std::cos(t) * (60 + i * 0.6), 360 + std::sin(t) * (40 + i * 0.4));
    };
    send(QEvent::MouseButtonPress, along(0));
    for (int i = 1; i < eventCount; ++i)
        send(QEvent::MouseMove, along(i));
    send(QEvent::MouseButtonRelease, along(eventCount));
    if (bookmark->drawings().value("strokesArray").toList().size() != strokeCount + 1) {
        std::fprintf(stderr, "drawing_bench: the stroke was not stored\n");
        return 1;
    }

    const char* path = TRPlayerView::openGLAvailable() ? "gl" : "software";
    std::printf("%s %.3f %.3f %.3f %.1f\n", path, percentile(times, 0.5), percentile(times, 0.95),
                *std::max_element(times.begin(), times.end()), replayMs);
    return 0;
}
