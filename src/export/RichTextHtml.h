#pragma once

#include "platform/archive/RichText.h"

#include <QString>

// Rich text as an HTML fragment: each run a span with its font, size, weight,
// slant, underline and colour, links as anchors, line breaks as <br>. Plain
// HTML that Qt's text documents and browsers read alike. Any thread.
namespace RichTextHtml {

QString fragment(const RichText& text);

// Text escaped for HTML, line breaks kept as <br>.
QString escaped(const QString& text);

}
