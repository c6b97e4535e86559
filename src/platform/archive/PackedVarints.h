#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Unsigned LEB128 numbers (7 bits a byte, low group first, high bit = more follow), as
// NSIndexSet range data and NSAttributedString run information store them.
class PackedVarints {
public:
    static QByteArray encode(const QList<quint64>& values);
    // nullopt for truncated input or a number beyond 64 bits.
    static std::optional<QList<quint64>> decode(const QByteArray& bytes);
};
