#pragma once

#include "MediaFileOutput.h"
#include "MovieSound.h"

#include <QString>

// A movie's current sound as a WAVE file: 16-bit PCM at the rate of its first
// track and its widest track's channel count, exactly the movie's duration
// long. Any thread; the file appears only when complete.
namespace WavExport {
bool write(const MovieSound& sound, const QString& path, const MediaFileOutput::Progress& progress, QString* error);
}
