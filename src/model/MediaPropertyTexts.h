#pragma once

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

}
