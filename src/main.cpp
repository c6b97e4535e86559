#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/ui/QtInteraction.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    // The icon lives in a static library's resources, which the linker would drop.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tellreel");
    QApplication::setApplicationVersion("1.14.1");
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
    controller.awakeFromNib();
    controller.applicationWillFinishLaunching();

    QObject::connect(&instance, &SingleInstance::argumentsReceived, &controller, [&](const QStringList& received) {
        interaction.bringToFront();
        controller.openArguments(received);
    });
    QObject::connect(&controller, &PlaylistController::terminateRequested, &app, &QApplication::quit);
    QObject::connect(&app, &QApplication::aboutToQuit, &controller, [&controller] { controller.applicationWillTerminate(); });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, &QApplication::quit);

    controller.window()->show();
    QTimer::singleShot(0, &controller, [&controller, arguments] { controller.openArguments(arguments); });
    return app.exec();
}
