#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a property list in either form, told apart by its first bytes, and writes either.
// Stateless; any thread.
class PropertyList {
public:
    enum class Format { Binary, Xml };

    // The value, or nullopt with the reason in *error.
    static std::optional<PlistValue> read(const QByteArray& bytes, QString* error = nullptr);
    // Binary writing fails only for nesting deeper than the writer's limit, XML writing for
    // a tree that it would write as more than XmlPlistWriter::maxValues values.
    static std::optional<QByteArray> write(const PlistValue& value, Format format, QString* error = nullptr);
};
