// Adds a folder of N movies (default 500) to a playlist the way a drop on the
// item table does, and prints the longest time the main thread was busy
// between two turns of the event loop while the items were made and listed.
// Given a real movie to copy, it also waits for every thumbnail and prints how
// long they took: bench/compare sets that against one ffmpeg per file.
// "add_media_bench sequences S F" adds a folder of S numbered-still sequences of
// F empty frames each instead, which must list as S items.
#include "app/PlaylistController.h"
#include "library/DragAndDrop.h"
#include "platform/files/ApplicationSupport.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/ui/widgets/QtInteraction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool sequences = argc > 3 && QString(argv[1]) == QLatin1String("sequences");
    const int count = sequences ? QString(argv[2]).toInt() : argc > 1 ? QString(argv[1]).toInt() : 500;
    const int framesEach = sequences ? QString(argv[3]).toInt() : 0;
    const QString source = !sequences && argc > 2 ? QString(argv[2]) : QString();

    QTemporaryDir dir;
    DefaultsStore::useFile(dir.filePath("settings.conf"));
    ApplicationSupport::useFolder(dir.filePath("support"));
    const QString folder = dir.filePath("Reel");
    QDir().mkpath(folder);
    for (int i = 0; sequences && i < count; ++i) {
        for (int frame = 1001; frame < 1001 + framesEach; ++frame) {
            QFile empty(QString("%1/shot_%2_comp.%3.exr").arg(folder).arg(i, 3, 10, QChar('0')).arg(frame));
            empty.open(QIODevice::WriteOnly);
        }
    }
    // The frames were rendered before anyone adds them: the folder has settled.
    if (sequences)
        QThread::sleep(3);
    for (int i = 0; !sequences && i < count; ++i) {
        const QString file = QString("%1/shot_%2.mov").arg(folder).arg(i, 4, 10, QChar('0'));
        if (source.isEmpty() || !QFile::copy(source, file)) {
            QFile empty(file);
            empty.open(QIODevice::WriteOnly);
        }
    }

    QtInteraction interaction;
    PlaylistController controller(interaction);
    controller.awakeFromNib();

    QElapsedTimer turn;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, turn.restart());
    });

    QElapsedTimer total;
    QTimer::singleShot(0, [&] {
        turn.start();
        probe.start();
        total.start();
        DragAndDrop::Payload payload;
        payload.filePaths = {folder};
        controller.dragAndDrop().tableAcceptDrop(DragAndDrop::Target::ItemTable, payload, 0, false, Qt::NoModifier);
        std::printf("listed %lld items in %lld ms\n", static_cast<long long>(controller.session().movieArrayController()
                                                                                   .arrangedObjects().size()),
                    static_cast<long long>(total.elapsed()));
        auto* finished = new QTimer(&app);
        finished->setInterval(5);
        QObject::connect(finished, &QTimer::timeout, [&, finished] {
            const auto& items = controller.session().movieArrayController().arrangedObjects();
            const bool waitForThumbnails = !source.isEmpty();
            const bool done = !waitForThumbnails || std::all_of(items.begin(), items.end(), [](const MoviePtr& m) {
                return !m->thumbnail().isNull() || !m->creatingThumbnailText().isEmpty();
            });
            if (!done && total.elapsed() < 600000)
                return;
            finished->stop();
            if (waitForThumbnails)
                std::printf("all thumbnails in %lld ms\n", static_cast<long long>(total.elapsed()));
            std::printf("longest main-thread block: %lld ms\n", static_cast<long long>(longest));
            app.quit();
        });
        QTimer::singleShot(source.isEmpty() ? 2000 : 0, finished, qOverload<>(&QTimer::start));
    });
    return app.exec();
}
