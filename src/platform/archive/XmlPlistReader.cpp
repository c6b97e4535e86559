/*
 * Parses a property list by recursive descent over a stream reader, building each PlistValue as
 * its element closes. The parsing methods return false on failure and hand their result back
 * through a pointer; the first reason given is kept, and run turns it into the message. On
 * success, each method that reads an element leaves the reader on that element's end tag. The
 * loops over arrays and dictionaries depend on this, because they ask for the next start element
 * from there.
 */
#include "platform/archive/XmlPlistReader.h"

#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

class Parser {
public:
    explicit Parser(const QByteArray& bytes) : m_xml(bytes) {}

    std::optional<PlistValue> run(QString* error)
    {
        PlistValue value;
        const bool ok = document(&value);
        if (ok)
            return value;
        if (error)
            *error = m_error.isEmpty() ? m_xml.errorString() : m_error;
        // The line is where the reader stood when parsing stopped, so a bad value that spans
        // several lines is reported near its end.
        if (error && m_xml.lineNumber() > 0)
            *error += QStringLiteral(" (line %1)").arg(m_xml.lineNumber());
        return std::nullopt;
    }

private:
    // Keeps the first reason, the one closest to the cause, and returns false so that a check can
    // end in a single return.
    bool fail(const QString& reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return false;
    }

