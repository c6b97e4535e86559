// Playback in the open viewer with the grade, without and with colour
// management, one after the other in one process (so on the same cores),
// read from the engine's counters.
//
//   colour_bench MOVIE [seconds]
//
// Writes a colour configuration of its own (a log input space, a display
// whose view goes through a 33-point 3D table), opens the viewer on MOVIE in a
// 1280 x 720 picture area with a grade (exposure 0.67, saturation 0.85, gamma
// 1.1) and plays it at rate 1 from the first frame, looping, in four runs of
// `seconds` / 2 (default 20): unmanaged, managed, unmanaged, managed. Prints
// "PATH SHOWN_UNMANAGED DROPPED_UNMANAGED SHOWN_MANAGED DROPPED_MANAGED
// BUILDS": the pictures painted and the frames the engine dropped as late,
// summed over the two runs of each kind, and how many chains were built
// (once per switch on, never per frame).
#include "ViewerBench.h"
#include "app/PlaylistController.h"
#include "platform/settings/Settings.h"
#include "tools/ColourCorrection.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace ViewerBench;

namespace {
const char* benchConfiguration = R"(ocio_profile_version: 2
search_path: .
roles:
  default: linear
  reference: linear
  scene_linear: linear
displays:
  Monitor:
    - !<View> {name: Film, colorspace: film}
active_displays: []
active_views: []
colorspaces:
  - !<ColorSpace>
    name: linear
    isdata: false
  - !<ColorSpace>
    name: log
    isdata: false
    from_scene_reference: !<LogAffineTransform> {base: 2, log_side_slope: 0.1, log_side_offset: 0.5}
  - !<ColorSpace>
    name: film
    isdata: false
    from_scene_reference: !<GroupTransform>
      children:
        - !<LogAffineTransform> {base: 2, log_side_slope: 0.1, log_side_offset: 0.5}
        - !<FileTransform> {src: film.cube, interpolation: linear}
)";

// A print-film-like table: a soft S-curve with a little cross-talk.
QByteArray filmTable()
{
    const int size = 33;
    QByteArray text = "LUT_3D_SIZE 33\n";
    const auto curve = [](double v) { return 0.5 + 0.5 * std::tanh(2.2 * (v - 0.5)) / std::tanh(1.1); };
    for (int b = 0; b < size; ++b)
        for (int g = 0; g < size; ++g)
            for (int r = 0; r < size; ++r) {
                const double rv = double(r) / (size - 1), gv = double(g) / (size - 1), bv = double(b) / (size - 1);
                text += QByteArray::number(curve(0.9 * rv + 0.1 * gv), 'f', 6) + ' '
                    + QByteArray::number(curve(gv), 'f', 6) + ' '
                    + QByteArray::number(curve(0.95 * bv + 0.05 * rv), 'f', 6) + '\n';
            }
    return text;
}

bool writeBenchFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: colour_bench MOVIE [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? QString(argv[2]).toInt() : 20;
    QTemporaryDir dir;
    if (!writeBenchFile(dir.filePath("config.ocio"), benchConfiguration)
        || !writeBenchFile(dir.filePath("film.cube"), filmTable())) {
        std::fprintf(stderr, "colour_bench: cannot write the configuration in %s\n", qPrintable(dir.path()));
        return 1;
    }
    ViewerBench::StartedApplication application(
        [&dir] { Settings::colourConfiguration.set(dir.filePath("config.ocio")); });
    PlaylistController& controller = application.controller();
    Settings::repeatType.set(QStringLiteral("Loop Movie"));

    const MoviePtr movie = Movie::initWithString(QString::fromLocal8Bit(argv[1]));
    movie->setColourSpace(QStringLiteral("log"));
    movie->setGradeValues(GradeValues {0.67, 1.0, 0.85, 1.1, 0.0, 1.0, 1.0, 1.0});
    MoviePlayerController* opened = ViewerBench::openViewer(controller, {movie});
    if (!opened) {
        std::fprintf(stderr, "colour_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    MoviePlayerController& viewer = *opened;
    MoviePlayerWindow* window = viewer.window();
    ColourManagement& management = viewer.colourManagement();
    if (!management.configuration()) {
        std::fprintf(stderr, "colour_bench: the configuration was not read\n");
        return 1;
    }
    ViewerBench::sizePictureArea(*window, QSize(1280, 720));
    TRPlayerView& picture = *window->playerView();
    viewer.colourCorrection().setGrade(Sender::none());
    wait(500);

    PaintCounter counter;
    counter.watch(picture);

    // Each switch on builds the chain anew (a change of configuration state).
    int builds = 0;
    std::shared_ptr<const ColourTransform> shown;
    Run unmanaged;
    Run managed;
    for (int round = 0; round < 2; ++round) {
        for (bool on : {false, true}) {
            management.setOn(on);
            if (picture.scene().colour && picture.scene().colour != shown) {
                shown = picture.scene().colour;
                ++builds;
            }
            const Run run = play(viewer, counter, seconds / 2);
            if (picture.scene().colour != shown && on) {
                std::fprintf(stderr, "colour_bench: the chain changed while playing\n");
                return 1;
            }
            Run& total = on ? managed : unmanaged;
            total.shown += run.shown;
            total.dropped += run.dropped;
        }
    }
    if (!shown) {
        std::fprintf(stderr, "colour_bench: colour management never reached the picture: %s\n",
                     qPrintable(management.lastError()));
        return 1;
    }
    const char* path = TRPlayerView::openGLAvailable() ? "gl" : "software";
    std::printf("%s %d %lld %d %lld %d\n", path, unmanaged.shown, static_cast<long long>(unmanaged.dropped),
                managed.shown, static_cast<long long>(managed.dropped), builds);
    return 0;
}
