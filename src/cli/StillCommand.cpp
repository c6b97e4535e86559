/*
 * Turns a command line into one PNG: parse checks the arguments, still() reads the session, finds
 * the playlist, decodes the item's frame, loads the colour configuration and hands a composition
 * to the renderer. A comparison runs the second item through the same helpers, with one
 * ColourManagement serving both sides. Helpers report failure by an empty result, having either
 * printed the message or filled an error string that still() prints. The registered defaults have
 * to be in place before the colour or mask settings are read.
 */
#include "cli/CliColour.h"
#include "cli/CliCommand.h"

#include "export/CompareStill.h"
#include "export/StillFrame.h"
#include "model/CompareSync.h"
#include "platform/media/FrameGrabber.h"
#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"
#include "session/SessionFile.h"

#include <QImageWriter>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>

// One frame of a session's item as the viewer composes it: the picture with
// its grade, the strokes of the bookmarks on the frame and, when the user's
// setting shows it, the mask; through the colour configuration (the setting,
// else $OCIO) when there is one; or two items' frames composed as the
// viewer's compare shows them.
namespace {

// Printed after a parse error only. The registration at the end holds its own copy of the options
// for the help, so a change to them belongs in both.
const char* const usage =
    "usage: trtool still SESSION.trs --playlist NAME --item K --frame N [--ungraded] [--width W]\n"
    "                    [--display NAME] [--view NAME] [--look NAME] [--input-space NAME] [--unmanaged] -o OUT.png\n"
    "       [--compare-item J --layout wipe|side-by-side|difference|flip [--divider F] [--gain G]\n"
    "        [--show-b] [--align-timecode]]\n";

// Wider than any picture a review shows, small enough to allocate.
constexpr qint64 largestWidth = 16384;

// Zero in item, frame, width and compareItem means not given, which works because the parser
// accepts whole numbers from 1 only.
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
    qint64 compareItem = 0;
    CompareStill::Options compare;
    // Needed beside compare.layout, whose default is already a valid layout and so cannot show
    // whether the user asked for one.
    bool layoutGiven = false;
    bool alignByTimecode = false;
};

// A fraction (0..1) or a gain (0..1000): a finite number in range.
std::optional<double> stillNumberIn(const QString& text, double lowest, double highest)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value >= lowest && value <= highest ? std::optional<double>(value)
                                                                           : std::nullopt;
}

