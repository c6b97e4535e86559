#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a binary property list ("bplist00") as a whole value, checked as BinaryPlistDocument
// checks it. An object referred to from several places is decoded once and shared.
// Stateless; may be called from any thread.
class BinaryPlistReader {
public:
    static bool hasBinaryHeader(const QByteArray& bytes);
    // The value, or nullopt with a one-line reason in *error.
    static std::optional<PlistValue> read(const QByteArray& bytes, QString* error = nullptr);
};
