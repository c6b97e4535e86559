/*
 * Runs a whole value tree through a stream onto an in-memory buffer, and returns the bytes only
 * when both adding the value and finishing the list succeed.
 */
#include "platform/archive/BinaryPlistWriter.h"

#include "platform/archive/BinaryPlistStream.h"

#include <QBuffer>

std::optional<QByteArray> BinaryPlistWriter::write(const PlistValue& value, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryPlistStream stream(buffer);
    const std::optional<BinaryPlistStream::Object> top = stream.value(value, error);
    if (!top)
        return std::nullopt;
    if (!stream.finish(*top, error))
        return std::nullopt;
    buffer.close();
    return bytes;
}
