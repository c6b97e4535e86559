/*
 * Turns a graph of QVariants and records into the numbered objects of a keyed archive. A QVariant
 * enters at reference(), which limits the depth; valueReference() then picks a form by type and
 * returns a UID, the index of an entry in m_objects, with 0 for nil. Objects that have a class are
 * written by classObject(), whose fields gather on the stacks m_keys and m_values; nested objects
 * work above their caller's entries and cut the stacks back before returning. Tables of UIDs let
 * repeated strings, records, shared containers, colours and named images refer to one object.
 * finishWithRoot() walks the root, then writes the object table and the outer dictionary.
 */
#include "platform/archive/KeyedArchiver.h"

#include "platform/archive/ArchiveImage.h"
#include "platform/archive/ArchiveKey.h"
#include "platform/archive/ColorCoder.h"
#include "platform/archive/ImageCoder.h"
#include "platform/archive/NumberText.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/IndexSetCoder.h"
#include "platform/archive/ReferenceDate.h"
#include "platform/archive/RichText.h"
#include "platform/archive/RichTextCoder.h"
#include "platform/files/ReplacedFile.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QSaveFile>
#include <QSizeF>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Each level costs several nested calls, so this also bounds the call stack. The root is level 1;
// a value at level 512 is still written, one at level 513 becomes nil and leaves a line in
// errors().
constexpr int maxValueDepth = 512;

// Names run from the class itself up to its base: {"NSMutableArray", "NSArray"} gives
// NSMutableArray, NSArray, NSObject.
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

// The address of a container's contents when some other place holds them too, and so may
// lead to them again; nullptr for contents held only here, which are met once.
template <class Container>
const void* sharedContents(const QVariant& value)
{
    const auto* container = static_cast<const Container*>(value.constData());
    // An empty container has no first element whose address could be taken. Detached means a
    // reference count of one; a passing copy also counts as sharing, which costs only a table
    // entry and a held copy.
    if (container->isEmpty() || container->isDetached())
        return nullptr;
    return &*container->cbegin();
}

// The caller must pass one of the four container types: the default branch casts whatever is left
// to QVariantHash without a check.
const void* sharedContents(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList: return sharedContents<QVariantList>(value);
    case QMetaType::QStringList: return sharedContents<QStringList>(value);
    case QMetaType::QVariantMap: return sharedContents<QVariantMap>(value);
    default: return sharedContents<QVariantHash>(value);
    }
}

}

KeyedArchiver::KeyedArchiver(QIODevice& out)
    : m_stream(out), m_top(m_stream.reserve()), m_classKey(m_stream.string(QStringLiteral("$class")))
{
    // The first entry of m_objects gets UID 0, which is why 0 can stand for nil everywhere here
    // and for "not yet written" in the UID tables. Nothing may be added before it.
    addObject(m_stream.string(QStringLiteral("$null")));
}

// A field encoded while no object is open is dropped with an error line, and the archive goes on.
// Callers test this before they make the field's value, so a refused field leaves no unused object
// behind.
bool KeyedArchiver::insideRecord(const QString& key)
{
    if (m_openRecords > 0)
        return true;
    m_errors.append(QStringLiteral("\"%1\" encoded outside of an object").arg(key));
    return false;
}

// Adds one entry to each stack, which keeps key and value at the same offset from the start of the
// open object. The table is searched by the unescaped name, so a field name is escaped and turned
// into a stream object only the first time it is used.
void KeyedArchiver::put(const QString& key, Object value)
{
    if (const Object* name = m_fieldNames.find(key)) {
        m_keys.push_back(*name);
    } else {
        m_keys.push_back(m_stream.string(escapedArchiveKey(key)));
        m_fieldNames.insert(key, m_keys.back());
    }
    m_values.push_back(value);
}

quint32 KeyedArchiver::addObject(Object object)
{
    m_objects.push_back(object);
    return quint32(m_objects.size() - 1);
}

void KeyedArchiver::encodeBool(bool value, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.boolean(value));
}

void KeyedArchiver::encodeInt32(qint32 value, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.integer(value));
}

void KeyedArchiver::encodeInt64(qint64 value, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.integer(value));
}

void KeyedArchiver::encodeFloat(float value, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.real32(value));
}

void KeyedArchiver::encodeDouble(double value, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.real(value));
}

void KeyedArchiver::encodeBytes(const QByteArray& bytes, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.data(bytes));
}

