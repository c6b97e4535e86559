#include "CliCommand.h"

#include "platform/media/MediaMovie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <atomic>

// Plays a movie headless through the real presentation clock and counts what
// was presented and what was dropped, and how long play took to start (the
// engine decodes the first frames before its clock starts).
namespace {
class CountingSink : public FrameSink {
public:
    void presentFrame(const VideoFramePtr&) override
    {
        if (++presented == 2)
            firstPlayed.store(clock.nsecsElapsed());
    }
    std::atomic<qint64> presented {0};
    std::atomic<qint64> firstPlayed {-1};
    QElapsedTimer clock;
};

int play(const QStringList& args)
{
    QTextStream err(stderr);
    const int rateAt = static_cast<int>(args.indexOf("--rate"));
    const int secondsAt = static_cast<int>(args.indexOf("--seconds"));
    bool rateOk = true;
    bool secondsOk = true;
    const double rate = rateAt >= 0 ? args.value(rateAt + 1).toDouble(&rateOk) : 1.0;
    const double seconds = secondsAt >= 0 ? args.value(secondsAt + 1).toDouble(&secondsOk) : 10.0;
    if (args.isEmpty() || args.first().startsWith("--") || !rateOk || !secondsOk || seconds <= 0) {
        err << "usage: trtool play FILE --rate R --seconds S\n";
        return 2;
    }
    auto sink = std::make_shared<CountingSink>();
    QString error;
    std::unique_ptr<MediaMovie> movie = MediaMovie::open(args.first(), {sink, nullptr}, &error);
    if (!movie) {
        err << "trtool play: cannot open " << args.first() << ": " << error << "\n";
        return 1;
    }
    if (rate < 0)
        movie->setCurrentFrame(movie->frameCount());
    movie->setLoops(true);
    movie->waitUntilIdle();
    sink->presented = 1;
    sink->clock.start();
    movie->setRate(rate);
    QTimer::singleShot(static_cast<int>(seconds * 1000), QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    movie->setRate(0);
    const qint64 started = sink->firstPlayed.load();
    const double waited = started < 0 ? seconds : double(started) / 1e9;
    QTextStream(stdout) << "presented " << sink->presented.load() << " dropped " << movie->droppedFrameCount()
                        << " waited " << QString::number(waited, 'f', 3) << "\n";
    return 0;
}

const CliCommand::Registration playCommand({"play", "play FILE --rate R --seconds S", play,
                                             "play a movie headless and print the frames presented and dropped"});
}
