#pragma once

#include "platform/archive/RichText.h"

#include <QByteArray>
#include <QString>

// Turns styled text into an RTF document (7-bit, characters outside ASCII as
// \u escapes) that word processors open. Fonts, sizes, bold, italic,
// underline and colours are kept; "\r", "\n" and "\r\n" end paragraphs.
// Runs without a font use the system font; runs without a size are 12 pt.
namespace RtfWriter {

inline const QString systemFontFamily = QStringLiteral("Helvetica");

QByteArray rtfFromRichText(const RichText& text);

}