std::optional<qint64> positive(const QString& text)
{
    // ok turns false for trailing text and for numbers beyond 64 bits, so "12x" is refused like
    // "0" and "-3".
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<Options> parse(const QStringList& args, QString* error)
{
    Options options;
    // Kept apart from the name itself, so that --playlist "" can still ask for a playlist whose
    // name is empty.
    bool named = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool namedValue = arg == "--display" || arg == "--view" || arg == "--look" || arg == "--input-space";
        // Every option that reads args.at(++i) below has to be listed here, since this flag drives
        // the check that a next word exists. An option listed here without a branch of its own
        // lands in the whole number branch and would end up as the width.
        const bool takesValue = arg == "--playlist" || arg == "--item" || arg == "--frame" || arg == "--width"
            || arg == "-o" || namedValue || arg == "--compare-item" || arg == "--layout" || arg == "--divider"
            || arg == "--gain";
        if (takesValue && i + 1 >= args.size()) {
            *error = QString("%1 needs a value").arg(arg);
            return std::nullopt;
        }
        if (arg == "--ungraded") {
            options.ungraded = true;
        } else if (arg == "--unmanaged") {
            options.unmanaged = true;
        } else if (arg == "--show-b") {
            options.compare.shown = CompareSide::B;
        } else if (arg == "--align-timecode") {
            options.alignByTimecode = true;
        } else if (arg == "--layout") {
            // The index moves on here, so the error text below quotes the value with args.at(i)
            // and must not advance again.
            const std::optional<CompareLayout> layout = compareLayoutNamed(args.at(++i));
            if (!layout) {
                *error = QString("--layout takes wipe, side-by-side, difference or flip, not \"%1\"").arg(args.at(i));
                return std::nullopt;
            }
            options.compare.layout = *layout;
            options.layoutGiven = true;
        } else if (arg == "--divider" || arg == "--gain") {
            const bool divider = arg == "--divider";
            // The option decides the upper limit: 1.5 is refused for --divider but accepted for
            // --gain.
            const std::optional<double> value = stillNumberIn(args.at(++i), 0, divider ? 1 : 1000);
            if (!value) {
                *error = QString("%1 takes a number from 0 to %2, not \"%3\"")
                             .arg(arg, divider ? "1" : "1000", args.at(i));
                return std::nullopt;
            }
            if (divider)
                options.compare.divider = *value;
            else
                options.compare.gain = float(*value);
        } else if (namedValue) {
            // A reference to the chosen field, so the single assignment below serves all four
            // names; --input-space is what remains after the other three.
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
            // Reached by --item, --compare-item, --frame and --width, the options with a value
            // that no earlier branch took.
            const std::optional<qint64> value = positive(args.at(++i));
            // The limit lets 16384 through and refuses 16385, which also keeps the narrowing to
            // int below within range.
            if (!value || (arg == "--width" && *value > largestWidth)) {
                *error = QString("%1 takes a whole number from 1, not \"%2\"").arg(arg, args.at(i));
                return std::nullopt;
            }
            if (arg == "--item")
                options.item = *value;
            else if (arg == "--compare-item")
                options.compareItem = *value;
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
    // Runs after the whole line is read, so the options may come in any order. The playlist is
    // judged by the flag and not by its text.
    if (options.session.isEmpty() || !named || options.item == 0 || options.frame == 0 || options.output.isEmpty()) {
        *error = "a session, --playlist, --item, --frame and -o OUT.png are needed";
        return std::nullopt;
    }
    if (options.layoutGiven && options.compareItem == 0) {
        *error = "--layout needs --compare-item";
        return std::nullopt;
    }
    // The joined string is empty only when all four names are, which makes one test of four.
    if (options.unmanaged && !(options.display + options.view + options.look + options.inputSpace).isEmpty()) {
        *error = "--unmanaged takes no --display, --view, --look or --input-space";
        return std::nullopt;
    }
    return options;
}

// The colour management with the display, view and look asked, left without
// a configuration when it is off; a configuration or a name that does not
// work is an error.
bool loadStillColour(const Options& options, ColourManagement& management, QString* error)
{
    // Leaving the management without a configuration is enough: stillColour then yields a null
    // transform and no colour conversion is set on the composition.
    if (options.unmanaged)
        return true;
    if (!loadCliColour(management, error))
        return false;
    const bool asked = !(options.display + options.view + options.look + options.inputSpace).isEmpty();
    const ColourConfiguration* configuration = management.configuration();
    // Having no configuration is normal and succeeds, unless a name was asked for that could then
    // not be honoured.
    if (!configuration) {
        if (asked) {
            *error = "there is no colour configuration: set OCIO or choose one in Preferences";
            return false;
        }
        return true;
    }
    // The display is settled before the view because the list of views depends on it. The view and
    // look saved in the settings go along with the new display, and --view and --look may replace
    // them further down.
    if (!options.display.isEmpty()) {
        if (!configuration->displays().contains(options.display)) {
            *error = QString("the colour configuration has no display \"%1\" (it has %2)")
                         .arg(options.display, configuration->displays().join(", "));
            return false;
        }
        management.setView({options.display, Settings::colourView.value(), Settings::colourLook.value()});
    }
    // Read back from the management, so the checks below work on the display in force, whether it
    // was asked for or not.
    ColourView view = management.view();
    if (!options.view.isEmpty()) {
        if (!configuration->views(view.display).contains(options.view)) {
            *error = QString("the display \"%1\" has no view \"%2\" (it has %3)")
                         .arg(view.display, options.view, configuration->views(view.display).join(", "));
            return false;
        }
        view.view = options.view;
    }
    if (!options.look.isEmpty()) {
        if (!configuration->looks().contains(options.look)) {
            *error = QString("the colour configuration has no look \"%1\"").arg(options.look);
            return false;
        }
        view.look = options.look;
    }
    // Only names found in the configuration get this far; a failed check has returned with its
    // message before this call.
    management.setView(view);
    // Only checked here. The space is applied per item in stillColour, and as an explicit choice
    // it holds for both items of a comparison.
    if (!options.inputSpace.isEmpty() && !configuration->hasColourSpace(options.inputSpace)) {
        *error = QString("the colour configuration has no colour space \"%1\"").arg(options.inputSpace);
        return false;
    }
    return true;
}

// The item's colour chain through the management, or none when there is no configuration.
std::optional<std::shared_ptr<const ColourTransform>> stillColour(const Options& options,
                                                                  const ColourManagement& management,
                                                                  const Movie& movie, QString* error)
{
    // The result has three states: an empty optional is a failure with the error set, an optional
    // holding a null pointer means no colour conversion, and otherwise it holds the transform.
    // This return is the second state, not the first.
    if (!management.configuration())
        return nullptr;
    // An explicit --input-space wins; otherwise the management picks one from the movie's own
    // colour space and its file path.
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
// One item ready for decoding. openStillSide returns it only with a grabber that is not null, so
// the callers use it without a test.
struct StillSide {
    MoviePtr movie;
    std::unique_ptr<FrameGrabber> grabber;
};

// Item `item` of the playlist with its decoder, or a message on `err`.
std::optional<StillSide> openStillSide(const QList<MoviePtr>& items, const Options& options, qint64 item,
                                       QTextStream& err)
{
    // Items count from 1, which parse has ensured as the lower bound. In a list of three, item 3
    // reads index 2 and item 4 is refused here.
    if (item > items.size()) {
        err << "trtool still: playlist \"" << options.playlist << "\" has " << items.size() << " items, not " << item
            << "\n";
        return std::nullopt;
    }
    StillSide side;
    side.movie = items.at(item - 1);
    // Tested before the decoder is opened, so that a missing file gets its own message with the
    // item's number.
    if (!side.movie->fileIsFound()) {
        err << "trtool still: the media of item " << item << " is missing: " << side.movie->filepathString() << "\n";
        return std::nullopt;
    }
    QString error;
    side.grabber = FrameGrabber::open(side.movie->filepathString(), &error, 0);
    if (!side.grabber) {
        err << "trtool still: cannot open " << side.movie->filepathString() << ": " << error << "\n";
        return std::nullopt;
    }
    return side;
}

// Both failures print their own message and return null, so a caller has only to stop. Frames
// count from 1 and the last valid one equals the count: with 100 frames, 100 is decoded and 101
// refused.
VideoFramePtr stillFrameOf(StillSide& side, qint64 frame, QTextStream& err)
{
    const qint64 count = side.grabber->index().frameCount();
    if (frame > count) {
        err << "trtool still: frame " << frame << " is outside 1.." << count << " of "
            << side.movie->filepathString() << "\n";
        return nullptr;
    }
    VideoFramePtr decoded = side.grabber->frame(frame);
    if (!decoded)
        err << "trtool still: frame " << frame << " of " << side.movie->filepathString() << " cannot be decoded\n";
    return decoded;
}

// The item's composition on the frame through its colour chain, or a message on `err`.
std::optional<StillFrame::Composition> stillComposition(const Options& options, const ColourManagement& management,
                                                        const Movie& movie, qint64 frame, QTextStream& err)
{
    QString error;
    const auto colour = stillColour(options, management, movie, &error);
    // This tests the optional and not the pointer within it, so an item without a colour
    // configuration passes and gets a null colour below.
    if (!colour) {
        err << "trtool still: " << error << "\n";
        return std::nullopt;
    }
    StillFrame::Composition composition = StillFrame::compositionOf(movie, frame);
    // Set separately because compositionOf is given only the movie and the frame, and knows
    // nothing of the colour options.
    composition.colour = *colour;
    return composition;
}

// Returns the exit status: 2 for arguments that cannot be used, 1 for anything that fails
// afterwards, 0 once the picture is written.
int still(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const auto options = parse(args, &error);
    if (!options) {
        err << "trtool still: " << error << "\n" << usage;
        return 2;
    }
    // Done before any Settings value is read, so that a setting the user never changed yields its
    // registered default.
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    const auto contents = SessionFile::read(options->session, &error);
    if (!contents) {
        err << "trtool still: " << error << "\n";
        return 1;
    }
    // The kind is compared as well as the name, so an entry of another kind with the same name is
    // passed over. The name must match exactly, including case, and the first match wins.
    const auto playlist = std::find_if(contents->playlists.begin(), contents->playlists.end(), [&](const PlaylistPtr& p) {
        return p->playlistType() == Playlist::kindPlaylist && p->name() == options->playlist;
    });
    if (playlist == contents->playlists.end()) {
        err << "trtool still: " << options->session << " has no playlist named \"" << options->playlist << "\"\n";
        return 1;
    }
    // Both --item and --compare-item are positions in this list, so its order decides which item a
    // number means.
    const QList<MoviePtr> items = (*playlist)->moviesInListOrder();
    std::optional<StillSide> a = openStillSide(items, *options, options->item, err);
    if (!a)
        return 1;
    const VideoFramePtr frame = stillFrameOf(*a, options->frame, err);
    if (!frame)
        return 1;
    ColourManagement management;
    if (!loadStillColour(*options, management, &error)) {
        err << "trtool still: " << error << "\n";
        return 1;
    }
    const auto composition = stillComposition(*options, management, *a->movie, options->frame, err);
    if (!composition)
        return 1;
    // These options serve the single still and both sides of a comparison. The mask comes from the
    // user's settings alone, as no argument changes it.
    StillFrame::Options still;
    still.width = options->width;
    still.graded = !options->ungraded;
    still.mask = Settings::showMask.value();
    still.maskRatio = Settings::movieMaskRatio.value();
    still.maskOpacity = Settings::movieMaskOpacity.value();
    QImage image;
    if (options->compareItem > 0) {
        std::optional<StillSide> b = openStillSide(items, *options, options->compareItem, err);
        if (!b)
            return 1;
        // A track is made from the decoder's index and the first source timecode, which gives
        // frameOfB what it needs to relate the two items.
        const CompareSync::Track trackA = CompareSync::trackOf(a->grabber->index(), a->movie->readFirstSourceTimecode());
        const CompareSync::Track trackB = CompareSync::trackOf(b->grabber->index(), b->movie->readFirstSourceTimecode());
        // The frame asked for belongs to item A. B's frame is derived from it and then used for
        // both B's picture and B's composition, so that its strokes match the picture shown.
        const qint64 frameB = CompareSync::frameOfB(options->frame, trackA, trackB, options->alignByTimecode).frame;
        const VideoFramePtr decodedB = stillFrameOf(*b, frameB, err);
        if (!decodedB)
            return 1;
        const auto compositionB = stillComposition(*options, management, *b->movie, frameB, err);
        if (!compositionB)
            return 1;
        // Copied because the parsed options are const, and the still part is known only now. Its
        // width applies to A's area, from which the whole comparison is laid out.
        CompareStill::Options compare = options->compare;
        compare.still = still;
        image = CompareStill::render(*composition, frame->toImage(), *compositionB, decodedB->toImage(), compare);
    } else {
        image = StillFrame::render(*composition, frame->toImage(), still);
    }
    // The format is fixed, so the output is PNG whatever extension the name has.
    QImageWriter writer(options->output, "png");
    // A renderer answers with a null image when it has nothing to draw, and the test keeps that
    // from reaching the writer.
    if (image.isNull() || !writer.write(image)) {
        err << "trtool still: cannot write " << options->output << ": " << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}

const CliCommand::Registration registration({
    QStringLiteral("still"),
    QStringLiteral("still SESSION.trs --playlist NAME --item K --frame N [--ungraded] [--width W] [--display NAME] "
                   "[--view NAME] [--look NAME] [--input-space NAME] [--unmanaged] -o OUT.png "
                   "[--compare-item J --layout wipe|side-by-side|difference|flip [--divider F] [--gain G] [--show-b] "
                   "[--align-timecode]]"),
    still,
    QStringLiteral("write frame N of the playlist's item K (both from 1, items in review order) with its grade, "
                   "its drawings and the mask as the viewer shows them, through the colour configuration when there is one; "
                   "with --compare-item, compared with item J (its frame the one containing frame N's time) in the "
                   "layout asked"),
});
}
