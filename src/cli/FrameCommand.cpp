#include "CliCommand.h"

#include "platform/media/FrameGrabber.h"

#include <QTextStream>

namespace {
int frame(const QStringList& args)
{
    QTextStream err(stderr);
    bool numberOk = false;
    const qint64 number = args.size() == 4 ? args[1].toLongLong(&numberOk) : 0;
    if (args.size() != 4 || args[2] != "-o" || !numberOk) {
        err << "usage: trtool frame FILE N -o OUT.png\n";
        return 2;
    }
    QString error;
    auto grabber = FrameGrabber::open(args[0], &error, 0);
    if (!grabber) {
        err << "trtool frame: " << args[0] << ": " << error << "\n";
        return 1;
    }
    const qint64 count = grabber->index().frameCount();
    if (number < 1 || number > count) {
        err << "trtool frame: frame " << number << " is outside 1.." << count << "\n";
        return 1;
    }
    const VideoFramePtr picture = grabber->frame(number);
    if (!picture || !picture->toImage().save(args[3])) {
        err << "trtool frame: cannot write frame " << number << " to " << args[3] << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration registration({"frame", "frame FILE N -o OUT.png", frame});
}
