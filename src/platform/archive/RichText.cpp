/*
 * Holds text together with runs whose lengths add up to the text's length, and converts both to
 * and from a QTextDocument. The constructors and append() keep the runs in step with the text, and
 * addRun() merges equal neighbours. For documents, formatOf() and runOf() translate the attributes
 * of one run in each direction.
 */
#include "platform/archive/RichText.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sets only the attributes that the run has. The others stay absent from the format, which is how
// runOf() recognises them as unset.
QTextCharFormat formatOf(const RichTextRun& run)
{
    QTextCharFormat format;
    if (!run.fontFamily.isEmpty())
        format.setFontFamilies({run.fontFamily});
    if (run.fontSize > 0)
        format.setFontPointSize(run.fontSize);
    if (run.bold)
        format.setFontWeight(QFont::Bold);
    if (run.italic)
        format.setFontItalic(true);
    if (run.underline)
        format.setFontUnderline(true);
    if (run.color.isValid())
        format.setForeground(run.color);
    if (!run.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(run.link.toString());
    }
    return format;
}

RichTextRun runOf(const QTextCharFormat& format, qsizetype length)
{
    RichTextRun run;
    run.length = length;
    // Only the first family is kept, as a run has room for one.
    if (format.hasProperty(QTextFormat::FontFamilies))
        run.fontFamily = format.fontFamilies().toStringList().value(0);
    if (format.hasProperty(QTextFormat::FontPointSize))
        run.fontSize = format.fontPointSize();
    // Heavier weights count as bold too, and formatOf() writes them back as plain Bold.
    run.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    // An absent brush would still yield a valid black, which would then pass for a chosen colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.color = format.foreground().color();
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        run.link = QUrl(format.anchorHref());
    return run;
}

}

// Leaves the length out, so that runs of different lengths can be merged.
bool RichTextRun::sameAttributes(const RichTextRun& other) const
{
    return fontFamily == other.fontFamily && fontSize == other.fontSize && bold == other.bold
        && italic == other.italic && underline == other.underline && color == other.color && link == other.link;
}

RichText::RichText(const QString& plainText) : m_text(plainText)
{
    // Empty text has no runs, rather than one of length 0.
    if (m_text.isEmpty())
        return;
    RichTextRun run;
    run.length = m_text.size();
    m_runs.append(run);
}

RichText::RichText(const QString& text, QList<RichTextRun> runs) : m_text(text)
{
    m_runs.reserve(runs.size() + 1);
    qsizetype covered = 0;
    for (const RichTextRun& run : runs) {
        // For a text of 5, runs of 3 and 10 become 3 and 2. Runs after that, and those with a
        // length of 0 or less, are skipped.
        const qsizetype length = std::min(run.length, text.size() - covered);
        if (length <= 0)
            continue;
        addRun(run, length);
        covered += length;
    }
    if (covered < text.size())
        addRun(RichTextRun(), text.size() - covered);
}

void RichText::append(const QString& text, const RichTextRun& attributes)
{
    if (text.isEmpty())
        return;
    m_text += text;
    addRun(attributes, text.size());
}

// The length inside the attributes is ignored; the parameter replaces it.
void RichText::addRun(const RichTextRun& attributes, qsizetype length)
{
    if (!m_runs.isEmpty() && m_runs.last().sameAttributes(attributes)) {
        m_runs.last().length += length;
        return;
    }
    m_runs.append(attributes);
    m_runs.last().length = length;
}

std::unique_ptr<QTextDocument> RichText::toTextDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    qsizetype pos = 0;
    for (const RichTextRun& run : m_runs) {
        // insertText() starts a new block at each line feed, and fromTextDocument() turns the
        // block boundary back into one.
        cursor.insertText(m_text.mid(pos, run.length), formatOf(run));
        pos += run.length;
    }
    return document;
}

RichText RichText::fromTextDocument(const QTextDocument& document)
{
    RichText rich;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty block has no fragments, so the line feed after it takes the block's own format.
        QTextCharFormat last = block.charFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            // Replaces one character by one, so the run length is the same before and after.
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            last = fragment.charFormat();
            rich.append(text, runOf(last, text.size()));
        }
        // The line feed stands between blocks and not after the last: blocks "a" and "b" give
        // "a\nb", and an empty document gives empty text. It takes the format of the text before
        // it, so it usually joins that run.
        if (block.next().isValid())
            rich.append(QStringLiteral("\n"), runOf(last, 1));
    }
    return rich;
}
