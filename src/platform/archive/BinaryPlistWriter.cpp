#include "platform/archive/BinaryPlistWriter.h"

#include "platform/archive/BinaryPlistStream.h"

std::optional<QByteArray> BinaryPlistWriter::write(const PlistValue& value, QString* error)
{
    BinaryPlistStream stream;
    const std::optional<BinaryPlistStream::Object> top = stream.value(value, error);
    if (!top)
        return std::nullopt;
    return stream.finish(*top);
}
