#include "platform/archive/ArchiveDump.h"

#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/RichText.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

namespace {

QString quoted(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\')
            out += QLatin1Char('\\') + c;
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString bytesText(const QByteArray& bytes)
{
    constexpr int shown = 32;
    return QStringLiteral("<data %1 bytes%2%3>")
        .arg(bytes.size())
        .arg(bytes.isEmpty() ? QString() : QStringLiteral(": ") + QString::fromLatin1(bytes.left(shown).toHex(' ')))
        .arg(bytes.size() > shown ? QStringLiteral(" ...") : QString());
}

QString realText(double v)
{
    return QString::number(v, 'g', 17);
}

class Printer {
public:
    QString text() const
    {
        return m_stopped ? m_out + QStringLiteral("... (output stops after %1 lines)\n").arg(ArchiveDump::maxLines) : m_out;
    }

    void line(int indent, const QString& s)
    {
        if (m_stopped)
            return;
        if (++m_lines > ArchiveDump::maxLines) {
            m_stopped = true;
            return;
        }
        m_out += QString(indent * 2, QLatin1Char(' ')) + s + QLatin1Char('\n');
    }

    // A label for a shared thing, or empty when it is shown for the first time.
    QString seen(const void* identity, bool* first)
    {
        const auto it = m_labels.constFind(identity);
        *first = it == m_labels.cend();
        if (*first) {
            const QString label = QStringLiteral("@%1").arg(m_labels.size() + 1);
            m_labels.insert(identity, label);
            return label;
        }
        return *it;
    }

    void variant(int indent, const QString& prefix, const QVariant& v)
    {
        if (m_stopped)
            return;
        const QMetaType type = v.metaType();
        if (type == QMetaType::fromType<std::shared_ptr<Archivable>>())
            return record(indent, prefix, v.value<std::shared_ptr<Archivable>>());
        if (type == QMetaType::fromType<RichText>())
            return richText(indent, prefix, v.value<RichText>());
        if (type == QMetaType::fromType<IndexSet>()) {
            QStringList parts;
            const IndexSet set = v.value<IndexSet>();
            for (const IndexSet::Range& r : set.ranges())
                parts.append(r.length == 1 ? QString::number(r.location)
                                           : QStringLiteral("%1-%2").arg(r.location).arg(r.location + r.length - 1));
            return line(indent, prefix + QStringLiteral("<index set {%1}>").arg(parts.join(QStringLiteral(", "))));
        }
        if (type == QMetaType::fromType<ArchiveImage>()) {
            const ArchiveImage image = v.value<ArchiveImage>();
            if (image.isNamed())
                return line(indent, prefix + QStringLiteral("<image named %1>").arg(quoted(image.name())));
            return line(indent, prefix + QStringLiteral("<image %1x%2, %3 encoded bytes>")
                                    .arg(image.size().width()).arg(image.size().height()).arg(image.encoded().size()));
        }
        switch (type.id()) {
        case QMetaType::UnknownType: return line(indent, prefix + QStringLiteral("nil"));
        case QMetaType::Bool: return line(indent, prefix + (v.toBool() ? QStringLiteral("YES") : QStringLiteral("NO")));
        case QMetaType::Float: case QMetaType::Double: return line(indent, prefix + realText(v.toDouble()));
        case QMetaType::QString: return line(indent, prefix + quoted(v.toString()));
        case QMetaType::QByteArray: return line(indent, prefix + bytesText(v.toByteArray()));
        case QMetaType::QDateTime:
            return line(indent, prefix + QStringLiteral("<date %1>").arg(v.toDateTime().toUTC().toString(Qt::ISODateWithMs)));
        case QMetaType::QUrl: return line(indent, prefix + QStringLiteral("<url %1>").arg(v.toUrl().toString()));
        case QMetaType::QColor: {
            const QColor c = v.value<QColor>();
            return line(indent, prefix + QStringLiteral("<color rgba(%1, %2, %3, %4)>")
                                    .arg(realText(c.redF()), realText(c.greenF()), realText(c.blueF()), realText(c.alphaF())));
        }
        case QMetaType::QPointF: {
            const QPointF p = v.toPointF();
            return line(indent, prefix + QStringLiteral("<point {%1, %2}>").arg(realText(p.x()), realText(p.y())));
        }
        case QMetaType::QSizeF: {
            const QSizeF s = v.toSizeF();
            return line(indent, prefix + QStringLiteral("<size {%1, %2}>").arg(realText(s.width()), realText(s.height())));
        }
        case QMetaType::QRectF: {
            const QRectF r = v.toRectF();
            return line(indent, prefix + QStringLiteral("<rect {{%1, %2}, {%3, %4}}>")
                                    .arg(realText(r.x()), realText(r.y()), realText(r.width()), realText(r.height())));
        }
        case QMetaType::QVariantList: return list(indent, prefix, v.toList());
        case QMetaType::QVariantMap: return map(indent, prefix, v.toMap());
        default: return line(indent, prefix + v.toString());
        }
    }

    void plist(int indent, const QString& prefix, const PlistValue& v)
    {
        if (m_stopped)
            return;
        switch (v.kind()) {
        case PlistValue::Kind::Null: return line(indent, prefix + QStringLiteral("null"));
        case PlistValue::Kind::Bool: return line(indent, prefix + (v.toBool() ? QStringLiteral("true") : QStringLiteral("false")));
        case PlistValue::Kind::Integer:
            return line(indent, prefix + (v.isUnsignedBig() ? QString::number(v.toUnsigned()) : QString::number(v.toInteger())));
        case PlistValue::Kind::Real: return line(indent, prefix + realText(v.toReal()));
        case PlistValue::Kind::Date: return line(indent, prefix + QStringLiteral("<date %1 s after 2001-01-01>").arg(realText(v.toReal())));
        case PlistValue::Kind::Data: return line(indent, prefix + bytesText(v.toData()));
        case PlistValue::Kind::String: return line(indent, prefix + quoted(v.toString()));
        case PlistValue::Kind::Uid: return line(indent, prefix + QStringLiteral("<UID %1>").arg(v.toUid()));
        default: break;
        }
        bool first = false;
        const QString label = v.items().empty() ? QString() : seen(v.identity(), &first);
        const QString open = v.is(PlistValue::Kind::Dict) ? QStringLiteral("{") : v.is(PlistValue::Kind::Set) ? QStringLiteral("set (") : QStringLiteral("[");
        const QString close = v.is(PlistValue::Kind::Dict) ? QStringLiteral("}") : v.is(PlistValue::Kind::Set) ? QStringLiteral(")") : QStringLiteral("]");
        if (label.isEmpty())
            return line(indent, prefix + open + close);
        if (!first)
            return line(indent, prefix + QStringLiteral("%1 (shown above)").arg(label));
        line(indent, prefix + label + QLatin1Char(' ') + open);
        for (size_t i = 0; i < v.items().size(); ++i)
            plist(indent + 1, v.is(PlistValue::Kind::Dict) ? quoted(v.keys().at(qsizetype(i))) + QStringLiteral(" = ") : QString(), v.items()[i]);
        line(indent, close);
    }

private:
    void record(int indent, const QString& prefix, const std::shared_ptr<Archivable>& r)
    {
        if (!r)
            return line(indent, prefix + QStringLiteral("nil"));
        bool first = false;
        const QString label = seen(r.get(), &first);
        if (!first)
            return line(indent, prefix + QStringLiteral("<%1 %2> (shown above)").arg(r->archiveClassName(), label));
        const auto generic = std::dynamic_pointer_cast<ArchivedObject>(r);
        if (!generic || generic->fields().isEmpty())
            return line(indent, prefix + QStringLiteral("<%1 %2>").arg(r->archiveClassName(), label));
        line(indent, prefix + QStringLiteral("<%1 %2> {").arg(r->archiveClassName(), label));
        for (const ArchivedObject::Field& field : generic->fields())
            variant(indent + 1, field.first + QStringLiteral(" = "), field.second);
        line(indent, QStringLiteral("}"));
    }

    void richText(int indent, const QString& prefix, const RichText& rich)
    {
        line(indent, prefix + QStringLiteral("<rich text %1> {").arg(quoted(rich.text())));
        qsizetype pos = 0;
        for (const RichTextRun& run : rich.runs()) {
            QStringList attrs;
            if (!run.fontFamily.isEmpty())
                attrs << QStringLiteral("font %1 %2").arg(quoted(run.fontFamily), realText(run.fontSize));
            if (run.bold) attrs << QStringLiteral("bold");
            if (run.italic) attrs << QStringLiteral("italic");
            if (run.underline) attrs << QStringLiteral("underline");
            if (run.color.isValid()) attrs << QStringLiteral("color %1").arg(run.color.name(QColor::HexArgb));
            if (!run.link.isEmpty()) attrs << QStringLiteral("link %1").arg(run.link.toString());
            line(indent + 1, QStringLiteral("run %1+%2 %3: %4")
                                 .arg(pos).arg(run.length).arg(quoted(rich.text().mid(pos, run.length)), attrs.join(QStringLiteral(", "))));
            pos += run.length;
        }
        line(indent, QStringLiteral("}"));
    }

    void list(int indent, const QString& prefix, const QVariantList& items)
    {
        if (items.isEmpty())
            return line(indent, prefix + QStringLiteral("[]"));
        bool first = false;
        const QString label = seen(items.constData(), &first);
        if (!first)
            return line(indent, prefix + QStringLiteral("%1 (shown above)").arg(label));
        line(indent, prefix + label + QStringLiteral(" ["));
        for (const QVariant& item : items)
            variant(indent + 1, QString(), item);
        line(indent, QStringLiteral("]"));
    }

    void map(int indent, const QString& prefix, const QVariantMap& m)
    {
        if (m.isEmpty())
            return line(indent, prefix + QStringLiteral("{}"));
        bool first = false;
        const QString label = seen(&*m.cbegin(), &first);
        if (!first)
            return line(indent, prefix + QStringLiteral("%1 (shown above)").arg(label));
        line(indent, prefix + label + QStringLiteral(" {"));
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            variant(indent + 1, quoted(it.key()) + QStringLiteral(" = "), it.value());
        line(indent, QStringLiteral("}"));
    }

    QString m_out;
    int m_lines = 0;
    bool m_stopped = false;
    QHash<const void*, QString> m_labels;
};

}

std::optional<QString> ArchiveDump::dump(const QByteArray& bytes, QString* error)
{
    static const ArchiveClassRegistry noClasses;
    KeyedUnarchiver unarchiver(bytes, &noClasses);
    if (unarchiver.isPlainPropertyList() && unarchiver.propertyList())
        return QStringLiteral("property list (not a keyed archive)\n") + dumpPropertyList(*unarchiver.propertyList());
    Printer printer;
    const QStringList keys = unarchiver.topKeys();
    QVariantList values;
    for (const QString& key : keys)
        values.append(unarchiver.decodeTopObject(key));
    unarchiver.decodeRootObject();
    if (unarchiver.isValid()) {
        printer.line(0, QStringLiteral("keyed archive, %1 objects").arg(unarchiver.objectCount()));
        for (qsizetype i = 0; i < keys.size(); ++i)
            printer.variant(0, keys.at(i) + QStringLiteral(" = "), values.at(i));
        for (const QString& warning : unarchiver.warnings())
            printer.line(0, QStringLiteral("note: ") + warning);
    }
    // Generic objects may refer to each other in cycles; empty them so that they are freed.
    for (const std::shared_ptr<Archivable>& record : unarchiver.decodedRecords())
        if (const auto generic = std::dynamic_pointer_cast<ArchivedObject>(record))
            generic->clear();
    if (!unarchiver.isValid()) {
        if (error)
            *error = unarchiver.errorString();
        return std::nullopt;
    }
    return printer.text();
}

QString ArchiveDump::dumpPropertyList(const PlistValue& value)
{
    Printer printer;
    printer.plist(0, QString(), value);
    return printer.text();
}

QString ArchiveDump::dumpValue(const QVariant& value)
{
    Printer printer;
    printer.variant(0, QString(), value);
    return printer.text();
}
