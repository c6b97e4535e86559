/*
 * Converts a movie's thumbnail through its colour transform when asked for it and remembers the
 * result, falling back to the plain thumbnail whenever management, the setting or a transform is
 * missing.
 */
#include "ThumbnailColour.h"

#include "export/StillFrame.h"
#include "platform/settings/Settings.h"

#include <QHash>

namespace ThumbnailColour {

namespace {
const ColourManagement* thumbnailManagement = nullptr;

struct ManagedThumbnail {
    std::weak_ptr<const ColourTransform> colour;
    QImage image;
};

// By the thumbnail's cache key: repaints convert nothing again.
QHash<qint64, ManagedThumbnail>& managedThumbnails()
{
    static QHash<qint64, ManagedThumbnail> cache;
    return cache;
}

constexpr qsizetype largestThumbnailCache = 4000;
}

void use(const ColourManagement* management)
{
    thumbnailManagement = management;
    // Images converted under the previous management must not be shown again.
    managedThumbnails().clear();
}

QImage shown(const Movie& movie)
{
    const QImage& thumbnail = movie.thumbnail();
    if (thumbnail.isNull() || !thumbnailManagement || !Settings::colourManageThumbnails.value())
        return thumbnail;
    const std::shared_ptr<const ColourTransform> colour = StillFrame::colourTransformFor(movie, *thumbnailManagement);
    if (!colour)
        return thumbnail;
    QHash<qint64, ManagedThumbnail>& cache = managedThumbnails();
    const auto found = cache.constFind(thumbnail.cacheKey());
    // A hit needs the same live transform: once the old one is destroyed, lock() gives null, which
    // never equals the non-null one here.
    if (found != cache.constEnd() && found->colour.lock() == colour)
        return found->image;
    // At 4000 entries the whole cache is dropped and refills as thumbnails are shown.
    if (cache.size() >= largestThumbnailCache)
        cache.clear();
    const QImage managed = colour->applied(thumbnail, PictureGrade());
    cache.insert(thumbnail.cacheKey(), {colour, managed});
    return managed;
}

}
