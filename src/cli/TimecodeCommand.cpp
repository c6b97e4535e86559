/*
 * Prints the first timecode sample of a file as text, followed by its quanta and flags. A file
 * that cannot be opened and one that has no samples get different messages, but both end with
 * status 1.
 */
#include "CliCommand.h"

#include "model/Timecode.h"
#include "platform/media/AssetReader.h"

#include <QTextStream>

// The first timecode of a file's timecode track.
namespace {
int timecode(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: trtool timecode FILE\n";
        return 2;
    }
    QString error;
    const auto samples = AssetReader::timecodeSamples(args.first(), &error);
    if (!samples) {
        err << "trtool timecode: cannot open " << args.first() << ": " << error << "\n";
        return 1;
    }
    if (samples->isEmpty()) {
        err << "trtool timecode: " << args.first() << " has no timecode track\n";
        return 1;
    }
    const TimecodeSample& first = samples->first();
    const Timecode::SourceTimecode record =
        Timecode::fromSampleFrameNumber(first.frameNumber, first.frameQuanta, first.flags);
    // Drop-frame timecode is shown with a semicolon before the frames, as in 01:00:00;02.
    const bool dropFrame = first.flags & TimecodeSample::DropFrame;
    // The top bit of the minutes carries the sign, so it is masked off when printing: 133 is 128 +
    // 5 and appears as 05 with a leading minus.
    const bool negative = record.minutes & 128;
    out << (negative ? "-" : "")
        << QString::asprintf("%02d:%02d:%02d%c%02d", record.hours, record.minutes & 127, record.seconds,
                             dropFrame ? ';' : ':', record.frames)
        << " quanta " << first.frameQuanta << " flags " << first.flags << "\n";
    return 0;
}

const CliCommand::Registration timecodeCommand(
    {"timecode", "timecode FILE", timecode, "print the start timecode of a movie's timecode track"});
}
