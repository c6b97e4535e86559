#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes an XML property list in the usual layout (tab indentation, the Apple DOCTYPE).
// UIDs become {"CF$UID": n} dictionaries, sets become arrays, dates keep whole seconds.
// XML has no references: every reference to a shared value writes it again, so a tree is
// refused when it would be written as more than maxValues values (arrays that each hold
// the next one twice make 2^n values out of n). Stateless; any thread.
class XmlPlistWriter {
public:
    static constexpr quint64 maxValues = quint64(1) << 24;

    // The text, or nullopt with the reason in *error.
    static std::optional<QByteArray> write(const PlistValue& value, QString* error = nullptr);
};
