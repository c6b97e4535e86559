#pragma once

#include "library/ArrayTableModel.h"
#include "model/Movie.h"
#include "model/Playlist.h"

// What the main window's three views show of each record, column by column.
namespace MainWindowColumns {

// Name (grey for dividers, orange or red for missing media) and item count.
QList<ArrayTableModel<Playlist>::Column> playlists();
// Thumbnail, name, flag, state icons, frame rate, duration, resolution, size, path.
QList<ArrayTableModel<Movie>::Column> items();
// One tile: the thumbnail (up to 150 x 100) with the name and status text.
QList<ArrayTableModel<Movie>::Column> tiles();

}
