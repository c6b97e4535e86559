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
    static bool handles(const QString& className);
    // Decodes the object whose fields coder is reading as className; nullopt when its fields
    // do not make such a value.
    static std::optional<QVariant> decode(const QString& className, KeyedUnarchiver& coder);
    // "{x, y}" as NSValue and NSImage write sizes and points.
    static std::optional<QPointF> parsePair(const QString& text);
};
