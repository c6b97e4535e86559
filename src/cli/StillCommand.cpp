#include "cli/CliColour.h"
#include "cli/CliCommand.h"

#include "export/StillFrame.h"
#include "platform/media/FrameGrabber.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"
#include "session/SessionFile.h"

#include <QImageWriter>
#include <QTextStream>

#include <algorithm>

// One frame of a session's item as the viewer composes it: the picture with
// its grade, the strokes of the bookmarks on the frame and, when the user's
// setting shows it, the mask; through the colour configuration (the setting,
// else $OCIO) when there is one.
namespace {

const char* const usage =
    "usage: trtool still SESSION.trs --playlist NAME --item K --frame N [--ungraded] [--width W]\n"
    "                    [--display NAME] [--view NAME] [--look NAME] [--input-space NAME] [--unmanaged] -o OUT.png\n";

// Wider than any picture a review shows, small enough to allocate.
constexpr qint64 largestWidth = 16384;

struct Options {
    QString session;
    QString playlist;
    qint64 item = 0;
    qint64 frame = 0;
    bool ungraded = false;
    int width = 0;
    QString output;
    // Empty: as the viewer was last set, else the configuration's defaults.
    QString display;
    QString view;
    QString look;
    QString inputSpace;
    bool unmanaged = false;
};

std::optional<qint64> positive(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<Options> parse(const QStringList& args, QString* error)
{
    Options options;
    bool named = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool namedValue = arg == "--display" || arg == "--view" || arg == "--look" || arg == "--input-space";
        const bool takesValue = arg == "--playlist" || arg == "--item" || arg == "--frame" || arg == "--width"
            || arg == "-o" || namedValue;
        if (takesValue && i + 1 >= args.size()) {
            *error = QString("%1 needs a value").arg(arg);
            return std::nullopt;
        }
        if (arg == "--ungraded") {
            options.ungraded = true;
        } else if (arg == "--unmanaged") {
            options.unmanaged = true;
        } else if (namedValue) {
            QString& value = arg == "--display" ? options.display
                : arg == "--view"               ? options.view
                : arg == "--look"               ? options.look
                                                : options.inputSpace;
            value = args.at(++i);
        } else if (arg == "--playlist") {
            options.playlist = args.at(++i);
            named = true;
        } else if (arg == "-o") {
            options.output = args.at(++i);
        } else if (takesValue) {
            const std::optional<qint64> value = positive(args.at(++i));
            if (!value || (arg == "--width" && *value > largestWidth)) {
                *error = QString("%1 takes a whole number from 1, not \"%2\"").arg(arg, args.at(i));
                return std::nullopt;
            }
            if (arg == "--item")
                options.item = *value;
            else if (arg == "--frame")
                options.frame = *value;
            else
                options.width = int(*value);
        } else if (arg.startsWith('-') || !options.session.isEmpty()) {
            *error = QString("unexpected argument \"%1\"").arg(arg);
            return std::nullopt;
        } else {
            options.session = arg;
        }
    }
    if (options.session.isEmpty() || !named || options.item == 0 || options.frame == 0 || options.output.isEmpty()) {
        *error = "a session, --playlist, --item, --frame and -o OUT.png are needed";
        return std::nullopt;
    }
    if (options.unmanaged && !(options.display + options.view + options.look + options.inputSpace).isEmpty()) {
        *error = "--unmanaged takes no --display, --view, --look or --input-space";
        return std::nullopt;
    }
    return options;
}

// The item's colour chain as asked, or none when colour management is off; a
// configuration or a name that does not work is an error.
std::optional<std::shared_ptr<const ColourTransform>> stillColour(const Options& options, const Movie& movie,
                                                                  QString* error)
{
    if (options.unmanaged)
        return nullptr;
    ColourManagement management;
    if (!loadCliColour(management, error))
        return std::nullopt;
    const bool asked = !(options.display + options.view + options.look + options.inputSpace).isEmpty();
    const ColourConfiguration* configuration = management.configuration();
    if (!configuration) {
        if (asked) {
            *error = "there is no colour configuration: set OCIO or choose one in Preferences";
            return std::nullopt;
        }
        return nullptr;
    }
    if (!options.display.isEmpty()) {
        if (!configuration->displays().contains(options.display)) {
            *error = QString("the colour configuration has no display \"%1\" (it has %2)")
                         .arg(options.display, configuration->displays().join(", "));
            return std::nullopt;
        }
        management.setView({options.display, Settings::colourView.value(), Settings::colourLook.value()});
    }
    ColourView view = management.view();
    if (!options.view.isEmpty()) {
        if (!configuration->views(view.display).contains(options.view)) {
            *error = QString("the display \"%1\" has no view \"%2\" (it has %3)")
                         .arg(view.display, options.view, configuration->views(view.display).join(", "));
            return std::nullopt;
        }
        view.view = options.view;
    }
    if (!options.look.isEmpty()) {
        if (!configuration->looks().contains(options.look)) {
            *error = QString("the colour configuration has no look \"%1\"").arg(options.look);
            return std::nullopt;
        }
        view.look = options.look;
    }
    management.setView(view);
    if (!options.inputSpace.isEmpty() && !configuration->hasColourSpace(options.inputSpace)) {
        *error = QString("the colour configuration has no colour space \"%1\"").arg(options.inputSpace);
        return std::nullopt;
    }
    const QString input = !options.inputSpace.isEmpty()
        ? options.inputSpace
        : management.inputSpaceFor(movie.colourSpace(), movie.filepathString());
    auto transform = management.transformFor(input);
    if (!transform) {
        *error = management.lastError();
        return std::nullopt;
    }
    return transform;
}
}

