#include "Movie.h"

// Opening media through the engine's asset and movie sides.

bool Movie::loadAVAsset()
{
    return false;
}

void Movie::loadAVAssetProperties()
{
}

void Movie::createThumbnailWithAVAssetForFrame(const QString&, bool)
{
}

bool Movie::loadQTMovie()
{
    return false;
}

void Movie::loadQTMovieProperties()
{
}

void Movie::createThumbnailWithQTMovieForFrame(const QString&, bool)
{
}

std::optional<Timecode::SourceTimecode> Movie::readFirstSourceTimecode()
{
    return std::nullopt;
}
