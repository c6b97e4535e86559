#pragma once

#include "platform/media/AssetProperties.h"

#include <QString>

#include <cstdint>

// The rules both media paths share for turning what a file reports into an
// item's properties and list texts.
namespace MediaPropertyTexts {

// 23.976 reads 23.98, 29.97002997 reads 29.97, rates near 24 and 25 snap to them.
float normaliseFrameRate(float rate);

// "MM:SS" below an hour, "H:MM:SS" from an hour on, of the whole seconds.
QString durationText(float seconds);

// Decimal megabytes with one decimal, without a unit.
QString fileSizeText(uint64_t bytes);

// The codec fields an item shows of what the engine read: "none" for a track the
// file does not have, "unknown" for what it could not tell. Video: "H.264 (High),
// yuv420p, 8-bit"; audio: "AAC (LC)", "2 (stereo)", "48000 Hz". A codec's title
// is the first of FFmpeg's names for it.
struct CodecTexts {
    QString videoCodec;
    QString audioCodec;
    QString audioChannelCount;
    QString audioSampleRate;
};
CodecTexts codecTexts(const AssetProperties& properties);

}