namespace {
// The playlist's items in review order, as the main window lists them.
QList<MoviePtr> itemsInReviewOrder(const Playlist& playlist)
{
    QList<MoviePtr> items = playlist.movieList();
    std::stable_sort(items.begin(), items.end(),
                     [](const MoviePtr& a, const MoviePtr& b) { return a->sortOrder() < b->sortOrder(); });
    return items;
}

int still(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const auto options = parse(args, &error);
    if (!options) {
        err << "trtool still: " << error << "\n" << usage;
        return 2;
    }
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    const auto contents = SessionFile::read(options->session, &error);
    if (!contents) {
        err << "trtool still: " << error << "\n";
        return 1;
    }
    const auto playlist = std::find_if(contents->playlists.begin(), contents->playlists.end(), [&](const PlaylistPtr& p) {
        return p->playlistType() == Playlist::kindPlaylist && p->name() == options->playlist;
    });
    if (playlist == contents->playlists.end()) {
        err << "trtool still: " << options->session << " has no playlist named \"" << options->playlist << "\"\n";
        return 1;
    }
    const QList<MoviePtr> items = itemsInReviewOrder(**playlist);
    if (options->item > items.size()) {
        err << "trtool still: playlist \"" << options->playlist << "\" has " << items.size() << " items, not "
            << options->item << "\n";
        return 1;
    }
    const MoviePtr& movie = items.at(options->item - 1);
    if (!movie->fileIsFound()) {
        err << "trtool still: the media of item " << options->item << " is missing: " << movie->filepathString()
            << "\n";
        return 1;
    }
    const auto grabber = FrameGrabber::open(movie->filepathString(), &error, 0);
    if (!grabber) {
        err << "trtool still: cannot open " << movie->filepathString() << ": " << error << "\n";
        return 1;
    }
    const qint64 count = grabber->index().frameCount();
    if (options->frame > count) {
        err << "trtool still: frame " << options->frame << " is outside 1.." << count << " of "
            << movie->filepathString() << "\n";
        return 1;
    }
    const VideoFramePtr frame = grabber->frame(options->frame);
    if (!frame) {
        err << "trtool still: frame " << options->frame << " of " << movie->filepathString() << " cannot be decoded\n";
        return 1;
    }
    const auto colour = stillColour(*options, *movie, &error);
    if (!colour) {
        err << "trtool still: " << error << "\n";
        return 1;
    }
    StillFrame::Options still;
    still.width = options->width;
    still.graded = !options->ungraded;
    still.mask = Settings::showMask.value();
    still.maskRatio = Settings::movieMaskRatio.value();
    still.maskOpacity = Settings::movieMaskOpacity.value();
    StillFrame::Composition composition = StillFrame::compositionOf(*movie, options->frame);
    composition.colour = *colour;
    const QImage image = StillFrame::render(composition, frame->toImage(), still);
    QImageWriter writer(options->output, "png");
    if (image.isNull() || !writer.write(image)) {
        err << "trtool still: cannot write " << options->output << ": " << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration registration({
    QStringLiteral("still"),
    QStringLiteral("still SESSION.trs --playlist NAME --item K --frame N [--ungraded] [--width W] [--display NAME] "
                   "[--view NAME] [--look NAME] [--input-space NAME] [--unmanaged] -o OUT.png"),
    still,
    QStringLiteral("write frame N of the playlist's item K (both from 1, items in review order) with its grade, "
                   "its drawings and the mask as the viewer shows them, through the colour configuration when there is one"),
});
}
