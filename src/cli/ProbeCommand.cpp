#include "CliCommand.h"

#include "model/Movie.h"
#include "platform/files/LocationReference.h"
#include "platform/files/RegularFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

// The properties the movie side computes for an item, keyed by the item's field names.
namespace {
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
    Movie movie;
    movie.setFilepathBookmarkData(LocationReference::make(path));
    movie.setFilepathString(path);
    movie.setFilenameString(QFileInfo(path).fileName());
    movie.setFilepathURL(QUrl::fromLocalFile(path));
    if (!movie.loadQTMovie() || movie.mMovieDurationFrames() == 0) {
        err << "trtool probe: cannot open " << path << ": not a movie, still or PDF the engine can read\n";
        return 1;
    }
    const QJsonObject json {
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
    QTextStream(stdout) << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return 0;
}

const CliCommand::Registration probeCommand(
    {"probe", "probe FILE", probe, "print the media properties of a movie, still or PDF as JSON"});
}
