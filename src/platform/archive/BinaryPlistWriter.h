#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes a property-list tree as a binary property list ("bplist00") through
// BinaryPlistStream: equal strings, numbers, dates and data are written once, and so is a
// container shared within the tree. Stateless; may be called from any thread.
class BinaryPlistWriter {
public:
    // The bytes, or nullopt with the reason in *error (nesting deeper than
    // BinaryPlistStream::maxDepth, or more than its maxObjects).
    static std::optional<QByteArray> write(const PlistValue& value, QString* error = nullptr);
};
