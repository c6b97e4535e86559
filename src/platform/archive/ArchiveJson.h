#pragma once

#include "platform/archive/JsonWriter.h"
#include "platform/archive/PlistValue.h"
#include "platform/archive/SharedMarks.h"

#include <QVariant>

class RichText;

// Decoded archive values and property-list values as JSON, through a JsonWriter.
//
// Strings, booleans, integers (every digit kept), reals and nil map to their JSON kinds;
// arrays and dictionaries to arrays and objects in their own order. A record is an object
// whose first key "$class" names its class, followed by its fields. What JSON lacks is an
// object with one marker key: {"$data": base64}, {"$date": "ISO 8601, UTC"} (null when out
// of range), {"$url": text}, {"$uid": n}, {"$set": [...]}, {"$color": [r, g, b, a]},
// {"$point": [x, y]}, {"$size": [w, h]}, {"$rect": [x, y, w, h]},
// {"$indexSet": [[location, length], ...]}, {"$image": {"name": n}} or
// {"$image": {"width": w, "height": h, "data": base64}},
// {"$richText": text, "runs": [...]}, {"$real": "nan" | "inf" | "-inf"}.
// A key of the archive's own that begins with "$" is written with one more "$" in front.
//
// A record or container reached more than once is written in full the first time with
// "$id": n (an array then as {"$id": n, "$array": [...]}) and as {"$ref": n} after, which
// also ends cycles. survey() every value before writing any of them; ids are shared by
// every value written through one ArchiveJson.
class ArchiveJson {
public:
    explicit ArchiveJson(JsonWriter& writer);

    void survey(const QVariant& value);
    void survey(const PlistValue& value);
    void write(const QVariant& value);
    void write(const PlistValue& value);

    // The marks of this writer, for callers that write records of their own alongside.
    SharedMarks& marks() { return m_marks; }

    // The attribute runs as an array of {"length", "fontFamily", "fontSize", "bold",
    // "italic", "underline", "color", "link"}, unset attributes left out.
    static void writeRuns(JsonWriter& writer, const RichText& text);
    static void writeColour(JsonWriter& writer, const QVariant& colour);

private:
    bool startShared(const void* identity, bool isArray, const char* arrayKey);
    void writeRecord(const QVariant& value);
    void writeList(const QVariantList& list);
    void writeMap(const QVariantMap& map);
    void writePlistContainer(const PlistValue& value);

    JsonWriter& m_writer;
    SharedMarks m_marks;
};
