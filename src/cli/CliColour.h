#pragma once

#include "platform/picture/ColourManagement.h"

// The colour management trtool renders through: the configuration of the
// "Colour configuration" setting, else $OCIO, with the display, view and look
// the viewer remembers. False with `error` (naming the file and the reason)
// when the configuration cannot be read; true with none when there is none.
bool loadCliColour(ColourManagement& management, QString* error);
