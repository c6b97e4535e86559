#pragma once

#include "model/Movie.h"
#include "platform/picture/ColourManagement.h"

#include <QImage>

// The thumbnails of the main window as they are shown: as made (fast, and
// what the session keeps) unless "Colour-manage thumbnails" is on and colour
// management is active, when each goes through its item's chain (without
// the grade, as thumbnails never show it). Main thread only.
namespace ThumbnailColour {

// The colour management thumbnails follow (none: as made); it must outlive its use.
void use(const ColourManagement* management);
QImage shown(const Movie& movie);

}
