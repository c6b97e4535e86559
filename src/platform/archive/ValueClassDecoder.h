#pragma once

#include <QPointF>
#include <QString>
#include <QVariant>

#include <optional>

class KeyedUnarchiver;

// Decodes the Foundation and AppKit value classes into Qt values: NSString, NSArray, NSSet,
// NSOrderedSet, NSDictionary, NSData, NSDate, NSURL, NSValue (point, size, rect), NSColor,
// NSAttributedString, NSIndexSet, NSImage and their mutable forms.
class ValueClassDecoder {
public:
    // Decodes the object whose fields coder is reading; nullopt when its fields do not make
    // such a value.
    using Decoder = std::optional<QVariant> (*)(KeyedUnarchiver& coder);
    // The decoder of a class, or nullptr for classes that are not value classes.
    static Decoder decoderFor(const QString& className);
    // "{x, y}" as NSValue and NSImage write sizes and points.
    static std::optional<QPointF> parsePair(const QString& text);
};
