#include "platform/archive/KeyedArchiver.h"

#include "platform/archive/ArchiveImage.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/ColorCoder.h"
#include "platform/archive/ImageCoder.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/IndexSetCoder.h"
#include "platform/archive/RichText.h"
#include "platform/archive/RichTextCoder.h"

#include <QColor>
#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QSaveFile>
#include <QSizeF>
#include <QUrl>

namespace {

constexpr int maxValueDepth = 512;

QStringList chain(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out.append(QString::fromLatin1(n));
    out.append(QStringLiteral("NSObject"));
    return out;
}

// Built once: every date, URL, container and value object names its class chain.
const QStringList nsArrayChain = chain({"NSArray"});
const QStringList nsDateChain = chain({"NSDate"});
const QStringList nsDictionaryChain = chain({"NSDictionary"});
const QStringList nsMutableArrayChain = chain({"NSMutableArray", "NSArray"});
const QStringList nsMutableDataChain = chain({"NSMutableData", "NSData"});
const QStringList nsMutableDictionaryChain = chain({"NSMutableDictionary", "NSDictionary"});
const QStringList nsMutableStringChain = chain({"NSMutableString", "NSString"});
const QStringList nsURLChain = chain({"NSURL"});
const QStringList nsValueChain = chain({"NSValue"});

QString escapedKey(const QString& key)
{
    return key.startsWith(QLatin1Char('$')) ? QLatin1Char('$') + key : key;
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

}

KeyedArchiver::KeyedArchiver()
{
    m_objects.push_back(PlistValue::string(QStringLiteral("$null")));
}

void KeyedArchiver::put(const QString& key, const PlistValue& value)
{
    if (m_frames.empty()) {
        m_errors.append(QStringLiteral("\"%1\" encoded outside of an object").arg(key));
        return;
    }
    m_frames.back().keys.append(escapedKey(key));
    m_frames.back().values.push_back(value);
}

void KeyedArchiver::encodeBool(bool value, const QString& key) { put(key, PlistValue::boolean(value)); }
void KeyedArchiver::encodeInt32(qint32 value, const QString& key) { put(key, PlistValue::integer(value)); }
void KeyedArchiver::encodeInt64(qint64 value, const QString& key) { put(key, PlistValue::integer(value)); }
void KeyedArchiver::encodeFloat(float value, const QString& key) { put(key, PlistValue::real32(value)); }
void KeyedArchiver::encodeDouble(double value, const QString& key) { put(key, PlistValue::real(value)); }
void KeyedArchiver::encodeBytes(const QByteArray& bytes, const QString& key) { put(key, PlistValue::data(bytes)); }
void KeyedArchiver::encodePlistValue(const PlistValue& value, const QString& key) { put(key, value); }

void KeyedArchiver::encodeObject(const QVariant& value, const QString& key, ValueOptions options)
{
    put(key, objectReference(value, options));
}

PlistValue KeyedArchiver::classReference(const QString& className, const QStringList& classChain)
{
    if (const auto it = m_classes.constFind(className); it != m_classes.cend())
        return PlistValue::uid(*it);
    std::vector<PlistValue> names;
    for (const QString& n : classChain)
        names.push_back(PlistValue::string(n));
    const quint32 index = quint32(m_objects.size());
    m_objects.push_back(PlistValue::dict({QStringLiteral("$classname"), QStringLiteral("$classes")},
                                         {PlistValue::string(className), PlistValue::array(std::move(names))}));
    m_classes.insert(className, index);
    return PlistValue::uid(index);
}

PlistValue KeyedArchiver::plainObject(const PlistValue& value)
{
    m_objects.push_back(value);
    return PlistValue::uid(quint32(m_objects.size() - 1));
}

PlistValue KeyedArchiver::encodeClassObject(const QString& className, const QStringList& classChain,
                                            const std::function<void()>& encodeFields)
{
    const quint32 index = quint32(m_objects.size());
    m_objects.push_back(PlistValue());  // reserved: parents come before their children
    static const QString classKey = QStringLiteral("$class");
    m_frames.emplace_back();
    m_frames.back().keys.append(classKey);
    m_frames.back().values.emplace_back();  // the class, once the fields have made their objects
    encodeFields();
    Frame frame = std::move(m_frames.back());
    m_frames.pop_back();
    frame.values.front() = classReference(className, classChain);
    m_objects[index] = PlistValue::unindexedDict(std::move(frame.keys), std::move(frame.values));
    return PlistValue::uid(index);
}

PlistValue KeyedArchiver::stringObject(const QString& text, ValueOptions options)
{
    if (options & MutableStrings)
        return encodeClassObject(QStringLiteral("NSMutableString"), nsMutableStringChain,
                                 [&] { encodePlistValue(PlistValue::string(text), QStringLiteral("NS.string")); });
    if (const auto it = m_strings.constFind(text); it != m_strings.cend())
        return PlistValue::uid(*it);
    const PlistValue ref = plainObject(PlistValue::string(text));
    m_strings.insert(text, ref.toUid());
    return ref;
}

PlistValue KeyedArchiver::recordReference(const std::shared_ptr<Archivable>& record)
{
    if (!record)
        return PlistValue::uid(0);
    if (const auto it = m_records.find(record.get()); it != m_records.end())
        return PlistValue::uid(it->second);
    const quint32 index = quint32(m_objects.size());
    m_records.emplace(record.get(), index);
    m_heldRecords.push_back(record);
    const Archivable& r = *record;
    return encodeClassObject(r.archiveClassName(), r.archiveClassChain(), [&] { r.encodeWithCoder(*this); });
}

PlistValue KeyedArchiver::objectReference(const QVariant& value, ValueOptions options)
{
    if (m_depth >= maxValueDepth) {
        m_errors.append(QStringLiteral("values nested deeper than %1 levels").arg(maxValueDepth));
        return PlistValue::uid(0);
    }
    ++m_depth;
    const PlistValue ref = valueReference(value, options);
    --m_depth;
    return ref;
}

PlistValue KeyedArchiver::valueReference(const QVariant& value, ValueOptions options)
{
    const bool mutableContainers = options & MutableContainers;
    const QMetaType type = value.metaType();
    if (!value.isValid() || type == QMetaType::fromType<std::nullptr_t>())
        return PlistValue::uid(0);
    if (type == QMetaType::fromType<std::shared_ptr<Archivable>>())
        return recordReference(value.value<std::shared_ptr<Archivable>>());
    if (type == QMetaType::fromType<RichText>())
        return RichTextCoder::encode(value.value<RichText>(), *this, options);
    if (type == QMetaType::fromType<IndexSet>())
        return IndexSetCoder::encode(value.value<IndexSet>(), *this, options);
    if (type == QMetaType::fromType<ArchiveImage>())
        return ImageCoder::encode(value.value<ArchiveImage>(), *this);

    switch (type.id()) {
    case QMetaType::Bool: return plainObject(PlistValue::boolean(value.toBool()));
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return plainObject(PlistValue::integer(value.toLongLong()));
    case QMetaType::ULong: case QMetaType::ULongLong:
        return plainObject(PlistValue::unsignedInteger(value.toULongLong()));
    case QMetaType::Float: return plainObject(PlistValue::real32(value.toFloat()));
    case QMetaType::Double: return plainObject(PlistValue::real(value.toDouble()));
    case QMetaType::QString: return stringObject(value.toString(), options);
    case QMetaType::QByteArray:
        if (mutableContainers)
            return encodeClassObject(QStringLiteral("NSMutableData"), nsMutableDataChain, [&] {
                encodeBytes(value.toByteArray(), QStringLiteral("NS.data"));
            });
        return plainObject(PlistValue::data(value.toByteArray()));
    case QMetaType::QDateTime: {
        const double seconds = ReferenceDate::toSeconds(value.toDateTime());
        return encodeClassObject(QStringLiteral("NSDate"), nsDateChain,
                                 [&] { encodeDouble(seconds, QStringLiteral("NS.time")); });
    }
    case QMetaType::QUrl:
        return encodeClassObject(QStringLiteral("NSURL"), nsURLChain, [&] {
            encodePlistValue(PlistValue::uid(0), QStringLiteral("NS.base"));
            encodeObject(QString::fromUtf8(value.toUrl().toEncoded()), QStringLiteral("NS.relative"));
        });
    case QMetaType::QVariantList: case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        const QString name = mutableContainers ? QStringLiteral("NSMutableArray") : QStringLiteral("NSArray");
        return encodeClassObject(name, mutableContainers ? nsMutableArrayChain : nsArrayChain, [&] {
            std::vector<PlistValue> refs;
            refs.reserve(size_t(list.size()));
            for (const QVariant& item : list)
                refs.push_back(objectReference(item, options));
            encodePlistValue(PlistValue::array(std::move(refs)), QStringLiteral("NS.objects"));
        });
    }
    case QMetaType::QVariantMap: case QMetaType::QVariantHash: {
        const QVariantMap map = value.toMap();
        const QString name = mutableContainers ? QStringLiteral("NSMutableDictionary") : QStringLiteral("NSDictionary");
        return encodeClassObject(name, mutableContainers ? nsMutableDictionaryChain : nsDictionaryChain, [&] {
            std::vector<PlistValue> keys;
            std::vector<PlistValue> objects;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                keys.push_back(objectReference(it.key(), options & MutableStrings));
                objects.push_back(objectReference(it.value(), options));
            }
            encodePlistValue(PlistValue::array(std::move(keys)), QStringLiteral("NS.keys"));
            encodePlistValue(PlistValue::array(std::move(objects)), QStringLiteral("NS.objects"));
        });
    }
    case QMetaType::QColor: return ColorCoder::encode(value.value<QColor>(), *this);
    case QMetaType::QPointF: case QMetaType::QPoint: {
        const QPointF p = value.toPointF();
        return encodeClassObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            encodeInt32(1, QStringLiteral("NS.special"));
            encodeObject(QStringLiteral("{%1, %2}").arg(number(p.x()), number(p.y())), QStringLiteral("NS.pointval"));
        });
    }
    case QMetaType::QSizeF: case QMetaType::QSize: {
        const QSizeF s = value.toSizeF();
        return encodeClassObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            encodeInt32(2, QStringLiteral("NS.special"));
            encodeObject(QStringLiteral("{%1, %2}").arg(number(s.width()), number(s.height())), QStringLiteral("NS.sizeval"));
        });
    }
    case QMetaType::QRectF: case QMetaType::QRect: {
        const QRectF r = value.toRectF();
        return encodeClassObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            encodeInt32(3, QStringLiteral("NS.special"));
            encodeObject(QStringLiteral("{{%1, %2}, {%3, %4}}")
                             .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height())),
                         QStringLiteral("NS.rectval"));
        });
    }
    default: break;
    }
    m_errors.append(QStringLiteral("a value of type %1 cannot be archived").arg(QString::fromLatin1(type.name())));
    return PlistValue::uid(0);
}

