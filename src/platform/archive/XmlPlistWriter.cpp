/*
 * Writes a value tree as XML in one recursive walk, after a counting walk has shown that the
 * result stays within maxValues. Counting comes first so that an oversized tree is refused before
 * anything is written. The elements are those XmlPlistReader reads, but not each kind survives the
 * trip: null is written as an empty string and a set as an array.
 */
#include "platform/archive/XmlPlistWriter.h"

#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// Seventeen significant digits are enough for a double to read back as the same value; 0.1 is
// written as 0.10000000000000001.
QString realText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return QString::number(v, 'g', 17);
}

void writeValue(QXmlStreamWriter& xml, const PlistValue& v)
{
    switch (v.kind()) {
    case PlistValue::Kind::Null: xml.writeEmptyElement(QStringLiteral("string")); break;
    case PlistValue::Kind::Bool: xml.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false")); break;
    case PlistValue::Kind::Integer:
        xml.writeTextElement(QStringLiteral("integer"),
                             v.isUnsignedBig() ? QString::number(v.toUnsigned()) : QString::number(v.toInteger()));
        break;
    case PlistValue::Kind::Real: xml.writeTextElement(QStringLiteral("real"), realText(v.toReal())); break;
    case PlistValue::Kind::Date: {
        // Rounded down and not toward zero, so dates before the reference move the same way as
        // later ones: -0.5 becomes -1, the second before it.
        const QDateTime when = ReferenceDate::reference().addSecs(qint64(std::floor(v.toReal())));
        xml.writeTextElement(QStringLiteral("date"), when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
        break;
    }
    case PlistValue::Kind::Data: xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toData().toBase64())); break;
    case PlistValue::Kind::String: xml.writeTextElement(QStringLiteral("string"), v.toString()); break;
    case PlistValue::Kind::Uid:
        xml.writeStartElement(QStringLiteral("dict"));
        xml.writeTextElement(QStringLiteral("key"), QStringLiteral("CF$UID"));
        xml.writeTextElement(QStringLiteral("integer"), QString::number(v.toUid()));
        xml.writeEndElement();
        break;
    case PlistValue::Kind::Array: case PlistValue::Kind::Set:
        if (v.items().empty()) {
            xml.writeEmptyElement(QStringLiteral("array"));
            break;
        }
        xml.writeStartElement(QStringLiteral("array"));
        for (const PlistValue& item : v.items())
            writeValue(xml, item);
        xml.writeEndElement();
        break;
    case PlistValue::Kind::Dict:
        if (v.items().empty()) {
            xml.writeEmptyElement(QStringLiteral("dict"));
            break;
        }
        xml.writeStartElement(QStringLiteral("dict"));
        // Keys and items are parallel lists, so item i belongs to key i, and the order of the
        // dictionary is kept.
        for (qsizetype i = 0; i < v.keys().size(); ++i) {
            xml.writeTextElement(QStringLiteral("key"), v.keys().at(i));
            writeValue(xml, v.items()[size_t(i)]);
        }
        xml.writeEndElement();
        break;
    }
}

// The number of values the tree is written as, counting each shared node once, or more
// than the limit.
quint64 writtenValues(const PlistValue& v, QHash<const void*, quint64>& counted)
{
    if (!v.isContainer())
        return 1;
    const bool shared = v.isSharedNode();
    // A shared node is walked once, but its full count is added wherever it is referred to, since
    // it is written there again. This keeps the count itself quick on trees whose written form
    // would be enormous.
    if (shared)
        if (const auto found = counted.constFind(v.identity()); found != counted.cend())
            return *found;
    // Starts at one for the container itself. An empty array counts 1, an array holding it twice
    // 3, and one holding that twice 7.
    quint64 n = 1;
    // Capped at one above the limit after each addition, so the sum cannot overflow and a tree
    // that is too large still ends up above the limit.
    for (const PlistValue& item : v.items())
        n = std::min(n + writtenValues(item, counted), XmlPlistWriter::maxValues + 1);
    if (shared)
        counted.insert(v.identity(), n);
    return n;
}

}

std::optional<QByteArray> XmlPlistWriter::write(const PlistValue& value, QString* error)
{
    QHash<const void*, quint64> counted;
    if (const quint64 n = writtenValues(value, counted); n > maxValues) {
        if (error)
            *error = QStringLiteral("the property list would be written as more than %1 values").arg(maxValues);
        return std::nullopt;
    }
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    // A negative indent means tabs to QXmlStreamWriter, here one for each level.
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(xml, value);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
