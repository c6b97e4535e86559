#pragma once

#include "platform/archive/PlistValue.h"

#include <QColor>
#include <QVariant>

#include <optional>

class KeyedArchiver;
class KeyedUnarchiver;

// NSColor. Writes calibrated RGB ("NSRGB" text with alpha, enough digits to give back the
// same QColor). Reads the RGB, white, CMYK and catalog spaces (a catalog colour by its
// fallback colour); component text is decimals separated by spaces with an optional NUL.
class ColorCoder {
public:
    static PlistValue encode(const QColor& color, KeyedArchiver& coder);
    // Decodes the NSColor whose fields coder is reading; nullopt when they make no colour.
    static std::optional<QVariant> decode(KeyedUnarchiver& coder);
};
