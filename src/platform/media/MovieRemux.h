#pragma once

#include "MediaFileOutput.h"
#include "MovieSound.h"

#include <QString>

// A movie written anew with another sound: a self-contained MOV or MP4 (by the
// output's extension) whose video packets are the source's, copied untouched
// (cut ones too, so edit lists survive), whose only sound is the given one
// encoded (16-bit PCM in MOV, AAC in MP4) and cut at the video's end, and
// whose timecode is the source's start timecode. Any thread; the file appears
// only when complete.
namespace MovieRemux {
bool write(const QString& moviePath, const MovieSound& sound, const QString& path,
           const MediaFileOutput::Progress& progress, QString* error);
// The output's extensions a remux can write.
bool canWrite(const QString& path);
}
