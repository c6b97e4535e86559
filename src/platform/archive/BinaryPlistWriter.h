#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes a binary property list ("bplist00"). Equal strings, numbers, dates and data are
// written once; a container shared within the tree is written once. Offset and reference
// widths are the smallest of 1, 2, 4 or 8 bytes that fit. Pure ASCII strings are written
// as ASCII, all others as UTF-16. Stateless; may be called from any thread.
class BinaryPlistWriter {
public:
    static constexpr int maxDepth = 512;

    // The bytes, or nullopt with the reason in *error (nesting deeper than maxDepth).
    static std::optional<QByteArray> write(const PlistValue& value, QString* error = nullptr);
};
