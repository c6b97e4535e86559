#include "platform/archive/BinaryPlistWriter.h"

#include <QHash>

#include <cstring>
#include <unordered_map>

namespace {

void appendBigEndian(QByteArray& out, quint64 v, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

int widthFor(quint64 v)
{
    if (v <= 0xFF) return 1;
    if (v <= 0xFFFF) return 2;
    if (v <= 0xFFFFFFFFull) return 4;
    return 8;
}

void appendInteger(QByteArray& out, qint64 v)
{
    if (v < 0) {
        out.append(char(0x13));
        appendBigEndian(out, quint64(v), 8);
        return;
    }
    const int width = widthFor(quint64(v));
    const int sizeLog = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
    out.append(char(0x10 | sizeLog));
    appendBigEndian(out, quint64(v), width);
}

void appendMarker(QByteArray& out, int type, quint64 count)
{
    if (count < 15) {
        out.append(char((type << 4) | int(count)));
        return;
    }
    out.append(char((type << 4) | 0x0F));
    appendInteger(out, qint64(count));
}

bool isAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QByteArray scalarBytes(const PlistValue& v)
{
    QByteArray out;
    switch (v.kind()) {
    case PlistValue::Kind::Null: out.append(char(0x00)); break;
    case PlistValue::Kind::Bool: out.append(char(v.toBool() ? 0x09 : 0x08)); break;
    case PlistValue::Kind::Integer:
        if (v.isUnsignedBig()) {
            out.append(char(0x14));
            appendBigEndian(out, 0, 8);
            appendBigEndian(out, v.toUnsigned(), 8);
        } else {
            appendInteger(out, v.toInteger());
        }
        break;
    case PlistValue::Kind::Real:
        if (v.isReal32()) {
            const float f = float(v.toReal());
            quint32 bits;
            std::memcpy(&bits, &f, 4);
            out.append(char(0x22));
            appendBigEndian(out, bits, 4);
        } else {
            const double d = v.toReal();
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            out.append(char(0x23));
            appendBigEndian(out, bits, 8);
        }
        break;
    case PlistValue::Kind::Date: {
        const double d = v.toReal();
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        out.append(char(0x33));
        appendBigEndian(out, bits, 8);
        break;
    }
    case PlistValue::Kind::Data:
        appendMarker(out, 0x4, quint64(v.toData().size()));
        out.append(v.toData());
        break;
    case PlistValue::Kind::String: {
        const QString& s = v.toString();
        if (isAscii(s)) {
            appendMarker(out, 0x5, quint64(s.size()));
            out.append(s.toLatin1());
        } else {
            appendMarker(out, 0x6, quint64(s.size()));
            for (const QChar c : s)
                appendBigEndian(out, c.unicode(), 2);
        }
        break;
    }
    case PlistValue::Kind::Uid: {
        const int width = widthFor(v.toUid());
        out.append(char(0x80 | (width - 1)));
        appendBigEndian(out, v.toUid(), width);
        break;
    }
    default: break;
    }
    return out;
}

struct Flat {
    PlistValue value;
    QByteArray scalar;             // for scalars
    std::vector<quint64> refs;     // for containers: items, or keys then values
};

class Flattener {
public:
    bool add(const PlistValue& v, int depth, quint64* index)
    {
        if (!v.isContainer()) {
            QByteArray bytes = scalarBytes(v);
            const auto found = m_scalars.constFind(bytes);
            if (found != m_scalars.cend()) {
                *index = *found;
                return true;
            }
            *index = objects.size();
            m_scalars.insert(bytes, *index);
            objects.push_back({v, std::move(bytes), {}});
            return true;
        }
        if (const auto found = m_shared.find(v.identity()); found != m_shared.end()) {
            *index = found->second;
            return true;
        }
        if (depth > BinaryPlistWriter::maxDepth) {
            error = QStringLiteral("nesting deeper than %1 levels").arg(BinaryPlistWriter::maxDepth);
            return false;
        }
        *index = objects.size();
        m_shared.emplace(v.identity(), *index);
        objects.push_back({v, {}, {}});
        std::vector<quint64> refs;
        refs.reserve(v.items().size() * (v.is(PlistValue::Kind::Dict) ? 2 : 1));
        quint64 child = 0;
        for (const QString& key : v.keys()) {
            if (!add(PlistValue::string(key), depth + 1, &child))
                return false;
            refs.push_back(child);
        }
        for (const PlistValue& item : v.items()) {
            if (!add(item, depth + 1, &child))
                return false;
            refs.push_back(child);
        }
        objects[*index].refs = std::move(refs);
        return true;
    }

    std::vector<Flat> objects;
    QString error;

private:
    QHash<QByteArray, quint64> m_scalars;
    std::unordered_map<const void*, quint64> m_shared;
};

}

std::optional<QByteArray> BinaryPlistWriter::write(const PlistValue& value, QString* error)
{
    Flattener flat;
    quint64 top = 0;
    if (!flat.add(value, 0, &top)) {
        if (error)
            *error = flat.error;
        return std::nullopt;
    }
    const int refWidth = widthFor(flat.objects.size());
    QByteArray out("bplist00");
    std::vector<quint64> offsets;
    offsets.reserve(flat.objects.size());
    for (const Flat& object : flat.objects) {
        offsets.push_back(quint64(out.size()));
        if (!object.value.isContainer()) {
            out.append(object.scalar);
            continue;
        }
        const int type = object.value.is(PlistValue::Kind::Array) ? 0xA : object.value.is(PlistValue::Kind::Set) ? 0xC : 0xD;
        appendMarker(out, type, quint64(object.value.items().size()));
        for (const quint64 ref : object.refs)
            appendBigEndian(out, ref, refWidth);
    }
    const quint64 tableOffset = quint64(out.size());
    const int offsetWidth = widthFor(tableOffset);
    for (const quint64 offset : offsets)
        appendBigEndian(out, offset, offsetWidth);
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetWidth));
    out.append(char(refWidth));
    appendBigEndian(out, flat.objects.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
}