PlistValue KeyedArchiver::finishWithRoot(const QVariant& root, ValueOptions options)
{
    const PlistValue rootRef = objectReference(root, options);
    std::vector<PlistValue> objects = std::move(m_objects);
    m_objects.clear();
    return PlistValue::dict(
        {QStringLiteral("$version"), QStringLiteral("$objects"), QStringLiteral("$archiver"), QStringLiteral("$top")},
        {PlistValue::integer(100000), PlistValue::array(std::move(objects)),
         PlistValue::string(QStringLiteral("NSKeyedArchiver")),
         PlistValue::dict({QStringLiteral("root")}, {rootRef})});
}

QByteArray KeyedArchiver::archivedDataWithRootObject(const QVariant& root, ValueOptions options, QString* error)
{
    KeyedArchiver archiver;
    const PlistValue archive = archiver.finishWithRoot(root, options);
    QString writeError;
    const std::optional<QByteArray> bytes = BinaryPlistWriter::write(archive, &writeError);
    if (error) {
        QStringList problems = archiver.errors();
        if (!bytes)
            problems.append(writeError);
        *error = problems.join(QStringLiteral("; "));
    }
    return bytes.value_or(QByteArray());
}

bool KeyedArchiver::archiveRootObjectToFile(const QVariant& root, const QString& path, ValueOptions options,
                                            QString* error)
{
    QString archiveError;
    const QByteArray bytes = archivedDataWithRootObject(root, options, &archiveError);
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Could not write \"%1\": %2").arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    };
    if (bytes.isEmpty())
        return failed(archiveError);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size())
        return failed(file.errorString());
    if (!file.commit())
        return failed(file.errorString());
    if (error)
        *error = archiveError;
    return true;
}
