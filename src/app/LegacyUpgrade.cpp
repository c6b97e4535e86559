/*
 * Its one method accepts a sender and returns without changing anything.
 */
#include "LegacyUpgrade.h"

#include "app/PlaylistController.h"

void LegacyUpgrade::checkMovies(const Sender&)
{
}
