/*
 * Stores the chosen repeat mode as its title text and, when a movie ends, reads that text back
 * from the settings to choose what follows: restart, stop, go to the next item or wrap to the
 * first. The titles are therefore stored values too, so the comparisons in movieDidEnd must match
 * modeTitles exactly.
 */
#include "RepeatModes.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/Transport.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerState.h"

RepeatModes::RepeatModes(ViewerState& state, ViewerDisplay& display, ViewerLoader& loader, Transport& transport)
    : m_state(state)
    , m_display(display)
    , m_loader(loader)
    , m_transport(transport)
{
}

const QStringList& RepeatModes::modeTitles()
{
    static const QStringList modes = {"Loop Movie", "Play Movie Once", "Play Playlist Once", "Loop Playlist"};
    return modes;
}

void RepeatModes::setRepeatMode(const Sender& sender)
{
    if (modeTitles().contains(sender.title))
        Settings::repeatType.set(sender.title);
    // Runs even for an unknown title, which leaves the stored mode as it was.
    m_loader.setQTAttributes(Sender::none());
}

void RepeatModes::movieDidEnd()
{
    ViewerState& c = m_state;
    const QString mode = Settings::repeatType.value();
    // With trim handles on, the restart is done here: rewind, then set the rate from the
    // multiplier setting.
    if (Settings::trimHandles.value() && mode == QLatin1String("Loop Movie") && c.movieIsPlayingForwards()) {
        if (MediaMovie* movie = c.movie()) {
            movie->gotoBeginning();
            movie->setRate(Settings::rateMultiplier.value());
        }
    }

    ViewerLoader& loader = m_loader;
    Transport& transport = m_transport;
    if (mode == QLatin1String("Play Movie Once")) {
        if (c.movieIsPlayingForwards()) {
            c.setMovieIsPlayingForwards(false);
            m_display.setPlayButtonsOn(false);
        }
    } else if (mode == QLatin1String("Play Playlist Once")) {
        // A negative result is taken to mean that no item follows.
        if (loader.findNextMovie() < 0)
            transport.playPauseMovie(Sender::none());
        else
            loader.displayNextMovie(Sender::none());
    } else if (mode == QLatin1String("Loop Playlist")) {
        if (loader.findNextMovie() >= 0) {
            loader.displayNextMovie(Sender::none());
            return;
        }
        const QList<MoviePtr>& items = c.movieAC().arrangedObjects();
        if (items.isEmpty())
            return;
        // Read before the selection moves. A first item flagged "907" is still selected, but is
        // neither rewound nor started here.
        const bool firstIsSkipped = items.first()->flagString() == QLatin1String("907");
        c.movieAC().setSelectionIndex(0);
        if (firstIsSkipped)
            return;
        transport.jumpToFirstFrame(Sender::none());
        // The direction's flag is cleared first, so the play call finds it off rather than already
        // playing.
        if (c.movieIsPlayingForwards()) {
            c.setMovieIsPlayingForwards(false);
            transport.playMovieForwards(Sender::none());
        } else if (c.movieIsPlayingBackwards()) {
            c.setMovieIsPlayingBackwards(false);
            transport.playMovieBackwards(Sender::none());
        }
    }
}
