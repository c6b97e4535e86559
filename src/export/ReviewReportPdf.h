#pragma once

#include "export/ReviewReport.h"

#include <QList>
#include <QString>

#include <functional>

// The review report as a PDF of A4 pages with real text: the title block,
// then each item with its details, notes and bookmarks, a bookmark's still
// above its text. Every page names the playlist of its first item at the top
// and its number at the foot. An item starts on a new page rather than be split
// when it fits on one; one too long for a page is split between its bookmarks.
// Any thread.
namespace ReviewReportPdf {

using Cancelled = std::function<bool()>;

// Written under a temporary name and renamed over `path` at the end; false with
// the reason when it could not be written or was cancelled, leaving no file.
bool write(const QString& path, const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
           const Cancelled& cancelled, QString* reason);

}
