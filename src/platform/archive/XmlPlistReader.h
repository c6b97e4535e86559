#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads an XML property list. A dictionary whose only key is "CF$UID" with an integer value
// reads as a UID. Nesting deeper than maxDepth, unknown elements, malformed numbers, dates
// and base64 are refused. Stateless; may be called from any thread.
class XmlPlistReader {
public:
    static constexpr int maxDepth = 512;

    static bool looksLikeXml(const QByteArray& bytes);
    // The value, or nullopt with the reason (and line) in *error.
    static std::optional<PlistValue> read(const QByteArray& bytes, QString* error = nullptr);
};