// A value the stream refuses is more serious than one written as nil: the field is left out, the
// first such reason is kept in m_failure, and finishWithRoot() will return false because of it.
void KeyedArchiver::encodePlistValue(const PlistValue& value, const QString& key)
{
    if (!insideRecord(key))
        return;
    QString error;
    if (const std::optional<Object> object = m_stream.value(value, &error)) {
        put(key, *object);
        return;
    }
    if (m_failure.isEmpty())
        m_failure = error;
}

void KeyedArchiver::encodeObject(const QVariant& value, const QString& key, ValueOptions options)
{
    // The referenced object is written in full before put() runs, so the stacks are back at this
    // object's own entries when its key and value are pushed.
    if (insideRecord(key))
        put(key, m_stream.uid(reference(value, options)));
}

void KeyedArchiver::encodeString(const QString& value, const QString& key, ValueOptions options)
{
    // Only a null string is nil; an empty one that is not null gets a string object. A null
    // QString inside a QVariant takes the route through valueReference() instead and gets a string
    // object too.
    if (insideRecord(key))
        put(key, m_stream.uid(value.isNull() ? 0 : stringObject(value, options)));
}

void KeyedArchiver::encodeImageName(const QString& name, const QString& key)
{
    if (insideRecord(key))
        put(key, m_stream.uid(name.isEmpty() ? 0 : namedImageReference(name)));
}

// Takes everything from start upwards off the stack and writes it as one array. The entries below
// start belong to objects still being written and stay as they are; with nothing above start the
// array is empty.
KeyedArchiver::Object KeyedArchiver::list(std::vector<Object>& stack, size_t start)
{
    const Object array = m_stream.reserve();
    m_stream.array(array, std::span<const Object>(stack).subspan(start));
    stack.resize(start);
    return array;
}

// Descriptions are found by class name alone, so the chain counts only the first time a name is
// met, and one name must always come with the same chain. The names are plain stream strings
// inside the description; only the description itself gets a UID.
quint32 KeyedArchiver::classReference(const QString& className, const QStringList& classChain)
{
    if (const quint32* uid = m_classes.find(className))
        return *uid;
    const size_t start = m_values.size();
    for (const QString& n : classChain)
        m_values.push_back(m_stream.string(n));
    const Object names = list(m_values, start);
    const Object description = m_stream.reserve();
    const Object keys[] = {m_stream.string(QStringLiteral("$classname")), m_stream.string(QStringLiteral("$classes"))};
    const Object values[] = {m_stream.string(className), names};
    m_stream.dict(description, keys, values);
    const quint32 uid = addObject(description);
    m_classes.insert(className, uid);
    return uid;
}

template <class Fields>
quint32 KeyedArchiver::classObject(const QString& className, const QStringList& classChain, const Fields& encodeFields)
{
    const Object record = m_stream.reserve();
    // No object may be added between entry and this call: recordReference() has already noted the
    // current size of m_objects as the UID that this line will hand out.
    const quint32 uid = addObject(record);  // parents come before their children
    const size_t keyStart = m_keys.size();
    const size_t valueStart = m_values.size();
    m_keys.push_back(m_classKey);
    // Holds the slot that pairs with "$class", so that the later fields line up with their keys.
    m_values.push_back(0);  // the class, once the fields have made their objects
    ++m_openRecords;
    encodeFields();
    --m_openRecords;
    // The slot is found by index, since the fields may have made the vector reallocate.
    // classReference() can push onto m_values as well; the right side of an assignment is
    // evaluated first, so the element is looked up only after that.
    m_values[valueStart] = m_stream.uid(classReference(className, classChain));
    m_stream.dict(record, std::span<const Object>(m_keys).subspan(keyStart),
                  std::span<const Object>(m_values).subspan(valueStart));
    // Restores both stacks to their size on entry, which the enclosing object relies on. For an
    // NSDate the cut removes two entries from each: the class and "NS.time".
    m_keys.resize(keyStart);
    m_values.resize(valueStart);
    return uid;
}

PlistValue KeyedArchiver::encodeClassObject(const QString& className, const QStringList& classChain,
                                            const std::function<void()>& encodeFields)
{
    return PlistValue::uid(classObject(className, classChain, encodeFields));
}

