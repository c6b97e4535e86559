#include "RepeatModes.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/Transport.h"
#include "viewer/ViewerLoader.h"

RepeatModes::RepeatModes(MoviePlayerController& controller) : m_controller(controller) {}

void RepeatModes::setRepeatMode(const Sender& sender)
{
    static const QStringList modes = {"Loop Movie", "Play Movie Once", "Play Playlist Once", "Loop Playlist"};
    if (modes.contains(sender.title))
        Settings::repeatType.set(sender.title);
    m_controller.loader().setQTAttributes(Sender::none());
}

void RepeatModes::movieDidEnd()
{
    MoviePlayerController& c = m_controller;
    const QString mode = Settings::repeatType.value();
    if (Settings::trimHandles.value() && mode == QLatin1String("Loop Movie") && c.movieIsPlayingForwards()) {
        if (MediaMovie* movie = c.movie()) {
            movie->gotoBeginning();
            movie->setRate(Settings::rateMultiplier.value());
        }
    }

    ViewerLoader& loader = c.loader();
    Transport& transport = c.transport();
    if (mode == QLatin1String("Play Movie Once")) {
        if (c.movieIsPlayingForwards()) {
            c.setMovieIsPlayingForwards(false);
            if (MoviePlayerWindow* window = c.window())
                window->setPlayButtonsOn(false);
        }
    } else if (mode == QLatin1String("Play Playlist Once")) {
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
        const bool firstIsSkipped = items.first()->flagString() == QLatin1String("907");
        c.movieAC().setSelectionIndex(0);
        if (firstIsSkipped)
            return;
        transport.jumpToFirstFrame(Sender::none());
        if (c.movieIsPlayingForwards()) {
            c.setMovieIsPlayingForwards(false);
            transport.playMovieForwards(Sender::none());
        } else if (c.movieIsPlayingBackwards()) {
            c.setMovieIsPlayingBackwards(false);
            transport.playMovieBackwards(Sender::none());
        }
    }
}
