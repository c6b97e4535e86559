/*
 * Feeds small rich texts to RichTextHtml::fragment and compares each result with the exact HTML
 * expected. The runs of a text carry its styles and links, while the text itself supplies the
 * characters to escape. The comparison covers the whole string, so even a changed order of the
 * style properties fails a case.
 */
#include "export/RichTextHtml.h"

#include <gtest/gtest.h>

// Notes become HTML that a report shows as written: every text escaped, only
// links that open a page, a mail or a file, and no CSS a font name can end.
TEST(RichTextHtmlTest, RunsBecomeSpansAndNothingEscapesThem)
{
    // The length given covers the whole text of its case: 8 for "Bold red", 4 for "site", 5 for
    // "click".
    const auto run = [](qsizetype length, auto&& set) {
        RichTextRun r;
        r.length = length;
        set(r);
        return r;
    };
    // In the font case the quote, semicolon, colons, slashes and parentheses drop out of the name,
    // while letters and the space stay.
    const struct {
        const char* what;
        RichText text;
        QString html;
    } cases[] = {
        {"plain text, escaped, line breaks kept", RichText("a < b & c\nd"), "a &lt; b &amp; c<br>d"},
        {"styles of a run",
         RichText("Bold red", {run(8, [](RichTextRun& r) {
                                   r.bold = true;
                                   r.italic = true;
                                   r.fontSize = 14;
                                   r.color = QColor(255, 0, 0);
                               })}),
         "<span style=\"font-size:14pt;font-weight:bold;font-style:italic;color:#ff0000\">Bold red</span>"},
        {"a web link",
         RichText("site", {run(4, [](RichTextRun& r) { r.link = QUrl("https://example.com/a?b=1&c=2"); })}),
         "<a href=\"https://example.com/a?b=1&amp;c=2\">site</a>"},
        {"a script link is dropped",
         RichText("click", {run(5, [](RichTextRun& r) { r.link = QUrl("javascript:alert(1)"); })}), "click"},
        {"a font name cannot add CSS",
         RichText("x", {run(1, [](RichTextRun& r) { r.fontFamily = "Evil'; background:url(http://t/x)"; })}),
         "<span style=\"font-family:'Evil backgroundurlhttptx'\">x</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichTextHtml::fragment(c.text).toStdString(), c.html.toStdString()) << c.what;
}
