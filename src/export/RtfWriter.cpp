/*
 * Writes styled text as RTF in two passes over its runs. The first collects the fonts and colours,
 * because RTF wants both tables ahead of the text; the second writes each run as a group that
 * refers to them by index. Both passes must derive a run's font and colour in the same way, or the
 * lookups would miss.
 */
#include "RtfWriter.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <cmath>

namespace RtfWriter {

namespace {
void appendEscaped(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            // Takes "\r\n" as one paragraph end by skipping the second character.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += "\\par\n";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == 0x2028) {
            out += "\\line ";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            // Other control characters are dropped.
            continue;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + QByteArray::number(static_cast<int16_t>(c)) + '?';
        }
    }
}

QString fontFamilyOf(const RichTextRun& run)
{
    QString family = run.fontFamily.isEmpty() ? systemFontFamily : run.fontFamily;
    // A semicolon ends an entry in the font table, so it cannot be part of a name.
    family.remove(QLatin1Char(';'));
    return family;
}

int halfPoints(const RichTextRun& run)
{
    // \fs counts half points: 13.5 pt gives 27, and the default 24 is 12 pt.
    return run.fontSize > 0 ? static_cast<int>(std::lround(run.fontSize * 2)) : 24;
}
}

QByteArray rtfFromRichText(const RichText& text)
{
    // The system font comes first so that it gets index 0, the one \deff0 names.
    QStringList fonts {systemFontFamily};
    QList<QColor> colours;
    for (const RichTextRun& run : text.runs()) {
        if (!fonts.contains(fontFamilyOf(run)))
            fonts << fontFamilyOf(run);
        if (run.color.isValid() && !colours.contains(run.color.toRgb()))
            colours << run.color.toRgb();
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + (i == 0 ? "\\fswiss" : "\\fnil") + "\\fcharset0 ";
        appendEscaped(out, fonts.at(i));
        out += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour. The collected colours therefore start
    // at 1, hence the + 1 at \cf below.
    out += "}\n{\\colortbl;";
    for (const QColor& colour : colours)
        out += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green())
            + "\\blue" + QByteArray::number(colour.blue()) + ';';
    out += "}\n\\pard\\plain\n";

    qsizetype pos = 0;
    for (const RichTextRun& run : text.runs()) {
        out += "{\\f" + QByteArray::number(fonts.indexOf(fontFamilyOf(run))) + "\\fs"
            + QByteArray::number(halfPoints(run));
        if (run.bold)
            out += "\\b";
        if (run.italic)
            out += "\\i";
        if (run.underline)
            out += "\\ul";
        if (run.color.isValid())
            out += "\\cf" + QByteArray::number(colours.indexOf(run.color.toRgb()) + 1);
        // This space ends the last control word and is not part of the text.
        out += ' ';
        appendEscaped(out, QStringView(text.text()).mid(pos, run.length));
        out += "}\n";
        pos += run.length;
    }
    out += "}\n";
    return out;
}

}
