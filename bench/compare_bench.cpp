// Compare playback in the open viewer: two versions in a wipe, played at rate 1.
//
//   compare_bench MOVIE_A MOVIE_B [seconds]
//
// Both movies carry their frame index burned into the picture as 16 cells of
// an 8 x 2 grid (light for a set bit; B's index counts from 1000, as
// bench/compare makes them). Opens the viewer on A in a 1280 x 720 picture
// area, compares it with B in a wipe and plays from the first frame for
// `seconds` (default 60), looping. Every 100 ms it reads the two frames on
// show and checks that each carries the index it should: A its own frame
// number, B the frame CompareSync gives for A's. Prints
// "PATH PAIRS_SHOWN DROPPED SAMPLES WRONG_A WRONG_B": the A frames shown with
// their B frame, the frames the engine dropped as late, the samples taken and
// the samples whose A or B side was not the frame it should be.
#include "ViewerBench.h"
#include "app/PlaylistController.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/CompareMode.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/Transport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using ViewerBench::wait;

namespace {

// The index in a frame's luma: bit b in cell (b % 8, b / 8) of an 8 x 2 grid.
int burnedIndexOf(const VideoFrame& frame)
{
    const QSize size = frame.size();
    if (frame.isRgb() || size.isEmpty())
        return -1;
    const uchar* luma = frame.plane(0);
    const int stride = frame.lineSize(0);
    const int bytes = frame.bitDepth() > 8 ? 2 : 1;
    int index = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const int x = (bit % 8) * size.width() / 8 + size.width() / 16;
        const int y = (bit / 8) * size.height() / 2 + size.height() / 4;
        const int value = luma[y * stride + x * bytes + (bytes - 1)];
        if (value > 128)
            index |= 1 << bit;
    }
    return index;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_bench MOVIE_A MOVIE_B [seconds]\n");
        return 2;
    }
    const int seconds = argc > 3 ? QString(argv[3]).toInt() : 60;
    ViewerBench::StartedApplication application;
    PlaylistController& controller = application.controller();
    Settings::repeatType.set(QStringLiteral("Loop Movie"));

    const MoviePtr a = Movie::initWithString(QString::fromLocal8Bit(argv[1]));
    const MoviePtr b = Movie::initWithString(QString::fromLocal8Bit(argv[2]));
    MoviePlayerController* opened = ViewerBench::openViewer(controller, {a, b});
    if (!opened) {
        std::fprintf(stderr, "compare_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    MoviePlayerController& viewer = *opened;
    MoviePlayerWindow* window = viewer.window();
    ViewerBench::sizePictureArea(*window, QSize(1280, 720));
    TRPlayerView& picture = *window->playerView();
    CompareMode& compare = viewer.compareMode();
    compare.compareWith(b);
    compare.setLayout(CompareLayout::Wipe);
    wait(1000);
    if (!compare.isComparing() || !picture.compareFrame()) {
        std::fprintf(stderr, "compare_bench: cannot compare with %s\n", argv[2]);
        return 1;
    }

    int pairs = 0;
    QObject::connect(&picture, &TRPlayerView::compareFrameWanted, &picture, [&pairs] { ++pairs; });
    MediaMovie& movie = *viewer.state().movie();
    viewer.transport().jumpToFirstFrame(Sender::none());
    movie.waitUntilIdle();
    wait(300);
    const qint64 droppedBefore = movie.droppedFrameCount();
    pairs = 0;
    int samples = 0;
    int wrongA = 0;
    int wrongB = 0;
    viewer.transport().playMovieForwards(Sender::none());
    QElapsedTimer played;
    played.start();
    while (played.elapsed() < seconds * 1000) {
        wait(100);
        const VideoFramePtr shownA = picture.frame();
        const VideoFramePtr shownB = picture.compareFrame();
        if (!shownA || !shownB)
            continue;
        ++samples;
        if (burnedIndexOf(*shownA) != shownA->frameNumber())
            ++wrongA;
        if (burnedIndexOf(*shownB) != 1000 + compare.frameOfOther(shownA->frameNumber()).frame)
            ++wrongB;
    }
    viewer.transport().pauseMovie(Sender::none());
    const char* path = TRPlayerView::openGLAvailable() ? "gl" : "software";
    std::printf("%s %d %lld %d %d %d\n", path, pairs, static_cast<long long>(movie.droppedFrameCount() - droppedBefore),
                samples, wrongA, wrongB);
    return 0;
}