    bool document(PlistValue* out)
    {
        if (!m_xml.readNextStartElement())
            return fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("no property list element"));
        // The plist element is optional: a document whose root is itself a value is read as well.
        if (m_xml.name() == u"plist") {
            if (!m_xml.readNextStartElement())
                return fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("empty property list"));
            if (!value(0, out))
                return false;
            // The reader stands on the end tag of the value, so another start element here is a
            // second value beside it.
            if (m_xml.readNextStartElement())
                return fail(QStringLiteral("more than one value in the property list"));
        } else if (!value(0, out)) {
            return false;
        }
        // Reads on to the end of the document, so that malformed XML after a complete value still
        // refuses it.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return true;
    }

    // Reads up to the end tag of the current element. A child element inside is an error and is
    // not skipped.
    bool text(QString* out)
    {
        *out = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return !m_xml.hasError() || fail(m_xml.errorString());
    }

    bool value(int depth, PlistValue* out)
    {
        // The root has depth 0 and each container adds one, so depth 512 still passes and 513 is
        // refused. Testing before going deeper also bounds the call stack.
        if (depth > XmlPlistReader::maxDepth)
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(XmlPlistReader::maxDepth));
        const QStringView name = m_xml.name();
        QString t;
        if (name == u"dict")
            return dict(depth, out);
        if (name == u"array") {
            std::vector<PlistValue> items;
            // The loop ends in the same way at the end of the array and at an XML error, so the
            // error has to be asked for afterwards.
            while (m_xml.readNextStartElement()) {
                PlistValue item;
                if (!value(depth + 1, &item))
                    return false;
                items.push_back(item);
            }
            *out = PlistValue::array(std::move(items));
            return !m_xml.hasError() || fail(m_xml.errorString());
        }
        if (name == u"true" || name == u"false") {
            // Settled before text() runs: name is a view into the reader and may not be used once
            // the reader moves on. The text itself is dropped, but reading it brings the reader to
            // the end tag.
            const bool b = name == u"true";
            if (!text(&t))
                return false;
            *out = PlistValue::boolean(b);
            return true;
        }
        if (name == u"string") {
            if (!text(&t))
                return false;
            *out = PlistValue::string(t);
            return true;
        }
        if (name == u"integer")
            return text(&t) && integer(t.trimmed(), out);
        if (name == u"real")
            return text(&t) && real(t.trimmed(), out);
        if (name == u"date")
            return text(&t) && date(t.trimmed(), out);
        // Passed on untrimmed, since data() drops white space wherever it stands.
        if (name == u"data")
            return text(&t) && data(t, out);
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    // Keys and values alternate as sibling elements and are collected into two parallel lists in
    // document order. Repeated keys are passed on as they come.
    bool dict(int depth, PlistValue* out)
    {
        QStringList keys;
        std::vector<PlistValue> values;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"key")
                return fail(QStringLiteral("expected <key> in a dictionary, found <%1>").arg(m_xml.name()));
            QString key;
            if (!text(&key))
                return false;
            if (!m_xml.readNextStartElement())
                return fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("key \"%1\" has no value").arg(key));
            PlistValue v;
            if (!value(depth + 1, &v))
                return false;
            keys.append(key);
            values.push_back(v);
        }
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        // Only the exact shape counts as a UID: with a second key, or a value that is not an
        // integer, it stays an ordinary dictionary.
        if (keys.size() == 1 && keys.first() == u"CF$UID" && values.front().is(PlistValue::Kind::Integer)) {
            const qint64 uid = values.front().toInteger();
            if (uid < 0 || uid > qint64(std::numeric_limits<quint32>::max()) || values.front().isUnsignedBig())
                return fail(QStringLiteral("CF$UID %1 is out of range").arg(uid));
            *out = PlistValue::uid(quint32(uid));
            return true;
        }
        *out = PlistValue::dict(std::move(keys), std::move(values));
        return true;
    }

    bool integer(const QString& t, PlistValue* out)
    {
        bool ok = false;
        const bool hex = t.startsWith(u"0x") || t.startsWith(u"0X");
        // Hex digits are read as unsigned, so 0xFFFFFFFFFFFFFFFF arrives here as -1; the sign then
        // tells that the value needs the unsigned form. Decimal text is tried as signed first.
        const qint64 v = hex ? qint64(t.mid(2).toULongLong(&ok, 16)) : t.toLongLong(&ok, 10);
        if (ok) {
            *out = hex && v < 0 ? PlistValue::unsignedInteger(quint64(v)) : PlistValue::integer(v);
            return true;
        }
        // Reached by decimals above the signed range, such as 18446744073709551615, and by text
        // that is no number, which fails here again.
        const quint64 u = t.toULongLong(&ok, 10);
        if (!ok)
            return fail(QStringLiteral("invalid integer \"%1\"").arg(t.left(40)));
        *out = PlistValue::unsignedInteger(u);
        return true;
    }

    bool real(const QString& t, PlistValue* out)
    {
        const QString low = t.toLower();
        double v = 0;
        // The words are matched in any letter case, among them "nan", "+infinity" and "-infinity"
        // as XmlPlistWriter writes them.
        if (low == u"nan")
            v = std::numeric_limits<double>::quiet_NaN();
        else if (low == u"inf" || low == u"+inf" || low == u"infinity" || low == u"+infinity")
            v = std::numeric_limits<double>::infinity();
        else if (low == u"-inf" || low == u"-infinity")
            v = -std::numeric_limits<double>::infinity();
        else {
            bool ok = false;
            v = t.toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("invalid real \"%1\"").arg(t.left(40)));
        }
        *out = PlistValue::real(v);
        return true;
    }

    bool date(const QString& t, PlistValue* out)
    {
        // The result is kept as seconds from the reference date: negative before it, and whole,
        // because secsTo drops fractions.
        const QDateTime when = QDateTime::fromString(t, Qt::ISODate);
        if (!when.isValid())
            return fail(QStringLiteral("invalid date \"%1\"").arg(t.left(40)));
        *out = PlistValue::date(double(ReferenceDate::reference().secsTo(when)));
        return true;
    }

    bool data(const QString& t, PlistValue* out)
    {
        QByteArray compact;
        compact.reserve(t.size());
        // A character outside ASCII becomes "!", which is not in the base64 alphabet, so decoding
        // fails. Cut down to a byte it could pass for a valid one: U+0141 would turn into "A".
        for (const QChar c : t)
            if (!c.isSpace())
                compact.append(char(c.unicode() < 0x80 ? c.unicode() : '!'));
        // Without the abort option Qt skips invalid characters and returns whatever is left.
        const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(QStringLiteral("invalid base64 data"));
        *out = PlistValue::data(*decoded);
        return true;
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

}

bool XmlPlistReader::looksLikeXml(const QByteArray& bytes)
{
    // Only the first 512 bytes are looked at, after white space is trimmed. A byte order mark is
    // accepted only directly before the XML declaration, and a document that opens with a comment
    // is not recognized.
    const QByteArray head = bytes.left(512).trimmed();
    return head.startsWith("<?xml") || head.startsWith("\xEF\xBB\xBF<?xml") || head.startsWith("<!DOCTYPE plist")
        || head.startsWith("<plist");
}

std::optional<PlistValue> XmlPlistReader::read(const QByteArray& bytes, QString* error)
{
    return Parser(bytes).run(error);
}
