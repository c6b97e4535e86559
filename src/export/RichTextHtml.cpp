/*
 * Builds HTML by cutting a styled text into its runs and wrapping a run's escaped slice in a span,
 * then in an anchor if its link qualifies. The text passes through the same escaping that is
 * offered on its own, and a font name through a filter before it enters the style. A run with no
 * styling and no accepted link stays bare text.
 */
#include "RichTextHtml.h"

namespace RichTextHtml {

QString escaped(const QString& text)
{
    // Escaping comes first: done later, it would turn the added <br> tags into visible text.
    QString html = text.toHtmlEscaped();
    // The pair goes before its halves, or "a\r\nb" would give two breaks.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QChar(0x2028), QStringLiteral("<br>"));
    html.replace(QChar(0x2029), QStringLiteral("<br>"));
    return html;
}

namespace {
// A family name that cannot end the CSS value: letters, digits, spaces and - _ . only.
QString fontFamilyForCss(const QString& family)
{
    // Quotes and semicolons drop out: "O'Neil; Sans" becomes "ONeil Sans".
    QString kept;
    for (const QChar c : family)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            kept += c;
    return kept;
}
}

QString fragment(const RichText& text)
{
    QString html;
    // Runs carry only a length, so their start is summed up here: runs of 3 and 4 characters are
    // read from 0 and 3.
    qsizetype at = 0;
    for (const RichTextRun& run : text.runs()) {
        const QString part = escaped(text.text().mid(at, run.length));
        at += run.length;
        QStringList style;
        if (!run.fontFamily.isEmpty())
            style << QStringLiteral("font-family:'%1'").arg(fontFamilyForCss(run.fontFamily));
        if (run.fontSize > 0)
            style << QStringLiteral("font-size:%1pt").arg(run.fontSize);
        if (run.bold)
            style << QStringLiteral("font-weight:bold");
        if (run.italic)
            style << QStringLiteral("font-style:italic");
        if (run.underline)
            style << QStringLiteral("text-decoration:underline");
        if (run.color.isValid())
            style << QStringLiteral("color:%1").arg(run.color.name(QColor::HexRgb));
        // Both values go into one arg call, so a "%2" inside the text is not taken for a
        // placeholder.
        QString span = style.isEmpty() ? part
                                       : QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(QLatin1Char(';')), part);
        // Only links that open a page, a mail or a file: the report runs no script.
        static const QStringList schemes {"http", "https", "mailto", "file"};
        // A link with another scheme, or none, loses its anchor but keeps its text.
        if (run.link.isValid() && schemes.contains(run.link.scheme().toLower()))
            span = QStringLiteral("<a href=\"%1\">%2</a>").arg(run.link.toString(QUrl::FullyEncoded).toHtmlEscaped(), span);
        html += span;
    }
    return html;
}

}
