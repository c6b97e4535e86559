#include "CliCommand.h"

#include "platform/media/AssetReader.h"

#include <QTextStream>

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
        err << "trtool timecode: " << args.first() << ": " << error << "\n";
        return 1;
    }
    if (samples->isEmpty()) {
        out << "no timecode track\n";
        return 0;
    }
    for (const TimecodeSample& sample : *samples) {
        out << (sample.subtype == TimecodeSample::tmcd ? "tmcd" : "tc64") << " frame " << sample.frameNumber
            << " quanta " << sample.frameQuanta << " flags " << sample.flags;
        if (sample.flags & TimecodeSample::DropFrame)
            out << " drop-frame";
        out << "\n";
    }
    return 0;
}

const CliCommand::Registration registration({"timecode", "timecode FILE", timecode});
}
