// Feeds arbitrary bytes to the property-list readers, the keyed unarchiver and the dump.
#include "platform/archive/ArchiveDump.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/XmlPlistReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto plist = BinaryPlistReader::read(bytes)) {
        // What we read, we can write and read back.
        const auto again = BinaryPlistWriter::write(*plist);
        if (again && !BinaryPlistReader::read(*again))
            __builtin_trap();
    }
    XmlPlistReader::read(bytes);
    const ArchiveClassRegistry noClasses;
    KeyedUnarchiver unarchiver(bytes, &noClasses);
    unarchiver.decodeRootObject();
    for (const auto& record : unarchiver.decodedRecords())
        if (const auto generic = std::dynamic_pointer_cast<ArchivedObject>(record))
            generic->clear();
    ArchiveDump::dump(bytes);
    return 0;
}
