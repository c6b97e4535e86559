// Playback in the open viewer, ungraded and with a grade, one after the other
// in one process (so on the same cores), read from the engine's counters.
//
//   grade_bench MOVIE [seconds]
//
// Opens the viewer on MOVIE in a 1280 x 720 picture area and plays it at rate 1
// from the first frame, looping, in four runs of `seconds` / 2 (default 20):
// ungraded, graded, ungraded, graded. The grade is a colourist's note, "two
// thirds of a stop brighter, a touch less saturated, a little lighter in the
// mids" (exposure 0.67, saturation 0.85, gamma 1.1). Prints
// "PATH SHOWN_UNGRADED DROPPED_UNGRADED SHOWN_GRADED DROPPED_GRADED": the
// pictures painted and the frames the engine dropped as late, summed over the
// two runs of each kind. The platform chosen by Qt decides the path: OpenGL
// where a context can be made, else the software compositor.
#include "ViewerBench.h"
#include "app/PlaylistController.h"
#include "platform/settings/Settings.h"
#include "tools/ColourCorrection.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"

#include <QApplication>

#include <cstdio>

using namespace ViewerBench;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grade_bench MOVIE [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? QString(argv[2]).toInt() : 20;
    ViewerBench::StartedApplication application;
    PlaylistController& controller = application.controller();
    Settings::repeatType.set(QStringLiteral("Loop Movie"));

    const MoviePtr movie = Movie::initWithString(QString::fromLocal8Bit(argv[1]));
    MoviePlayerController* opened = ViewerBench::openViewer(controller, {movie});
    if (!opened) {
        std::fprintf(stderr, "grade_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    MoviePlayerController& viewer = *opened;
    MoviePlayerWindow* window = viewer.window();
    ViewerBench::sizePictureArea(*window, QSize(1280, 720));
    TRPlayerView& picture = *window->playerView();
    wait(500);

    PaintCounter counter;
    counter.watch(picture);

    ColourCorrection& grade = viewer.colourCorrection();
    const auto setGraded = [&](bool graded) {
        movie->setGradeValues(graded ? GradeValues {0.67, 1.0, 0.85, 1.1, 0.0, 1.0, 1.0, 1.0} : GradeValues());
        grade.setGrade(Sender::none());
    };
    Run ungraded;
    Run graded;
    for (int round = 0; round < 2; ++round) {
        for (bool withGrade : {false, true}) {
            setGraded(withGrade);
            const Run run = play(viewer, counter, seconds / 2);
            Run& total = withGrade ? graded : ungraded;
            total.shown += run.shown;
            total.dropped += run.dropped;
        }
    }
    const char* path = TRPlayerView::openGLAvailable() ? "gl" : "software";
    std::printf("%s %d %lld %d %lld\n", path, ungraded.shown, static_cast<long long>(ungraded.dropped), graded.shown,
                static_cast<long long>(graded.dropped));
    return 0;
}
