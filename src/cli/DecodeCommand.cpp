/*
 * Opens the movie, times a pass over its frames and prints the count and the rate; the exit status
 * tells whether the count was complete.
 */
#include "CliCommand.h"

#include "platform/media/FrameGrabber.h"

#include <QElapsedTimer>
#include <QTextStream>

// Decodes every frame in order with nothing shown: the engine's throughput.
namespace {
int decode(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: trtool decode FILE\n";
        return 2;
    }
    QString error;
    auto grabber = FrameGrabber::open(args.first(), &error, 0);
    if (!grabber) {
        err << "trtool decode: cannot open " << args.first() << ": " << error << "\n";
        return 1;
    }
    const qint64 count = grabber->index().frameCount();
    QElapsedTimer clock;
    clock.start();
    qint64 decoded = 0;
    // Frame numbers start at 1. A frame that fails is not counted, and the pass goes on.
    for (qint64 k = 1; k <= count; ++k)
        if (grabber->frame(k))
            ++decoded;
    // The floor keeps the division below from hitting zero; 240 frames in 2 s print as 120.0
    // frames per second.
    const double seconds = std::max(clock.nsecsElapsed() / 1e9, 1e-9);
    QTextStream(stdout) << decoded << " frames in " << QString::number(seconds, 'f', 3) << " s, "
                        << QString::number(decoded / seconds, 'f', 1) << " frames per second\n";
    return decoded == count ? 0 : 1;
}

const CliCommand::Registration decodeCommand(
    {"decode", "decode FILE", decode, "decode every frame of a movie and print how many per second"});
}
