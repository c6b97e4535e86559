#pragma once

#include "export/ReviewReport.h"

#include <QList>

#include <functional>
#include <optional>

// The media side of a review report: each item's first source timecode and
// the stills of its bookmarks, decoded with demuxers and decoders of their own
// (never a playing movie's) on a pool of workers and encoded as JPEG. Called on
// one worker thread; blocks until done.
namespace ReviewStills {

// Done and total count of the stills and timecode readings.
using Progressed = std::function<void(int done, int total)>;
using Cancelled = std::function<bool()>;

// One entry per item, in order; nothing when cancelled.
std::optional<QList<ReviewReport::ItemMedia>> render(const ReviewReport::Contents& contents,
                                                     const Progressed& progressed, const Cancelled& cancelled);

// The first source timecode of a file's timecode track; none without one.
std::optional<ReviewReport::SourceStart> sourceStartOf(const QString& path);

}
