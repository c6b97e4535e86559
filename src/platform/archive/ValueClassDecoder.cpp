/*
 * Turns an archived object into a Qt value in two steps: the class name picks a function through a
 * static table, and that function reads the object's fields by key from the coder. Mutable and
 * immutable classes share a function, and sets and ordered sets come out as plain lists. A
 * function answers nullopt when the fields it checks do not fit, and the whole value is then
 * refused. Points, sizes and rectangles are stored as text and go through parsePair, which tries a
 * quick byte parser before a more lenient one.
 */
#include "platform/archive/ValueClassDecoder.h"

#include "platform/archive/ColorCoder.h"
#include "platform/archive/ImageCoder.h"
#include "platform/archive/IndexSetCoder.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/RichTextCoder.h"

#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <QUrl>

#include <charconv>
#include <cmath>

namespace {

// decoderFor switches over these without a default, so a compiler can warn about a kind that has
// no decoder.
enum class Kind { String, Array, Dictionary, Data, Date, Url, Value, Color, RichText, IndexSet, Image };

// Built on the first call and shared by later ones; C++ makes the initialization of a local static
// thread-safe.
const QHash<QString, Kind>& classes()
{
    static const QHash<QString, Kind> table{
        {QStringLiteral("NSString"), Kind::String}, {QStringLiteral("NSMutableString"), Kind::String},
        {QStringLiteral("NSArray"), Kind::Array}, {QStringLiteral("NSMutableArray"), Kind::Array},
        {QStringLiteral("NSSet"), Kind::Array}, {QStringLiteral("NSMutableSet"), Kind::Array},
        {QStringLiteral("NSOrderedSet"), Kind::Array}, {QStringLiteral("NSMutableOrderedSet"), Kind::Array},
        {QStringLiteral("NSDictionary"), Kind::Dictionary}, {QStringLiteral("NSMutableDictionary"), Kind::Dictionary},
        {QStringLiteral("NSData"), Kind::Data}, {QStringLiteral("NSMutableData"), Kind::Data},
        {QStringLiteral("NSDate"), Kind::Date}, {QStringLiteral("NSURL"), Kind::Url},
        {QStringLiteral("NSValue"), Kind::Value}, {QStringLiteral("NSColor"), Kind::Color},
        {QStringLiteral("NSAttributedString"), Kind::RichText}, {QStringLiteral("NSMutableAttributedString"), Kind::RichText},
        {QStringLiteral("NSIndexSet"), Kind::IndexSet}, {QStringLiteral("NSMutableIndexSet"), Kind::IndexSet},
        {QStringLiteral("NSImage"), Kind::Image},
    };
    return table;
}

std::optional<QVariant> string(KeyedUnarchiver& coder)
{
    const QVariant v = coder.decodeObject(QStringLiteral("NS.string"));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v;
}

// Reads two layouts: a single NS.objects array, or numbered fields from NS.object.0 up to the
// first number that is missing. An object with neither gives an empty list, not nullopt.
std::optional<QVariant> array(KeyedUnarchiver& coder)
{
    if (coder.containsValueForKey(QStringLiteral("NS.objects"))) {
        std::optional<QVariantList> objects = coder.decodeStoredArray(QStringLiteral("NS.objects"));
        if (!objects)
            return std::nullopt;
        return QVariant(std::move(*objects));
    }
    QVariantList list;
    for (int i = 0; coder.containsValueForKey(QStringLiteral("NS.object.%1").arg(i)); ++i)
        list.append(coder.decodeObject(QStringLiteral("NS.object.%1").arg(i)));
    return list;
}

std::optional<QVariant> dictionary(KeyedUnarchiver& coder)
{
    QVariantList keyList;
    QVariantList valueList;
    if (coder.containsValueForKey(QStringLiteral("NS.keys")) || coder.containsValueForKey(QStringLiteral("NS.objects"))) {
        std::optional<QVariantList> keys = coder.decodeStoredArray(QStringLiteral("NS.keys"));
        std::optional<QVariantList> objects = coder.decodeStoredArray(QStringLiteral("NS.objects"));
        // Keys and values belong together by position, so a missing side or unequal lengths refuse
        // the whole dictionary instead of pairing wrongly.
        if (!keys || !objects || keys->size() != objects->size())
            return std::nullopt;
        keyList = std::move(*keys);
        valueList = std::move(*objects);
    } else {
        // The keys alone decide where the numbered layout ends; the object of the same number is
        // asked for without a check of its own.
        for (int i = 0; coder.containsValueForKey(QStringLiteral("NS.key.%1").arg(i)); ++i) {
            keyList.append(coder.decodeObject(QStringLiteral("NS.key.%1").arg(i)));
            valueList.append(coder.decodeObject(QStringLiteral("NS.object.%1").arg(i)));
        }
    }
    // Our writer, like QMap, gives the keys in order: each goes at the end.
    QVariantMap map;
    for (qsizetype i = 0; i < keyList.size(); ++i) {
        const QVariant& key = keyList.at(i);
        // The map takes only string keys, so a number such as 5 becomes "5", and a key that cannot
        // be converted costs its entry and a warning, not the dictionary. The end position is just
        // a hint to QMap: a key out of order still lands in its sorted place, and a repeated key
        // takes the later value.
        if (key.typeId() == QMetaType::QString || key.canConvert<QString>())
            map.insert(map.cend(), key.toString(), valueList.value(i));
        else
            coder.addWarning(QStringLiteral("a dictionary key of type %1 was skipped").arg(QString::fromLatin1(key.typeName())));
    }
    return map;
}

std::optional<QVariant> data(KeyedUnarchiver& coder)
{
    // Tested by presence, so a missing field refuses the object while a present but empty one
    // still goes to decodeBytes.
    if (!coder.containsValueForKey(QStringLiteral("NS.data")))
        return std::nullopt;
    return coder.decodeBytes(QStringLiteral("NS.data"));
}

std::optional<QVariant> date(KeyedUnarchiver& coder)
{
    const double seconds = coder.decodeDouble(QStringLiteral("NS.time"));
    // The range is tested before the conversion, so toDateTime gets only seconds that inRange
    // accepts.
    if (!ReferenceDate::inRange(seconds))
        return std::nullopt;
    return ReferenceDate::toDateTime(seconds);
}

std::optional<QVariant> url(KeyedUnarchiver& coder)
{
    const QVariant relative = coder.decodeObject(QStringLiteral("NS.relative"));
    if (relative.typeId() != QMetaType::QString)
        return std::nullopt;
    const QUrl rel = QUrl(relative.toString());
    // The base is an object of its own, so it arrives as a finished QUrl. A relative "c" on a base
    // path "/a/b" resolves to "/a/c"; a base of any other type is ignored and the relative part is
    // returned alone.
    const QVariant base = coder.decodeObject(QStringLiteral("NS.base"));
    if (base.typeId() == QMetaType::QUrl)
        return base.toUrl().resolved(rel);
    return rel;
}

std::optional<QVariant> value(KeyedUnarchiver& coder)
{
    // NS.special tells which geometry the object holds and so which field to read: 1 a point, 2 a
    // size, 3 a rectangle. Other numbers are refused at the end.
    const int special = coder.decodeInt32(QStringLiteral("NS.special"));
    if (special == 1 || special == 2) {
        const QString key = special == 1 ? QStringLiteral("NS.pointval") : QStringLiteral("NS.sizeval");
        const auto pair = ValueClassDecoder::parsePair(coder.decodeObject(key).toString());
        if (!pair)
            return std::nullopt;
        // Points and sizes share one text form, so for a size x is the width and y the height.
        return special == 1 ? QVariant(*pair) : QVariant(QSizeF(pair->x(), pair->y()));
    }
    if (special == 3) {
        // Splits "{{1, 2}, {3, 4}}" into "{1, 2}" and "{3, 4}", keeping the inner braces because
        // parsePair demands them. Static, so the pattern is set up once.
        static const QRegularExpression rect(QStringLiteral(R"(^\{\s*(\{[^}]*\})\s*,\s*(\{[^}]*\})\s*\}$)"));
        const auto m = rect.match(coder.decodeObject(QStringLiteral("NS.rectval")).toString().trimmed());
        const auto origin = m.hasMatch() ? ValueClassDecoder::parsePair(m.captured(1)) : std::nullopt;
        const auto size = m.hasMatch() ? ValueClassDecoder::parsePair(m.captured(2)) : std::nullopt;
        if (!origin || !size)
            return std::nullopt;
        return QRectF(*origin, QSizeF(size->x(), size->y()));
    }
    return std::nullopt;
}

// "{x, y}" as archivers write it, parsed from a copy of its bytes; nullopt for anything
// else, which the general path below then reads (or refuses).
std::optional<QPointF> parseWrittenPair(const QString& text)
{
    // Not null-terminated: end marks where the text stops. A text of 64 or more UTF-16 units does
    // not fit and is left to the general path.
    char bytes[64];
    const qsizetype size = text.size();
    if (size >= qsizetype(sizeof bytes))
        return std::nullopt;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return std::nullopt;
        bytes[i] = char(c);
    }
    const char* p = bytes;
    const char* const end = bytes + size;
    const auto skipSpaces = [&] {
        while (p != end && *p == ' ')
            ++p;
    };
    const auto expect = [&](char c) {
        skipSpaces();
        if (p == end || *p != c)
            return false;
        ++p;
        skipSpaces();
        return true;
    };
    double x = 0;
    double y = 0;
    if (!expect('{'))
        return std::nullopt;
    auto parsed = std::from_chars(p, end, x);
    // The comma operator moves p behind the number before expect looks for the separator; when the
    // number failed, p stays where it was.
    if (parsed.ec != std::errc() || (p = parsed.ptr, !expect(',')))
        return std::nullopt;
    parsed = std::from_chars(p, end, y);
    // expect has skipped the spaces after the brace, so if p is not at the end here, something
    // else follows the pair.
    if (parsed.ec != std::errc() || (p = parsed.ptr, !expect('}')) || p != end)
        return std::nullopt;
    return QPointF(x, y);
}

}