quint32 KeyedArchiver::stringObject(const QString& text, ValueOptions options)
{
    // A mutable string is a new object at each use, so two places that hold equal text do not read
    // back as one string that either could change.
    if (options & MutableStrings)
        return classObject(QStringLiteral("NSMutableString"), nsMutableStringChain,
                           [&] { put(QStringLiteral("NS.string"), m_stream.string(text)); });
    const Object object = m_stream.string(text);
    // The table is indexed by the stream's object number and gains zeros, meaning no UID yet.
    // Object 70000 needs a length of 70001, hence two blocks of 65536, and lies in the second at
    // 4464. Blocks never move, so the reference taken next stays valid.
    m_stringUids.growTo(size_t(object) + 1);
    quint32& uid = m_stringUids[object];
    if (uid == 0)
        uid = addObject(object);
    return uid;
}

quint32 KeyedArchiver::recordReference(const std::shared_ptr<Archivable>& record)
{
    if (!record)
        return 0;
    quint32& uid = m_records[record.get()];  // 0, the UID of nil, for a record not yet written
    if (uid != 0)
        return uid;
    // The UID is noted before the fields are encoded, so a record that leads back to itself finds
    // its number instead of recursing without end: if m_objects holds 5 entries, this record is 5,
    // and a child pointing back gets 5. It must also be set before the recursion because nested
    // records insert into m_records, which can invalidate the reference uid.
    uid = quint32(m_objects.size());
    m_heldRecords.push_back(record);
    const Archivable& r = *record;
    return classObject(r.archiveClassName(), r.archiveClassChain(), [&] { r.encodeWithCoder(*this); });
}

PlistValue KeyedArchiver::objectReference(const QVariant& value, ValueOptions options)
{
    return PlistValue::uid(reference(value, options));
}

quint32 KeyedArchiver::reference(const QVariant& value, ValueOptions options)
{
    // The count runs through records as well as containers, since a record's encodeObject() comes
    // back here. A chain of records, each holding the next, is therefore cut at the same depth.
    if (m_depth >= maxValueDepth) {
        m_errors.append(QStringLiteral("values nested deeper than %1 levels").arg(maxValueDepth));
        return 0;
    }
    ++m_depth;
    const quint32 uid = valueReference(value, options);
    --m_depth;
    return uid;
}

quint32 KeyedArchiver::valueReference(const QVariant& value, ValueOptions options)
{
    const bool mutableContainers = options & MutableContainers;
    const QMetaType type = value.metaType();
    const int typeId = type.id();
    if (!value.isValid() || typeId == QMetaType::Nullptr)
        return 0;
    // Comparing metatypes costs a lookup when they differ: only our own types need it.
    if (typeId >= QMetaType::User) {
        if (type == QMetaType::fromType<std::shared_ptr<Archivable>>())
            return recordReference(value.value<std::shared_ptr<Archivable>>());
        if (type == QMetaType::fromType<RichText>())
            return RichTextCoder::encode(value.value<RichText>(), *this, options).toUid();
        if (type == QMetaType::fromType<IndexSet>())
            return IndexSetCoder::encode(value.value<IndexSet>(), *this, options).toUid();
        if (type == QMetaType::fromType<ArchiveImage>())
            return imageReference(value.value<ArchiveImage>());
    }

    switch (typeId) {
    // Numbers and plain data are not looked up in a table: each occurrence adds an object.
    case QMetaType::Bool: return addObject(m_stream.boolean(value.toBool()));
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return addObject(m_stream.integer(value.toLongLong()));
    case QMetaType::ULong: case QMetaType::ULongLong:
        // Values from 9223372036854775808 up do not fit a qint64; through toLongLong() the largest
        // quint64 would come out as -1.
        return addObject(m_stream.unsignedInteger(value.toULongLong()));
    case QMetaType::Float: return addObject(m_stream.real32(value.toFloat()));
    case QMetaType::Double: return addObject(m_stream.real(value.toDouble()));
    case QMetaType::QString: return stringObject(value.toString(), options);
    case QMetaType::QByteArray:
        if (mutableContainers)
            return classObject(QStringLiteral("NSMutableData"), nsMutableDataChain, [&] {
                put(QStringLiteral("NS.data"), m_stream.data(value.toByteArray()));
            });
        return addObject(m_stream.data(value.toByteArray()));
    case QMetaType::QDateTime: {
        const double seconds = ReferenceDate::toSeconds(inSystemZone(value.toDateTime()));
        return classObject(QStringLiteral("NSDate"), nsDateChain,
                           [&] { put(QStringLiteral("NS.time"), m_stream.real(seconds)); });
    }
    case QMetaType::QUrl:
        return classObject(QStringLiteral("NSURL"), nsURLChain, [&] {
            // The base is nil, so the whole encoded address goes into "NS.relative".
            put(QStringLiteral("NS.base"), m_stream.uid(0));
            encodeString(QString::fromUtf8(value.toUrl().toEncoded()), QStringLiteral("NS.relative"));
        });
    case QMetaType::QVariantList: case QMetaType::QStringList: case QMetaType::QVariantMap: case QMetaType::QVariantHash:
        return containerReference(value, options);
    case QMetaType::QColor: return colourReference(value.value<QColor>());
    case QMetaType::QPointF: case QMetaType::QPoint: {
        const QPointF p = value.toPointF();
        return classObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            // The number tells which kind of text follows: 1 goes with "NS.pointval", 2 with
            // "NS.sizeval" and 3 with "NS.rectval". It is stored in the object itself, while the
            // text is a reference to a string object that equal texts share.
            encodeInt32(1, QStringLiteral("NS.special"));
            encodeString((NumberText() << "{" << p.x() << ", " << p.y() << "}").text(), QStringLiteral("NS.pointval"));
        });
    }
    case QMetaType::QSizeF: case QMetaType::QSize: {
        const QSizeF s = value.toSizeF();
        return classObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            encodeInt32(2, QStringLiteral("NS.special"));
            encodeString((NumberText() << "{" << s.width() << ", " << s.height() << "}").text(), QStringLiteral("NS.sizeval"));
        });
    }
    case QMetaType::QRectF: case QMetaType::QRect: {
        const QRectF r = value.toRectF();
        return classObject(QStringLiteral("NSValue"), nsValueChain, [&] {
            encodeInt32(3, QStringLiteral("NS.special"));
            const NumberText text = NumberText() << "{{" << r.x() << ", " << r.y() << "}, {" << r.width() << ", "
                                                 << r.height() << "}}";
            encodeString(text.text(), QStringLiteral("NS.rectval"));
        });
    }
    default: break;
    }
    // Types without a case, including unknown user types, end here. The value becomes nil and the
    // archive is still completed, so finishWithRoot() can return true while errors() is not empty.
    m_errors.append(QStringLiteral("a value of type %1 cannot be archived").arg(QString::fromLatin1(type.name())));
    return 0;
}

