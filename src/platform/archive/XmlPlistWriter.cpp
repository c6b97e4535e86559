#include "platform/archive/XmlPlistWriter.h"

#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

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
        for (qsizetype i = 0; i < v.keys().size(); ++i) {
            xml.writeTextElement(QStringLiteral("key"), v.keys().at(i));
            writeValue(xml, v.items()[size_t(i)]);
        }
        xml.writeEndElement();
        break;
    }
}

}

QByteArray XmlPlistWriter::write(const PlistValue& value)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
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