// Views only: drawings hold thousands of points, each read through here.
std::optional<QPointF> ValueClassDecoder::parsePair(const QString& text)
{
    if (const std::optional<QPointF> written = parseWrittenPair(text))
        return written;
    const QStringView t = QStringView(text).trimmed();
    if (!t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
        return std::nullopt;
    // The first and last characters differ, so the text has at least two and the length cannot
    // become negative.
    const QStringView inner = t.sliced(1, t.size() - 2);
    const qsizetype comma = inner.indexOf(QLatin1Char(','));
    // Exactly one comma is allowed: "{1}" and "{1, 2, 3}" are refused, and so is "{1,5, 2}" with
    // decimal commas.
    if (comma < 0 || inner.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return std::nullopt;
    bool okX = false;
    bool okY = false;
    const double x = inner.first(comma).trimmed().toDouble(&okX);
    const double y = inner.sliced(comma + 1).trimmed().toDouble(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPointF(x, y);
}

ValueClassDecoder::Decoder ValueClassDecoder::decoderFor(const QString& className)
{
    // Only exact names match; a class whose name is not in the table gets nullptr even if it
    // derives from one that is.
    const auto found = classes().constFind(className);
    if (found == classes().cend())
        return nullptr;
    switch (*found) {
    case Kind::String: return string;
    case Kind::Array: return array;
    case Kind::Dictionary: return dictionary;
    case Kind::Data: return data;
    case Kind::Date: return date;
    case Kind::Url: return url;
    case Kind::Value: return value;
    case Kind::Color: return ColorCoder::decode;
    case Kind::RichText: return RichTextCoder::decode;
    case Kind::IndexSet: return IndexSetCoder::decode;
    case Kind::Image: return ImageCoder::decode;
    }
    return nullptr;
}