// A local time is converted with mktime, which reads the zone file again on every call: the
// archive converts its dates through the system zone, looked up once.
QDateTime KeyedArchiver::inSystemZone(const QDateTime& when)
{
    if (when.timeSpec() != Qt::LocalTime)
        return when;
    if (!m_systemZone)
        m_systemZone = QTimeZone::systemTimeZone();
    // Date and clock time are carried over unchanged and the zone supplies the offset: 09:00 local
    // time stays 09:00 in the system zone.
    return QDateTime(when.date(), when.time(), *m_systemZone);
}

quint32 KeyedArchiver::imageReference(const ArchiveImage& image)
{
    // Only named images are looked up by name; an image with pixels is encoded again each time it
    // is met.
    return image.isNamed() ? namedImageReference(image.name()) : ImageCoder::encode(image, *this).toUid();
}

quint32 KeyedArchiver::namedImageReference(const QString& name)
{
    if (const auto found = m_namedImages.constFind(name); found != m_namedImages.cend())
        return *found;
    const quint32 uid = ImageCoder::encode(ArchiveImage::named(name), *this).toUid();
    m_namedImages.insert(name, uid);
    return uid;
}

quint32 KeyedArchiver::colourReference(const QColor& colour)
{
    if (!colour.isValid())
        return 0;
    // The key is the colour after conversion to RGB with alpha, 16 bits for each component. Pure
    // red given as RGB and as HSV has the same key, and both refer to the object written for
    // whichever came first.
    const quint64 key = colour.toRgb().rgba64();
    if (const auto found = m_colours.constFind(key); found != m_colours.cend())
        return *found;
    const quint32 uid = ColorCoder::encode(colour, *this).toUid();
    m_colours.insert(key, uid);
    return uid;
}

