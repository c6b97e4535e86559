/*
 * Builds one styled document that crosses the writer's awkward cases and checks it from two sides:
 * the raw RTF bytes against exact fragments, then the text and styles that LibreOffice reads back
 * from it. Both tests start from the same sample, so a change there shifts the expected strings in
 * both. The second test needs an office program on the PATH and is skipped without one; it must
 * look the program up before it converts anything.
 */
#include "export/RtfWriter.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {
// The defaults, an invalid colour and an empty family, stand for a run that sets neither.
RichTextRun style(double size, bool bold, bool italic, QColor colour = QColor(), const QString& family = QString())
{
    RichTextRun run;
    run.fontSize = size;
    run.bold = bold;
    run.italic = italic;
    run.color = colour;
    run.fontFamily = family;
    return run;
}

RichText sample()
{
    RichText text;
    text.append("Notes", style(14, true, false));
    // Bare carriage returns are paragraph breaks too; the pair leaves an empty line after the
    // heading. The later "\r\n" counts as one break, so a single newline precedes the euro sign in
    // the expected text.
    text.append("\r\r", RichTextRun());
    text.append("Über {braces} and \\ back\tslash", style(0, false, true, QColor(255, 0, 0), "Courier"));
    text.append("\rline one\nline two\r\n", RichTextRun());
    text.append("€ 5 — 🎬 ok", style(12, false, false, QColor(0, 0, 255)));
    return text;
}
}

class RtfWriterTest : public TestEnvironment {
protected:
    // The document converted by LibreOffice to the given format, or empty.
    QByteArray convert(const QByteArray& rtf, const QString& format, const QString& extension)
    {
        QFile file(path("doc.rtf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        file.close();
        QProcess office;
        // A private profile keeps the run apart from an office the user has open, which could
        // otherwise take over the request. The result keeps the base name, hence out/doc plus the
        // extension.
        office.start(m_office, {"-env:UserInstallation=" + QUrl::fromLocalFile(path("profile")).toString(),
                                "--headless", "--convert-to", format, "--outdir", path("out"), file.fileName()});
        EXPECT_TRUE(office.waitForFinished(120000)) << "converter timed out";
        QFile result(path("out/doc." + extension));
        return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
    }

    // A skip in a helper only leaves the helper: the test checks the answer and returns.
    bool findOffice()
    {
        // When neither name is found, m_office is left empty from the last try.
        for (const char* name : {"libreoffice", "soffice"})
            if (m_office = QStandardPaths::findExecutable(name); !m_office.isEmpty())
                return true;
        return false;
    }

    QString m_office;
};

TEST_F(RtfWriterTest, OutputIsSevenBitWithEscapedSpecialsAndUnicode)
{
    const QByteArray rtf = RtfWriter::rtfFromRichText(sample());
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    // Ü is U+00DC, decimal 220, and the question mark is the fallback for readers without Unicode.
    // The space after \tab ends the control word and is not text.
    EXPECT_TRUE(rtf.contains("\\u220?ber \\{braces\\} and \\\\ back\\tab slash"));
    // RTF takes signed 16-bit numbers: U+1F3AC splits into D83C and DFAC, and 55356 - 65536 =
    // -10180, 57260 - 65536 = -8276.
    EXPECT_TRUE(rtf.contains("\\u-10180?\\u-8276?")) << "a character beyond 16 bits as its two UTF-16 units";
    EXPECT_TRUE(rtf.contains("{\\f0\\fswiss\\fcharset0 Helvetica;}{\\f1\\fnil\\fcharset0 Courier;}"));
    // The empty entry before the first semicolon is the automatic colour, so red is number 1 and
    // blue number 2.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"));
}

TEST_F(RtfWriterTest, AWordProcessorReadsTheTextAndTheStyles)
{
    if (!findOffice())
        GTEST_SKIP() << "no libreoffice or soffice on PATH";
    const QByteArray rtf = RtfWriter::rtfFromRichText(sample());

    const QString text = QString::fromUtf8(convert(rtf, "txt:Text (encoded):UTF8", "txt"));
    EXPECT_EQ(text.trimmed().remove(QChar(0xFEFF)),
              QString("Notes\n\nÜber {braces} and \\ back\tslash\nline one\nline two\n€ 5 — 🎬 ok"));

    const QString html = QString::fromUtf8(convert(rtf, "html", "html")).toLower();
    EXPECT_TRUE(html.contains("#ff0000")) << "red notes";
    EXPECT_TRUE(html.contains("#0000ff")) << "blue notes";
    // Converters may write bold as a tag or as a style, so either form passes.
    EXPECT_TRUE(html.contains("<b>notes</b>") || html.contains("font-weight: bold")) << html.toStdString();
    EXPECT_TRUE(html.contains("courier"));
    EXPECT_TRUE(html.contains("<i>"));
}
