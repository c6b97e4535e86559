#pragma once

#include "model/Movie.h"

#include <QString>

// The last compare of a session: the item shown as A, the one compared with
// it (B), the layout's name ("flip", "wipe", "side-by-side", "difference"),
// the wipe's divider (0..1 of the width), the difference's gain and whether
// the two are aligned by source timecode. Kept beside the playlists; the
// items themselves are not changed by it.
struct CompareChoice {
    MoviePtr item;
    MoviePtr other;
    QString layout = QStringLiteral("wipe");
    double divider = 0.5;
    double gain = 1.0;
    bool alignByTimecode = false;
};
