// Feeds arbitrary text to the link parser: it never fails, stays within the
// text it was given and never yields a piece it calls a path that holds a NUL.
#include "platform/files/LinkParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParsedLink link = LinkParser::parse(text);
    // Also as a link of each command, so the fuzzer need not find the prefixes.
    for (const char* prefix : {"tellreel://addplaylist/", "tellreel://link", "tellreel://playmedia"})
        LinkParser::parse(QString::fromLatin1(prefix) + text);
    for (const ParsedLink::Piece& piece : link.pieces)
        if (piece.decodable && piece.path.contains(QChar(0)))
            __builtin_trap();
    if (link.command == ParsedLink::Command::TooLong && LinkParser::lengthOf(text) <= LinkParser::maximumLength)
        __builtin_trap();
    return 0;
}
