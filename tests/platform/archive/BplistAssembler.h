#pragma once

#include <QByteArray>
#include <QList>

// Lays out hand-written binary property-list objects with a chosen offset and reference
// width, so that tests can build files no writer of ours would produce.
struct BplistAssembler {
    QList<QByteArray> objects;
    int offsetWidth = 1;
    int refWidth = 1;
    quint64 top = 0;

    static QByteArray bigEndian(quint64 v, int width)
    {
        QByteArray out;
        for (int i = width - 1; i >= 0; --i)
            out.append(char(i >= 8 ? 0 : (v >> (8 * i)) & 0xFF));
        return out;
    }
    QByteArray ref(quint64 index) const { return bigEndian(index, refWidth); }

    QByteArray bytes(qint64 countOverride = -1, qint64 tableOverride = -1) const
    {
        QByteArray out("bplist00");
        QList<quint64> offsets;
        for (const QByteArray& o : objects) {
            offsets.append(quint64(out.size()));
            out += o;
        }
        const quint64 table = quint64(out.size());
        for (const quint64 off : offsets)
            out += bigEndian(off, offsetWidth);
        out += QByteArray(6, '\0');
        out += char(offsetWidth);
        out += char(refWidth);
        out += bigEndian(countOverride >= 0 ? quint64(countOverride) : quint64(objects.size()), 8);
        out += bigEndian(top, 8);
        out += bigEndian(tableOverride >= 0 ? quint64(tableOverride) : table, 8);
        return out;
    }
};
