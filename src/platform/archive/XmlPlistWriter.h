#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>

// Writes an XML property list in the usual layout (tab indentation, the Apple DOCTYPE).
// UIDs become {"CF$UID": n} dictionaries, sets become arrays, dates keep whole seconds.
// Every reference to a shared value writes it again. Stateless; any thread.
class XmlPlistWriter {
public:
    static QByteArray write(const PlistValue& value);
};
