// What the benchmarks that play in the open viewer share: opening the viewer on
// one movie, counting the picture's paints, and timed runs read from the engine.
#pragma once

#include "app/PlaylistController.h"
#include "model/Movie.h"
#include "platform/ui/widgets/QtInteraction.h"

#include <QObject>
#include <QSize>
#include <QTemporaryDir>

#include <functional>

class MoviePlayerController;
class MoviePlayerWindow;
class PlaylistController;
class TRPlayerView;

namespace ViewerBench {

// The application started on settings and support folders of the run's own;
// `beforeStart` stores settings in them before the application reads its own.
class StartedApplication {
public:
    explicit StartedApplication(const std::function<void()>& beforeStart = {});
    PlaylistController& controller() { return m_controller; }

private:
    struct OwnFolders {
        explicit OwnFolders(const QTemporaryDir& dir);
    };
    QTemporaryDir m_dir;
    OwnFolders m_folders {m_dir};
    QtInteraction m_interaction;
    PlaylistController m_controller {m_interaction};
};

// Counts the paints of the widget that draws the picture.
class PaintCounter : public QObject {
public:
    int paints = 0;

    // Watches the OpenGL widget inside the picture view when there is one.
    void watch(TRPlayerView& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sizes the viewer window so that its picture area is `area`, controls and menu bar below and above it.
void sizePictureArea(MoviePlayerWindow& window, QSize area);

// Serves events for `milliseconds`.
void wait(int milliseconds);

struct Run {
    int shown = 0;
    qint64 dropped = 0;
};

// Plays from the first frame for `seconds`: the pictures painted and the frames
// the engine dropped as late meanwhile.
Run play(MoviePlayerController& viewer, PaintCounter& counter, int seconds);

// Puts `movies` in a new selected playlist and opens the viewer on the first;
// nullptr when the viewer could not open it.
MoviePlayerController* openViewer(PlaylistController& controller, const QList<MoviePtr>& movies);

}
