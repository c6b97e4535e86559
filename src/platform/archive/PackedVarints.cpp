/*
 * Numbers are packed back to back with no count in front, so decoding runs until the bytes end.
 */
#include "platform/archive/PackedVarints.h"

QByteArray PackedVarints::encode(const QList<quint64>& values)
{
    QByteArray out;
    for (quint64 v : values) {
        // The body runs once even for 0, which takes one byte; 300 becomes AC 02.
        do {
            uchar byte = uchar(v & 0x7F);
            v >>= 7;
            if (v)
                byte |= 0x80;
            out.append(char(byte));
        } while (v);
    }
    return out;
}

std::optional<QList<quint64>> PackedVarints::decode(const QByteArray& bytes)
{
    QList<quint64> values;
    quint64 v = 0;
    int shift = 0;
    bool pending = false;
    for (const char c : bytes) {
        const quint64 group = uchar(c) & 0x7F;
        // A tenth byte starts at bit 63 and has room for one bit.
        if (shift >= 64 || (shift == 63 && group > 1))
            return std::nullopt;
        v |= group << shift;
        shift += 7;
        pending = true;
        if (!(uchar(c) & 0x80)) {
            values.append(v);
            v = 0;
            shift = 0;
            pending = false;
        }
    }
    // Empty input leaves this false and gives an empty list.
    if (pending)
        return std::nullopt;
    return values;
}
