#pragma once

// Internal to the media engine: opening a numbered-still sequence as a movie.
#include "AssetProperties.h"
#include "FrameSource.h"
#include "TimecodeSample.h"
#include "platform/files/FrameSequence.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace SequenceOpening {

// The sequence the file opens as: while numbered stills are sequences, the one it
// belongs to; else none.
std::optional<FrameSequence> sequenceFor(const QString& path);
// Frames first..last, gaps included, each one frame at the first file's own rate
// (DPX, OpenEXR) or the default sequence rate; all key frames.
std::shared_ptr<const FrameIndex> indexOf(const FrameSequence& sequence);
// decoderThreads as for every source: 1 decodes on the calling thread only,
// 0 picks a number of look-ahead decoders from the machine.
std::unique_ptr<FrameSource> open(const FrameSequence& sequence, std::shared_ptr<const FrameIndex> index,
                                  int decoderThreads, QString* error);
std::optional<AssetProperties> properties(const FrameSequence& sequence, QString* error);
// One sample: the first file's header timecode; empty when it has none.
QList<TimecodeSample> timecodeSamples(const FrameSequence& sequence);

}
