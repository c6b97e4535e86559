#pragma once

#include "platform/archive/ArchiveImage.h"
#include "platform/archive/PlistValue.h"

#include <QVariant>

#include <optional>

class KeyedArchiver;
class KeyedUnarchiver;

// NSImage. A named image is written by "NSName". Pixels are written as Apple lays out a
// bitmap image ("NSReps" = [[0, NSBitmapImageRep]], with the encoded bytes, PNG for ours,
// under "NSTIFFRepresentation") plus "NSSize" "{w, h}"; readers sniff the encoding.
class ImageCoder {
public:
    static PlistValue encode(const ArchiveImage& image, KeyedArchiver& coder);
    // nullopt when the object holds neither a name nor image data.
    static std::optional<QVariant> decode(KeyedUnarchiver& coder);
};
