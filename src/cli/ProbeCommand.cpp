#include "CliCommand.h"

#include "model/Movie.h"
#include "platform/files/LocationReference.h"
#include "platform/files/RegularFile.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

// The properties the movie side computes for an item, keyed by the item's field names;
// for a numbered-still sequence also its pattern, frame range and gaps.
namespace {
QJsonObject sequenceJson(const FrameSequence& sequence)
{
    QJsonArray gaps;
    for (const auto& [from, to] : sequence.gaps())
        gaps.append(QJsonArray {from, to});
    return {
        {"pattern", sequence.patternName()},
        {"firstFrame", sequence.first()},
        {"lastFrame", sequence.last()},
        {"frames", sequence.length()},
        {"missingFrames", sequence.missingCount()},
        {"gaps", gaps},
    };
}

int probe(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: trtool probe FILE\n";
        return 2;
    }
    const QString path = QFileInfo(args.first()).absoluteFilePath();
    if (const QString refusal = RegularFile::refusal(path); !refusal.isEmpty()) {
        err << "trtool probe: cannot open " << path << ": " << refusal << "\n";
        return 1;
    }
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    Movie movie;
    movie.setFilepathBookmarkData(LocationReference::make(path));
    movie.setFilepathString(path);
    movie.setFilenameString(Movie::itemNameFor(path));
    movie.setFilepathURL(QUrl::fromLocalFile(path));
    if (!movie.loadQTMovie() || movie.mMovieDurationFrames() == 0) {
        err << "trtool probe: cannot open " << path << ": not a movie, still or PDF the engine can read\n";
        return 1;
    }
    QJsonObject json {
        {"filenameString", movie.filenameString()},
        {"mMovieDurationFrames", qint64(movie.mMovieDurationFrames())},
        {"mMovieFPS", double(movie.mMovieFPS())},
        {"frameRateText", movie.frameRateText()},
        {"mMovieWidth", movie.mMovieWidth()},
        {"mMovieHeight", movie.mMovieHeight()},
        {"mMovieAspectRatio", double(movie.mMovieAspectRatio())},
        {"mMovieResolutionString", movie.mMovieResolutionString()},
        {"mMovieDurationSeconds", double(movie.mMovieDurationSeconds())},
        {"durationText", movie.durationText()},
        {"mMovieAdjustedDurationTimeValue", movie.mMovieAdjustedDurationTimeValue()},
        {"mMovieTimeValuePerStep", movie.mMovieTimeValuePerStep()},
        {"isOneFrame", movie.isOneFrame()},
        {"fileSizeText", movie.fileSizeText()},
        {"fileCreationDate", movie.fileCreationDate().toUTC().toString(Qt::ISODate)},
    };
    if (const std::optional<FrameSequence> sequence = movie.frameSequence())
        json.insert("sequence", sequenceJson(*sequence));
    QTextStream(stdout) << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return 0;
}

const CliCommand::Registration probeCommand(
    {"probe", "probe FILE", probe, "print the media properties of a movie, still, sequence or PDF as JSON"});
}
