#pragma once

#include "platform/archive/IndexSet.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/PlistValue.h"

#include <QVariant>

#include <optional>

class KeyedUnarchiver;

// NSIndexSet / NSMutableIndexSet: "NSRangeCount", then "NSLocation"/"NSLength" for one range
// or "NSRangeData" (location, length varint pairs) for several.
class IndexSetCoder {
public:
    static PlistValue encode(const IndexSet& set, KeyedArchiver& coder, KeyedArchiver::ValueOptions options);
    // nullopt when the range data is damaged.
    static std::optional<QVariant> decode(KeyedUnarchiver& coder);
};
