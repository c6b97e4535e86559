#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "platform/Version.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/ui/widgets/QtInteraction.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

int main(int argc, char** argv)
{
    // The icon lives in a static library's resources, which the linker would drop.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    // From here on SIGTERM and SIGINT are caught; they are served at the first
    // turn of an event loop, also the loop of a start-up alert.
    TerminationSignals termination;
    QApplication::setApplicationName("Tellreel");
    QApplication::setApplicationVersion(Version::text);
    QApplication::setDesktopFileName("tellreel");
    QApplication::setWindowIcon(QIcon(":/tellreel.svg"));

    const QStringList arguments = app.arguments().mid(1);
    SingleInstance instance;
    const SingleInstance::HandOff handOff = instance.handOffToRunningInstance(arguments);
    if (handOff != SingleInstance::HandOff::NoRunningInstance)
        return handOff == SingleInstance::HandOff::Delivered ? 0 : 1;
    instance.listen();

    QtInteraction interaction;
    PlaylistController controller(interaction);
    interaction.setParentWindow(controller.window());
    // Work behind the progress panel applies its result to the records when it
    // returns: a quit or files handed over meanwhile wait for that.
    // They keep their order of arrival.
    std::deque<std::function<void()>> waiting;
    bool serving = false;
    std::function<void()> serveWaiting = [&] {
        if (serving)
            return;
        serving = true;
        while (!waiting.empty() && !interaction.isRunningBehindProgress()) {
            const std::function<void()> action = std::move(waiting.front());
            waiting.pop_front();
            action();
        }
        serving = false;
        if (!waiting.empty())
            QTimer::singleShot(10, &app, [&serveWaiting] { serveWaiting(); });
    };
    const auto whenRecordsSettled = [&](std::function<void()> action) {
        waiting.push_back(std::move(action));
        serveWaiting();
    };
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [&] {
        whenRecordsSettled([&] {
            // A quit a signal asked for waits on no dialog: what goes wrong goes to standard error.
            interaction.setInteractive(false);
            const int status = controller.quitOnSignal();
            // A dialog's own loop would go on with an answer nobody gave: leave at once, the session is written.
            if (QApplication::activeModalWidget() || !controller.hasStarted()) {
                std::fflush(stderr);
                std::_Exit(status);
            }
            QApplication::exit(status);
        });
    });
    controller.awakeFromNib();
    controller.applicationWillFinishLaunching();

    QObject::connect(&instance, &SingleInstance::argumentsReceived, &controller, [&](const QStringList& received) {
        whenRecordsSettled([&interaction, &controller, received] {
            interaction.bringToFront();
            controller.openArguments(received);
        });
    });
    QObject::connect(&controller, &PlaylistController::terminateRequested, &app, &QApplication::quit);
    QObject::connect(&app, &QApplication::aboutToQuit, &controller, [&controller] { controller.applicationWillTerminate(); });

    controller.window()->show();
    QTimer::singleShot(0, &controller, [&controller, arguments] { controller.openArguments(arguments); });
    return app.exec();
}
