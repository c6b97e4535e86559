#include "platform/archive/ColorCoder.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

#include <algorithm>

namespace {

QString component(float v)
{
    return QString::number(double(v), 'g', 9);
}

std::optional<QList<float>> components(const QByteArray& text, int minimum, int maximum)
{
    QByteArray t = text;
    while (t.endsWith('\0'))
        t.chop(1);
    const QList<QByteArray> parts = t.simplified().split(' ');
    if (parts.size() < minimum || parts.size() > maximum)
        return std::nullopt;
    QList<float> values;
    for (const QByteArray& p : parts) {
        bool ok = false;
        const float v = p.toFloat(&ok);
        if (!ok || !(v == v))
            return std::nullopt;
        values.append(std::clamp(v, 0.0f, 1.0f));
    }
    return values;
}

}

PlistValue ColorCoder::encode(const QColor& color, KeyedArchiver& coder)
{
    if (!color.isValid())
        return PlistValue::uid(0);
    const QColor rgb = color.toRgb();
    QString text = component(rgb.redF()) + QLatin1Char(' ') + component(rgb.greenF()) + QLatin1Char(' ') + component(rgb.blueF());
    if (rgb.alpha() != 255 || rgb.rgba64().alpha() != 65535)
        text += QLatin1Char(' ') + component(rgb.alphaF());
    QByteArray bytes = text.toLatin1();
    bytes.append('\0');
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
        if (fallback.typeId() == QMetaType::QColor)
            return fallback;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
