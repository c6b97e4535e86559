#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A keyed archive's decoded object graph, or a plain property list, as JSON (UTF-8); see
// ArchiveJson for how values are written. Every class is shown generically (its name and
// keyed fields). A keyed archive gives
//   {"format": "keyed archive", "objects": n, "top": {key: value, ...}, "warnings": [...]}
// and a plain property list {"format": "property list", "value": value}. Past maxBytes the
// values are cut short and "truncated" names the limit; the text stays valid JSON.
// Stateless; any thread.
class ArchiveDump {
public:
    static constexpr qsizetype maxBytes = qsizetype(256) << 20;

    // The JSON, or nullopt with the reason in *error when the bytes are neither.
    static std::optional<QByteArray> dump(const QByteArray& bytes, QString* error = nullptr);
};
