/*
 * Converts between a QColor and the keyed fields of an archived colour. Encoding has a single
 * form, RGB text under space 1, while decoding lets the stored space number choose the key, the
 * number of components and the way the QColor is built. Component text goes through one parser
 * that refuses malformed text as a whole, so decoding gives a complete colour or none.
 */
#include "platform/archive/ColorCoder.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/NumberText.h"

#include <algorithm>
#include <charconv>

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The numbers of a component text such as "0.5 0.25 1\0", each clamped to 0..1.
std::optional<QList<float>> components(const QByteArray& text, int minimum, int maximum)
{
    const char* p = text.constData();
    const char* end = p + text.size();
    // The check after each number accepts only a space or the end, so a terminating NUL left in
    // place would make the last number fail.
    while (end != p && end[-1] == '\0')
        --end;
    QList<float> values;
    for (;;) {
        while (p != end && isSpace(*p))
            ++p;
        if (p == end)
            break;
        if (values.size() == maximum)
            return std::nullopt;
        // from_chars takes no leading plus, so it is skipped here; "+-1" keeps its plus and is
        // refused.
        if (*p == '+' && end - p > 1 && p[1] != '-')
            ++p;
        float v = 0;
        const auto parsed = std::from_chars(p, end, v);
        // NaN is the value that fails v == v, and clamp would let it through. Text running
        // straight on, as in "0.5x", is refused too.
        if (parsed.ec != std::errc() || !(v == v) || (parsed.ptr != end && !isSpace(*parsed.ptr)))
            return std::nullopt;
        p = parsed.ptr;
        values.append(std::clamp(v, 0.0f, 1.0f));
    }
    if (values.size() < minimum)
        return std::nullopt;
    return values;
}

}

PlistValue ColorCoder::encode(const QColor& color, KeyedArchiver& coder)
{
    if (!color.isValid())
        return PlistValue::uid(0);
    const QColor rgb = color.toRgb();
    NumberText text(9);
    text << rgb.redF() << " " << rgb.greenF() << " " << rgb.blueF();
    // A 16-bit alpha of 65534 still reads as 255 in 8 bits, so the second test keeps such a colour
    // from being written as opaque.
    if (rgb.alpha() != 255 || rgb.rgba64().alpha() != 65535)
        text << " " << rgb.alphaF();
    const QByteArray bytes = text.bytes() + '\0';
    return coder.encodeClassObject(QStringLiteral("NSColor"), {QStringLiteral("NSColor"), QStringLiteral("NSObject")}, [&] {
        coder.encodeInt32(1, QStringLiteral("NSColorSpace"));
        coder.encodeBytes(bytes, QStringLiteral("NSRGB"));
    });
}

std::optional<QVariant> ColorCoder::decode(KeyedUnarchiver& coder)
{
    const int space = coder.decodeInt32(QStringLiteral("NSColorSpace"));
    switch (space) {
    case 1: case 2: {
        QByteArray text = coder.decodeBytes(QStringLiteral("NSRGB"));
        if (text.isEmpty())
            text = coder.decodeBytes(QStringLiteral("NSComponents"));
        const auto c = components(text, 3, 4);
        if (!c)
            return std::nullopt;
        // A missing fourth number means opaque, which matches encode() leaving alpha out.
        return QColor::fromRgbF(c->at(0), c->at(1), c->at(2), c->value(3, 1.0f));
    }
    case 3: case 4: {
        const auto c = components(coder.decodeBytes(QStringLiteral("NSWhite")), 1, 2);
        if (!c)
            return std::nullopt;
        return QColor::fromRgbF(c->at(0), c->at(0), c->at(0), c->value(1, 1.0f));
    }
    case 5: {
        const auto c = components(coder.decodeBytes(QStringLiteral("NSCYMK")), 4, 5);
        if (!c)
            return std::nullopt;
        return QColor::fromCmykF(c->at(0), c->at(1), c->at(2), c->at(3), c->value(4, 1.0f));
    }
    case 6: {
        const QVariant fallback = coder.decodeObject(QStringLiteral("NSColor"));
        // The nested object may decode to anything, so only a real QColor is passed on.
        if (fallback.typeId() == QMetaType::QColor)
            return fallback;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
