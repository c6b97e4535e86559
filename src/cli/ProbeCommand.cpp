#include "CliCommand.h"

#include "platform/media/AssetReader.h"

#include <QTextStream>

namespace {
int probe(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: trtool probe FILE\n";
        return 2;
    }
    QString error;
    const std::optional<AssetProperties> properties = AssetReader::properties(args.first(), &error);
    if (!properties) {
        err << "trtool probe: " << args.first() << ": " << error << "\n";
        return 1;
    }
    out << "video: " << (properties->hasVideo ? "yes" : "no") << "\n";
    if (properties->hasVideo) {
        out << "video codec: " << properties->videoCodec << "\n";
        out << "nominal frame rate: " << QString::number(properties->nominalFrameRate, 'f', 3) << "\n";
        out << "natural size: " << properties->naturalSize.width() << " x " << properties->naturalSize.height()
            << "\n";
        out << "frames: " << properties->frameCount << "\n";
    }
    out << "duration: " << properties->duration.value << "/" << properties->duration.scale << " ("
        << QString::number(properties->duration.seconds(), 'f', 6) << " s)\n";
    out << "timecode track: " << (properties->hasTimecodeTrack ? "yes" : "no") << "\n";
    out << "audio: " << (properties->hasAudio ? "yes" : "no") << "\n";
    if (properties->hasAudio)
        out << "audio codec: " << properties->audioCodec << ", " << properties->audioChannelCount << " channels, "
            << properties->audioSampleRate << " Hz\n";
    return 0;
}

const CliCommand::Registration registration({"probe", "probe FILE", probe});
}
