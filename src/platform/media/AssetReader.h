#pragma once

#include "AssetProperties.h"
#include "TimecodeSample.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The asset side's work, done on the calling thread with demuxers and decoders
// of its own: any thread, but it may read the whole file (a container without a
// usable index), so the application calls it through AssetLoader's worker pool.
class AssetReader {
public:
    static std::optional<AssetProperties> properties(const QString& path, QString* error = nullptr);
    // The frame containing the movie time (0 = start of the first frame), scaled
    // to fit inside maximumSize keeping its aspect ratio.
    static QImage image(const QString& path, MediaTime time, QSize maximumSize, QString* error = nullptr);
    // The samples of the first timecode track, in order; empty when it has none.
    static std::optional<QList<TimecodeSample>> timecodeSamples(const QString& path, QString* error = nullptr);
};