quint32 KeyedArchiver::containerReference(const QVariant& value, ValueOptions options)
{
    // Must come before toList() and toMap() below, whose copies would make every container look
    // shared. The options are part of the key because they decide the class: the same list may be
    // needed once as NSArray and once as NSMutableArray.
    const std::pair<const void*, int> shared{sharedContents(value), int(options)};
    if (shared.first)
        if (const auto found = m_sharedContainers.constFind(shared); found != m_sharedContainers.cend())
            return *found;
    const bool mutableContainers = options & MutableContainers;
    quint32 uid = 0;
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList items = value.toList();
        const QString name = mutableContainers ? QStringLiteral("NSMutableArray") : QStringLiteral("NSArray");
        uid = classObject(name, mutableContainers ? nsMutableArrayChain : nsArrayChain, [&] {
            const size_t start = m_values.size();
            for (const QVariant& item : items)
                m_values.push_back(m_stream.uid(reference(item, options)));
            // list() takes the items off m_values before put() pushes, so the new array lands
            // where the field's value belongs.
            put(QStringLiteral("NS.objects"), list(m_values, start));
        });
    } else {
        // A QVariantHash becomes a map here too, so its entries are written in key order rather
        // than in hash order.
        const QVariantMap map = value.toMap();
        const QString name = mutableContainers ? QStringLiteral("NSMutableDictionary") : QStringLiteral("NSDictionary");
        uid = classObject(name, mutableContainers ? nsMutableDictionaryChain : nsDictionaryChain, [&] {
            const size_t keyStart = m_keys.size();
            const size_t valueStart = m_values.size();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const quint32 key = stringObject(it.key(), options & MutableStrings);
                // While the value is being written, m_keys is one entry ahead of m_values. Nested
                // objects remember a separate start for each stack, so this does no harm.
                m_keys.push_back(m_stream.uid(key));
                const quint32 object = reference(it.value(), options);
                m_values.push_back(m_stream.uid(object));
            }
            // Both lists must be off the stacks before the first put(). If "NS.keys" were put
            // while the items still lay on m_values, its value would be gathered into
            // "NS.objects".
            const Object keys = list(m_keys, keyStart);
            const Object objects = list(m_values, valueStart);
            put(QStringLiteral("NS.keys"), keys);
            put(QStringLiteral("NS.objects"), objects);
        });
    }
    if (shared.first) {
        m_sharedContainers.insert(shared, uid);
        m_heldContainers.push_back(value);
    }
    return uid;
}

bool KeyedArchiver::finishWithRoot(const QVariant& root, ValueOptions options)
{
    // Must run first: it fills m_objects, which is written below as "$objects". An object added
    // after that array is written would have a UID that points past its end.
    const quint32 rootUid = reference(root, options);
    if (!m_failure.isEmpty()) {
        m_errors.append(m_failure);
        return false;
    }
    const Object objects = m_stream.reserve();
    m_stream.array(objects, m_objects);
    const Object top = m_stream.reserve();
    const Object rootKey[] = {m_stream.string(QStringLiteral("root"))};
    const Object rootValue[] = {m_stream.uid(rootUid)};
    m_stream.dict(top, rootKey, rootValue);
    const Object keys[] = {m_stream.string(QStringLiteral("$version")), m_stream.string(QStringLiteral("$objects")),
                           m_stream.string(QStringLiteral("$archiver")), m_stream.string(QStringLiteral("$top"))};
    const Object values[] = {m_stream.integer(100000), objects, m_stream.string(QStringLiteral("NSKeyedArchiver")), top};
    m_stream.dict(m_top, keys, values);
    QString failure;
    if (m_stream.finish(m_top, &failure))
        return true;
    // The reason goes last, after any lines about values written as nil, because
    // archiveRootObjectToFile() reports errors().last().
    m_errors.append(failure);
    return false;
}

QByteArray KeyedArchiver::archivedDataWithRootObject(const QVariant& root, ValueOptions options, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    KeyedArchiver archiver(buffer);
    const bool written = archiver.finishWithRoot(root, options);
    buffer.close();
    // Set on success too: the text is empty when everything was archived, and otherwise lists the
    // values that became nil. Failure shows in the empty result.
    if (error)
        *error = archiver.errors().join(QStringLiteral("; "));
    return written ? bytes : QByteArray();
}

bool KeyedArchiver::archiveRootObjectToFile(const QVariant& root, const QString& path, ValueOptions options,
                                            QString* error)
{
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Could not write \"%1\": %2").arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    KeyedArchiver archiver(file);
    // Returning without commit() leaves the file at path as it was, since QSaveFile discards what
    // it has written so far when it is destroyed.
    if (!archiver.finishWithRoot(root, options))
        return failed(archiver.errors().last());
    const ReplacedFile replaced(path);
    // Earlier write errors on the device also surface here, because QSaveFile refuses to commit
    // after one.
    if (!file.commit())
        return failed(file.errorString());
    if (error)
        *error = archiver.errors().join(QStringLiteral("; "));
    return true;
}
