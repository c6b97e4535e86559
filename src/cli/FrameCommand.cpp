/*
 * Decodes one frame of a media file and writes it as a PNG. Bad arguments end with status 2; a
 * failure to open, find, decode or write ends with status 1 and a message on stderr.
 */
#include "CliCommand.h"

#include "platform/media/FrameGrabber.h"

#include <QTextStream>

// One exact frame, counted from 1, at full size as PNG.
namespace {
int frame(const QStringList& args)
{
    QTextStream err(stderr);
    bool numberOk = false;
    // The size test comes first so that args[1] is not read from a shorter list.
    const qint64 number = args.size() == 3 ? args[1].toLongLong(&numberOk) : 0;
    if (args.size() != 3 || !numberOk) {
        err << "usage: trtool frame FILE N OUT.png\n";
        return 2;
    }
    QString error;
    auto grabber = FrameGrabber::open(args[0], &error, 0);
    if (!grabber) {
        err << "trtool frame: cannot open " << args[0] << ": " << error << "\n";
        return 1;
    }
    const qint64 count = grabber->index().frameCount();
    // Both ends are valid: with 100 frames, 1 and 100 pass while 0 and 101 are refused.
    if (number < 1 || number > count) {
        err << "trtool frame: frame " << number << " is outside 1.." << count << "\n";
        return 1;
    }
    const VideoFramePtr picture = grabber->frame(number);
    if (!picture) {
        err << "trtool frame: frame " << number << " of " << args[0] << " cannot be decoded\n";
        return 1;
    }
    if (!picture->toImage().save(args[2], "PNG")) {
        err << "trtool frame: cannot write " << args[2] << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration frameCommand(
    {"frame", "frame FILE N OUT.png", frame, "write frame N (counted from 1) of a movie as a PNG image"});
}
