#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a binary property list ("bplist00"). Every count, offset and reference is checked
// against the bytes present before anything is allocated; reference loops, nesting deeper
// than maxDepth, widths outside 1..8, non-string dictionary keys, non-ASCII bytes in ASCII
// strings, lone UTF-16 surrogates and dates outside the years 1 to 9999 are refused.
// An object referred to from several places is decoded once and shared.
// Stateless; may be called from any thread.
class BinaryPlistReader {
public:
    static constexpr int maxDepth = 512;

    static bool hasBinaryHeader(const QByteArray& bytes);
    // The value, or nullopt with a one-line reason in *error.
    static std::optional<PlistValue> read(const QByteArray& bytes, QString* error = nullptr);
};
