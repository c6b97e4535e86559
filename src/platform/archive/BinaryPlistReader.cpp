/*
 * Turns the bytes of a binary property list into one PlistValue by opening a checked document and
 * building everything under its top object.
 */
#include "platform/archive/BinaryPlistReader.h"

#include "platform/archive/BinaryPlistDocument.h"

bool BinaryPlistReader::hasBinaryHeader(const QByteArray& bytes)
{
    return bytes.startsWith("bplist");
}

std::optional<PlistValue> BinaryPlistReader::read(const QByteArray& bytes, QString* error)
{
    const std::optional<BinaryPlistDocument> document = BinaryPlistDocument::open(bytes, error);
    if (!document)
        return std::nullopt;
    return document->value(document->top());
}
