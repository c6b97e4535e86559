#pragma once

#include <QString>

#include <vector>

// Sound fixtures for the audio edits, made with the ffmpeg command line once
// per test program: tones of known frequency, and a way to read any file's
// sound back through the command line (an oracle independent of the engine).
namespace GeneratedSound {
// "A001_C002.mov": 2 minutes of 24 fps video with a 440 Hz tone at 48 kHz as
// its own sound and a timecode track starting at 01:00:00:00.
QString twoMinuteItem();
// "B001_C002.mov": 4 s of 24 fps video whose sound is a 1000 Hz tone for its
// first 2 s and a 2000 Hz tone after, at 48 kHz; its timecode starts at 01:00:01:00.
QString twoToneItem();
// A 10-minute 1000 Hz tone, 8 kHz mono FLAC.
QString tenMinuteMix();
// 5 s of a 1000 Hz tone, 48 kHz mono WAV.
QString shortTone();
// 2 s, two sound tracks: 1000 Hz in the first second only, then 1000 Hz in the second only.
QString twoTrackMix();
// A file with no sound at all.
QString silentMovie();

// The file's first sound track (or the one given) as mono float samples at the rate.
std::vector<float> decoded(const QString& file, int rate, int track = 0);
// The frequency of the samples in [from, from + count) by zero crossings; 0 for silence.
double frequency(const std::vector<float>& samples, int rate, qint64 from, qint64 count);
// The largest absolute sample in [from, from + count).
float peak(const std::vector<float>& samples, qint64 from, qint64 count);
}
