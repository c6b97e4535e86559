#include "MoviePlayerController.h"

#include "app/PlaylistController.h"

void MoviePlayerController::loadMovieWindow(const Sender&)
{
}

void MoviePlayerController::orderOutFloatingPanels()
{
}
