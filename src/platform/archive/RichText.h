#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <memory>

class QTextDocument;

// The attributes of one stretch of rich text. Unset attributes are empty, 0 or invalid.
struct RichTextRun {
    qsizetype length = 0;  // in UTF-16 units, as QString counts
    QString fontFamily;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;
    QUrl link;

    bool sameAttributes(const RichTextRun& other) const;
    bool operator==(const RichTextRun&) const = default;
};

// Text with attribute runs (NSAttributedString). The runs cover the text exactly: a plain
// value; copy freely. Conversion to and from QTextDocument serves the editors.
class RichText {
public:
    RichText() = default;
    explicit RichText(const QString& plainText);
    // Runs are cut to the text and the rest is covered by a run without attributes;
    // neighbouring runs with equal attributes are merged.
    RichText(const QString& text, QList<RichTextRun> runs);

    const QString& text() const { return m_text; }
    const QList<RichTextRun>& runs() const { return m_runs; }
    bool isEmpty() const { return m_text.isEmpty(); }

    void append(const QString& text, const RichTextRun& attributes);

    // A new document owned by the caller; call on the thread that will use it.
    std::unique_ptr<QTextDocument> toTextDocument() const;
    static RichText fromTextDocument(const QTextDocument& document);

    bool operator==(const RichText&) const = default;

private:
    // A run of the given length at the end of the text, merged into the last when their
    // attributes are equal.
    void addRun(const RichTextRun& attributes, qsizetype length);

    QString m_text;
    QList<RichTextRun> m_runs;
};

Q_DECLARE_METATYPE(RichText)
