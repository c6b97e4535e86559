#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// A readable text of a keyed archive's decoded object graph, or of a plain property list.
// Every class is shown generically (class name and keyed fields); a record or container met
// again is shown as a reference to its first showing, so shared objects and cycles print
// once. Output stops after maxLines lines. Stateless; any thread.
class ArchiveDump {
public:
    static constexpr int maxLines = 200000;

    // The text, or nullopt with the reason in *error when the bytes are neither.
    static std::optional<QString> dump(const QByteArray& bytes, QString* error = nullptr);
    static QString dumpPropertyList(const PlistValue& value);
    static QString dumpValue(const QVariant& value);
};
