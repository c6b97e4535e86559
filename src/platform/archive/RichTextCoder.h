#pragma once

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/PlistValue.h"
#include "platform/archive/RichText.h"

#include <QVariant>

#include <optional>

class KeyedUnarchiver;

// NSAttributedString / NSMutableAttributedString: "NSString", and "NSAttributes" (one
// dictionary when one run covers the text, else an array of dictionaries with
// "NSAttributeInfo" holding (run length in UTF-16 units, dictionary index) varint pairs).
// Run attributes map to the AppKit keys NSFont (name "Family-BoldItalic", size), NSColor,
// NSUnderline and NSLink.
class RichTextCoder {
public:
    static PlistValue encode(const RichText& text, KeyedArchiver& coder, KeyedArchiver::ValueOptions options);
    // nullopt when the object holds no string.
    static std::optional<QVariant> decode(KeyedUnarchiver& coder);
};
