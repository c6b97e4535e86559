/*
 * Two subcommands share one runner: the arguments become SoundOptions, editedSound opens the movie
 * and changes its sound in memory, and a flag chooses whether the WAVE writer or the remux writer
 * receives the result. A usage error ends with status 2, a file that cannot be opened or written
 * with 1. The usage texts stand above the registrations because objects in one source file are
 * initialised in the order of their definition, and the registrations read them.
 */
#include "cli/CliCommand.h"

#include "platform/media/MediaMovie.h"
#include "platform/media/MovieRemux.h"
#include "platform/media/WavExport.h"

#include <QTextStream>

#include <optional>

// A movie's sound replaced without the viewer: the movie is opened, its own
// sound removed and the linked file's inserted as the viewer does, and the
// same writers save the sound as WAVE or the movie with its new sound.
namespace {

const QString wavUsage = QStringLiteral("wav FILE [--audio AUDIO] [--no-own-audio] -o OUT.wav");
const QString remuxUsage = QStringLiteral("remux FILE --audio AUDIO -o OUT.mov|OUT.mp4");

struct SoundOptions {
    QString movie;
    QString audio;
    bool noOwnAudio = false;
    QString output;
};

// One pass over the words, where an option takes its value by moving the index on, so a value may
// itself begin with a dash. A repeated option keeps its last value, while a second bare word is
// refused. With allowNoOwn false, --no-own-audio falls through to the unexpected argument branch.
std::optional<SoundOptions> parseSoundOptions(const QStringList& args, bool allowNoOwn, QString* error)
{
    SoundOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Tested ahead of the branches so that the at(++i) calls below stay inside the list.
        if ((arg == "--audio" || arg == "-o") && i + 1 >= args.size()) {
            *error = QString("%1 needs a value").arg(arg);
            return std::nullopt;
        }
        if (arg == "--audio")
            options.audio = args.at(++i);
        else if (arg == "-o")
            options.output = args.at(++i);
        else if (arg == "--no-own-audio" && allowNoOwn)
            options.noOwnAudio = true;
        else if (arg.startsWith('-') || !options.movie.isEmpty()) {
            *error = QString("unexpected argument \"%1\"").arg(arg);
            return std::nullopt;
        } else {
            options.movie = arg;
        }
    }
    // An option given an empty value, such as -o "", counts as missing too.
    if (options.movie.isEmpty() || options.output.isEmpty()) {
        *error = QStringLiteral("a movie and -o are needed");
        return std::nullopt;
    }
    return options;
}

// The movie's sound after the edits, or nothing with the failure printed.
std::optional<MovieSound> editedSound(const char* command, const SoundOptions& options)
{
    QTextStream err(stderr);
    QString error;
    const std::unique_ptr<MediaMovie> movie = MediaMovie::open(options.movie, {}, &error);
    // A movie that opens but holds no frame is refused as well; no error text may have been set
    // then, hence the fallback wording.
    if (!movie || movie->frameCount() == 0) {
        err << "trtool " << command << ": cannot open " << options.movie << ": "
            << (error.isEmpty() ? QStringLiteral("no frames can be read") : error) << "\n";
        return std::nullopt;
    }
    // The own tracks go before the insertion, otherwise both sounds would be in the movie. With
    // --no-own-audio alone nothing replaces them.
    if (options.noOwnAudio || !options.audio.isEmpty())
        movie->removeSoundTracks();
    if (!options.audio.isEmpty()) {
        const int inserted = movie->insertSoundTracks(options.audio, &error);
        // A negative count is a failure, whereas zero means the file was read but had no sound.
        // That only warns, and the command goes on with the tracks already removed.
        if (inserted < 0) {
            err << "trtool " << command << ": cannot open " << options.audio << ": " << error << "\n";
            return std::nullopt;
        }
        if (inserted == 0)
            err << "trtool " << command << ": " << options.audio << " has no sound; the movie is silent\n";
    }
    return movie->sound();
}

int runSoundCommand(const char* command, const QString& usage, const QStringList& args, bool isWav)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<SoundOptions> options = parseSoundOptions(args, isWav, &error);
    // remux insists on --audio here because the parser, which wav also uses, treats it as
    // optional.
    if (!options || (!isWav && options->audio.isEmpty())) {
        err << "trtool " << command << ": " << (options ? QStringLiteral("--audio is needed") : error) << "\nusage: trtool " << usage << "\n";
        return 2;
    }
    const std::optional<MovieSound> sound = editedSound(command, *options);
    if (!sound)
        return 1;
    // The remux writer gets the movie's path again besides the sound, as editedSound has already
    // let go of the MediaMovie it opened.
    const bool written = isWav ? WavExport::write(*sound, options->output, {}, &error)
                               : MovieRemux::write(options->movie, *sound, options->output, {}, &error);
    if (!written) {
        err << "trtool " << command << ": cannot write " << options->output << ": " << error << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration wavCommand(
    {"wav", wavUsage,
     [](const QStringList& args) { return runSoundCommand("wav", wavUsage, args, true); },
     "write a movie's sound, or the linked audio in its place, as 16-bit WAVE"});
const CliCommand::Registration remuxCommand(
    {"remux", remuxUsage,
     [](const QStringList& args) { return runSoundCommand("remux", remuxUsage, args, false); },
     "write the movie anew with the audio file's sound in place of its own"});
}
