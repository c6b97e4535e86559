/*
 * Picks the binary or XML reader by the bytes and the writer by the requested format, then passes
 * the result and the error text through unchanged.
 */
#include "platform/archive/PropertyList.h"

#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/XmlPlistReader.h"
#include "platform/archive/XmlPlistWriter.h"

std::optional<PlistValue> PropertyList::read(const QByteArray& bytes, QString* error)
{
    // The binary header is tested first, so the XML test decides only about bytes without one.
    if (BinaryPlistReader::hasBinaryHeader(bytes))
        return BinaryPlistReader::read(bytes, error);
    if (XmlPlistReader::looksLikeXml(bytes))
        return XmlPlistReader::read(bytes, error);
    // Set here only when neither form is recognised; otherwise the chosen reader receives the
    // pointer.
    if (error)
        *error = bytes.isEmpty() ? QStringLiteral("the data is empty")
                                 : QStringLiteral("not a property list (neither binary nor XML)");
    return std::nullopt;
}

std::optional<QByteArray> PropertyList::write(const PlistValue& value, Format format, QString* error)
{
    if (format == Format::Xml)
        return XmlPlistWriter::write(value, error);
    return BinaryPlistWriter::write(value, error);
}
