/*
 * Reads a keyed archive and rebuilds its object graph as QVariants, starting from an entry of
 * "$top". open() brings the input into binary form and checks the outer structure before anything
 * is decoded. decodeUid() is the centre: it looks up an object, tracks whether it is being read or
 * already kept, and opens a frame with its fields. decodeArchivedObject() then passes it to a
 * registered record, a value decoder or a generic object, and these call back into the decode
 * functions, which read from the innermost frame. The first failure is remembered and stops
 * further decoding, while warnings let it go on.
 */
#include "platform/archive/KeyedUnarchiver.h"

#include "platform/archive/ArchiveKey.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/PropertyList.h"
#include "platform/archive/ValueClassDecoder.h"

#include "platform/archive/ReferenceDate.h"
#include "platform/files/RegularFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// 1 GiB, or 1073741824 bytes. It applies to archives read by path.
constexpr qint64 maxFileSize = qint64(1) << 30;

// Converts towards zero and stops at the limits of Int: 3.9 gives 3, -3.9 gives -3, and 1e10 as a
// qint32 gives 2147483647. Converting a double that does not fit is undefined in C++, so such
// values have to be caught first.
template <class Int>
Int clampedTruncation(double v)
{
    // NaN fails both comparisons below and would otherwise reach the conversion.
    if (std::isnan(v))
        return 0;
    // Uses >= because the largest qint64 rounds up to 2 to the power 63 as a double, and that
    // value no longer fits.
    if (v >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(v);
}

}

// The registry may be null, and then no class is read as a registered record. It is kept as a
// pointer and used during decoding, so it has to outlive this object.
KeyedUnarchiver::KeyedUnarchiver(const QByteArray& bytes, const ArchiveClassRegistry* registry)
    : m_registry(registry)
{
    open(bytes);
}

// The list is written out in binary form and read back, so that decoding works on one kind of
// document.
KeyedUnarchiver::KeyedUnarchiver(const PlistValue& propertyList, const ArchiveClassRegistry* registry)
    : m_registry(registry)
{
    QString error;
    const std::optional<QByteArray> bytes = BinaryPlistWriter::write(propertyList, &error);
    if (!bytes) {
        fail(error);
        return;
    }
    open(*bytes);
}

// Shared pointers that form a cycle do not free each other. When decoding has failed, the generic
// objects built so far are cleared here; when it succeeded, the graph belongs to the caller and is
// left alone.
KeyedUnarchiver::~KeyedUnarchiver()
{
    if (isValid())
        return;
    for (const std::shared_ptr<Archivable>& record : decodedRecords())
        if (const auto generic = std::dynamic_pointer_cast<ArchivedObject>(record))
            generic->clear();
}

// Later failures often follow from the first, so the first reason is the one kept.
bool KeyedUnarchiver::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

void KeyedUnarchiver::failWithError(const QString& reason) { fail(reason); }

// For input that can still be read in part. After 100 warnings further ones are dropped, which
// bounds the list for a badly damaged archive.
void KeyedUnarchiver::addWarning(const QString& warning)
{
    constexpr int maxWarnings = 100;
    if (m_warnings.size() < maxWarnings)
        m_warnings.append(warning);
}

// XML lists, rare and small, are read through the binary form: one way to read archives.
void KeyedUnarchiver::open(const QByteArray& bytes)
{
    QString error;
    if (BinaryPlistReader::hasBinaryHeader(bytes)) {
        m_document = BinaryPlistDocument::open(bytes, &error);
    } else {
        const std::optional<PlistValue> plist = PropertyList::read(bytes, &error);
        // When reading the list failed there is nothing to convert, and error already holds the
        // reason.
        const std::optional<QByteArray> binary = plist ? BinaryPlistWriter::write(*plist, &error) : std::nullopt;
        if (binary)
            m_document = BinaryPlistDocument::open(*binary, &error);
    }
    // Reached by all the ways of getting a document, whichever step failed.
    if (!m_document) {
        fail(error);
        return;
    }
    const BinaryPlistDocument& doc = *m_document;
    const quint64 root = doc.top();
    const std::optional<quint64> top = doc.valueForKey(root, u"$top");
    if (!top) {
        // The bytes are a readable property list, just not an archive. m_document stays set, so
        // propertyList() can still return the contents.
        m_plainPropertyList = true;
        fail(QStringLiteral("not a keyed archive (the property list has no \"$top\")"));
        return;
    }
    const std::optional<quint64> archiver = doc.valueForKey(root, u"$archiver");
    const QString archiverName = archiver ? doc.string(*archiver) : QString();
    if (archiverName != u"NSKeyedArchiver") {
        // The name comes from the input, so the message quotes at most 60 characters of it.
        fail(archiver ? QStringLiteral("\"$archiver\" is \"%1\", not NSKeyedArchiver").arg(archiverName.left(60))
                      : QStringLiteral("the archive has no \"$archiver\""));
        return;
    }
    const std::optional<quint64> version = doc.valueForKey(root, u"$version");
    const PlistValue versionValue = version ? doc.scalar(*version) : PlistValue();
    // A missing version gives an empty value, which fails the test for an integer as well.
    if (!versionValue.is(PlistValue::Kind::Integer) || versionValue.toInteger() != 100000) {
        fail(QStringLiteral("unsupported archive version %1").arg(versionValue.toInteger()));
        return;
    }
    if (doc.kind(*top) != PlistValue::Kind::Dict) {
        fail(QStringLiteral("\"$top\" is a %1, not a dictionary").arg(PlistValue::kindName(doc.kind(*top))));
        return;
    }
    const std::optional<quint64> objects = doc.valueForKey(root, u"$objects");
    // An empty table is refused too: index 0 is taken to be nil, so there has to be at least that
    // entry.
    if (!objects || doc.kind(*objects) != PlistValue::Kind::Array || doc.container(*objects).count == 0) {
        fail(objects ? QStringLiteral("\"$objects\" is not a non-empty array") : QStringLiteral("the archive has no \"$objects\""));
        return;
    }
    const BinaryPlistDocument::Container list = doc.container(*objects);
    // UIDs are held in 32 bits, and the count is narrowed to that size below.
    if (list.count > std::numeric_limits<quint32>::max()) {
        fail(QStringLiteral("\"$objects\" holds more objects than an archive can refer to"));
        return;
    }
    // Set after the checks have passed; topKeys() takes an object count of 0 to mean that there is
    // no archive to list.
    m_top = *top;
    m_objects = list;
    m_objectCount = quint32(list.count);
    // A dictionary's children are its keys followed by its values. With 2 entries, children 0 and
    // 1 are the keys and 2 and 3 their values, hence the count added to i.
    const BinaryPlistDocument::Container topEntries = doc.container(*top);
    for (quint64 i = 0; i < topEntries.count; ++i)
        if (const BinaryPlistDocument::Header h = doc.header(doc.child(topEntries, topEntries.count + i)); h.kind == PlistValue::Kind::Uid)
            m_topObjects.push_back(doc.scalar(h).toUid());
    // One slot for each archived object. In m_keptIndex 0 means nothing is kept; in m_state 0 is
    // not being read, 1 is being read and 2 is kept.
    m_keptIndex.assign(m_objectCount, 0);
    m_state.assign(m_objectCount, 0);
    // Indexed by any object of the document, since a key string can be any of them; 0 means no
    // number given yet.
    m_keyNumberOf.assign(size_t(doc.count()), 0);
    // Key numbers are positions in m_keyNames. "$class" goes in first, so m_classKey has to be 0.
    m_keyNames.append(QStringLiteral("$class"));
    m_keyNumbers.insert(m_keyNames.last(), m_classKey);
}

// Needs a document but not a valid archive, so it also serves plain property lists that open()
// turned down.
std::optional<PlistValue> KeyedUnarchiver::propertyList() const
{
    if (!m_document)
        return std::nullopt;
    return m_document->value(m_document->top());
}

QStringList KeyedUnarchiver::topKeys() const
{
    QStringList keys;
    if (!m_document || m_objectCount == 0)
        return keys;
    const BinaryPlistDocument::Container top = m_document->container(m_top);
    for (quint64 i = 0; i < top.count; ++i)
        keys.append(m_document->string(m_document->child(top, i)));
    return keys;
}

// Looks through the kept values, where records and generic objects are entered before their fields
// are read. The list can therefore hold objects that are only partly filled after a failure.
QList<std::shared_ptr<Archivable>> KeyedUnarchiver::decodedRecords() const
{
    QList<std::shared_ptr<Archivable>> records;
    for (const QVariant& v : m_kept)
        if (v.metaType() == QMetaType::fromType<std::shared_ptr<Archivable>>())
            records.append(v.value<std::shared_ptr<Archivable>>());
    return records;
}

// A key that is not there gives an invalid variant without failing the archive.
QVariant KeyedUnarchiver::decodeTopObject(const QString& key)
{
    if (!isValid())
        return {};
    const std::optional<quint64> v = m_document->valueForKey(m_top, key);
    if (!v)
        return {};
    const QVariant result = decodeObjectAt(*v);
    // Checked again after decoding: a failure deep in the graph discards the whole result, not
    // just the damaged part.
    return isValid() ? result : QVariant();
}

// Prefers the entry "root". Without one it takes the first "$top" entry that refers to an object
// with a class, so with a number first and a reference second, the second is decoded.
QVariant KeyedUnarchiver::decodeRootObject()
{
    if (!isValid())
        return {};
    const BinaryPlistDocument& doc = *m_document;
    if (doc.valueForKey(m_top, u"root"))
        return decodeTopObject(QStringLiteral("root"));
    const BinaryPlistDocument::Container top = doc.container(m_top);
    for (quint64 i = 0; i < top.count; ++i) {
        const quint64 v = doc.child(top, top.count + i);
        const std::optional<quint64> object = resolved(v);
        // The test for a UID is needed because resolved() returns other objects unchanged.
        if (doc.kind(v) == PlistValue::Kind::Uid && object && doc.valueForKey(*object, u"$class"))
            return decodeTopObject(doc.string(doc.child(top, i)));
    }
    fail(QStringLiteral("the archive has no root object (\"$top\" names no archived object)"));
    return {};
}

// The caller has to make sure that uid is below m_objectCount.
quint64 KeyedUnarchiver::archivedObject(quint32 uid) const
{
    return m_document->child(m_objects, uid);
}

// Follows one reference without decoding. Nil and out-of-range references both give nullopt and
// the archive stays valid, whereas decodeUid() fails on the latter.
std::optional<quint64> KeyedUnarchiver::resolved(quint64 object) const
{
    const BinaryPlistDocument::Header h = m_document->header(object);
    if (h.kind != PlistValue::Kind::Uid)
        return object;
    const quint32 uid = m_document->scalar(h).toUid();
    if (uid == 0 || uid >= m_objectCount)
        return std::nullopt;
    return archivedObject(uid);
}

namespace {
// Keeps the stored width: large unsigned integers stay unsigned and 32-bit reals become float, so
// a value archived again gets the same form.
QVariant scalarValue(const PlistValue& value)
{
    switch (value.kind()) {
    case PlistValue::Kind::Bool: return value.toBool();
    case PlistValue::Kind::Integer:
        return value.isUnsignedBig() ? QVariant(value.toUnsigned()) : QVariant(value.toInteger());
    case PlistValue::Kind::Real: return value.isReal32() ? QVariant(float(value.toReal())) : QVariant(value.toReal());
    case PlistValue::Kind::Date: return ReferenceDate::toDateTime(value.toReal());
    default: return {};
    }
}
}

// Strings and data are read straight from the bytes, UIDs lead to their archived objects.
QVariant KeyedUnarchiver::decodeObjectAt(quint64 object)
{
    return decodeObjectAt(object, m_document->header(object));
}

// Takes the header from callers that have already read it. A dictionary reached here is read as a
// plain map; its class is looked at when it is reached by UID.
QVariant KeyedUnarchiver::decodeObjectAt(quint64 object, const BinaryPlistDocument::Header& h)
{
    const BinaryPlistDocument& doc = *m_document;
    switch (h.kind) {
    case PlistValue::Kind::String: return doc.string(h);
    case PlistValue::Kind::Data: return doc.data(h);
    case PlistValue::Kind::Uid: return decodeUid(doc.scalar(h).toUid());
    case PlistValue::Kind::Array: case PlistValue::Kind::Set: case PlistValue::Kind::Dict: return decodeContainerAt(object, h);
    default: return scalarValue(doc.scalar(h));
    }
}

// A property-list container (the "NS.objects" of an array, or stored inline, which keyed
// archivers do not do but may). One that several references lead to is decoded once.
QVariant KeyedUnarchiver::decodeContainerAt(quint64 object, const BinaryPlistDocument::Header& h)
{
    const BinaryPlistDocument& doc = *m_document;
    // Lookup and storing are limited to containers with several references, so the others leave no
    // entry behind.
    const bool shared = doc.isShared(object);
    if (shared)
        if (const auto found = m_sharedContainers.find(object); found != m_sharedContainers.end())
            return found->second;
    const BinaryPlistDocument::Container c = doc.container(h);
    QVariant result;
    if (h.kind == PlistValue::Kind::Dict) {
        QVariantMap map;
        // The position is a hint that makes insertion quick when keys arrive in ascending order;
        // other orders still give a correct map.
        for (quint64 i = 0; i < c.count; ++i)
            map.insert(map.cend(), doc.string(doc.child(c, i)), decodeObjectAt(doc.child(c, c.count + i)));
        result = map;
    } else {
        QVariantList list;
        list.reserve(qsizetype(c.count));
        for (quint64 i = 0; i < c.count; ++i)
            list.append(decodeObjectAt(doc.child(c, i)));
        result = list;
    }
    if (shared)
        m_sharedContainers.emplace(object, result);
    return result;
}

// Decodes the object behind a reference, once where its result can be asked for again. Nil gives
// an invalid variant, and so does any reference after a failure, which makes a failing decode
// unwind quickly.
QVariant KeyedUnarchiver::decodeUid(quint32 uid)
{
    if (uid == 0 || !isValid())
        return {};
    if (uid >= m_objectCount) {
        fail(QStringLiteral("reference #%1 is out of range (the archive has %2 objects)").arg(uid).arg(m_objectCount));
        return {};
    }
    // State 2 is set together with a kept value, so the pointer is not null here.
    if (m_state[uid] == 2)
        return *kept(uid);
    // The object is still being read further up the call stack. A record entered itself before
    // reading its fields, so a child pointing back to its parent gets that parent. An object with
    // nothing kept yet has no value to give, and the inner reference becomes nil.
    if (m_state[uid] == 1) {
        if (const QVariant* registered = kept(uid))
            return *registered;
        addWarning(QStringLiteral("object #%1 contains itself; the inner reference reads as nil").arg(uid));
        return {};
    }
    // Unlike a self-reference this fails the archive, because going on could use up the call
    // stack.
    if (m_depth >= maxDepth) {
        fail(QStringLiteral("objects nested deeper than %1 levels").arg(maxDepth));
        return {};
    }
    m_state[uid] = 1;
    ++m_depth;
    const quint64 object = archivedObject(uid);
    const BinaryPlistDocument::Header h = m_document->header(object);
    QVariant result;
    // Strings, numbers and data, most of an archive's objects, have no fields to look up.
    if (h.kind != PlistValue::Kind::Dict) {
        result = decodeObjectAt(object, h);
    } else {
        // The fields have to be in a frame before the class is looked up, since fieldObject()
        // searches the innermost frame.
        pushFrame(object, h, uid);
        // A dictionary without "$class" is not an archived object and is read as a plain map.
        if (const std::optional<quint64> classRef = fieldObject(m_classKey))
            result = decodeArchivedObject(uid, *classRef);
        else
            result = decodeObjectAt(object, h);
        popFrame();
    }
    --m_depth;
    // Records are kept (they registered themselves before their fields were read), and so is
    // whatever more than one reference leads to, and what "$top" names, which dumps ask for
    // twice; anything else nothing asks for again.
    const QVariant* registered = kept(uid);
    if (!registered && m_document->uidReferences(uid) < 2
        && std::find(m_topObjects.begin(), m_topObjects.end(), uid) == m_topObjects.end()) {
        // Back to 0, so that an unexpected second request decodes the object again instead of
        // looking for a kept value that is not there.
        m_state[uid] = 0;
        return result;
    }
    m_state[uid] = 2;
    // Records are in m_kept already and must not be entered twice; other values are entered now.
    return registered ? *registered : keep(uid, std::move(result));
}

// The index is stored one higher than the position, which leaves 0 free for "nothing kept": the
// first value has index 1 and sits at position 0.
const QVariant* KeyedUnarchiver::kept(quint32 uid) const
{
    return m_keptIndex[uid] ? &m_kept[m_keptIndex[uid] - 1] : nullptr;
}

// To be called once for each uid, as the index can point to one value.
const QVariant& KeyedUnarchiver::keep(quint32 uid, QVariant value)
{
    m_kept.push_back(std::move(value));
    m_keptIndex[uid] = quint32(m_kept.size());
    return m_kept.back();
}

// Lays the object's fields on top of two shared stacks, and the frame records where they start and
// how many there are. The values are just object numbers, so a field costs no decoding until it is
// asked for.
void KeyedUnarchiver::pushFrame(quint64 object, const BinaryPlistDocument::Header& h, quint32 uid)
{
    const BinaryPlistDocument& doc = *m_document;
    const size_t first = m_fieldKeys.size();
    const BinaryPlistDocument::Container fields = doc.container(h);
    for (quint64 i = 0; i < fields.count; ++i) {
        m_fieldKeys.push_back(keyNumber(doc.child(fields, i)));
        m_fieldValues.push_back(doc.child(fields, fields.count + i));
    }
    // The class is still null here and is filled in by decodeArchivedObject().
    m_frames.push_back({object, nullptr, uid, first, size_t(fields.count), 0});
}

void KeyedUnarchiver::popFrame()
{
    // Both stacks shrink to the start of this frame's fields, which has to be read before the
    // frame is removed.
    m_fieldKeys.resize(m_frames.back().firstField);
    m_fieldValues.resize(m_frames.back().firstField);
    m_frames.pop_back();
}

// Gives equal key names the same small number. The string object is tried first and its text
// second, because a list may hold the same name as several strings. Slots store the number plus
// one: after "$class" the next new name finds one entry, stores 2 and gets number 1.
quint32 KeyedUnarchiver::keyNumber(quint64 stringObject)
{
    quint32& slot = m_keyNumberOf[size_t(stringObject)];
    if (slot == 0) {
        const QString name = m_document->string(stringObject);
        if (const auto found = m_keyNumbers.constFind(name); found != m_keyNumbers.cend()) {
            slot = *found + 1;
        } else {
            slot = quint32(m_keyNames.size()) + 1;
            m_keyNumbers.insert(name, slot - 1);
            m_keyNames.append(name);
        }
    }
    return slot - 1;
}

// Decoders mostly ask for the fields in the order they were written, so the search starts
// after the last one found and usually ends at the first comparison.
template <class Matches>
std::optional<quint64> KeyedUnarchiver::findField(const Matches& matches) const
{
    if (m_frames.empty())
        return std::nullopt;
    const Frame& frame = m_frames.back();
    const quint32* keys = m_fieldKeys.data() + frame.firstField;
    // Goes round at most once. With three fields and nextField at 2 it tries 2, 0 and 1, so an
    // absent key costs one comparison for each field.
    size_t i = frame.nextField;
    for (size_t n = 0; n < frame.fieldCount; ++n, ++i) {
        // Finding the last field leaves nextField equal to the count, so the wrap has to come
        // before the key is read.
        if (i == frame.fieldCount)
            i = 0;
        if (matches(keys[i])) {
            frame.nextField = i + 1;
            return m_fieldValues[frame.firstField + i];
        }
    }
    return std::nullopt;
}

std::optional<quint64> KeyedUnarchiver::fieldObject(quint32 keyNumber) const
{
    return findField([keyNumber](quint32 key) { return key == keyNumber; });
}

// Field names starting with "$" are stored escaped, so asking for "$class" looks for a field of
// that name and does not return the class reference. Other names are searched as they are, without
// building a new string.
std::optional<quint64> KeyedUnarchiver::fieldObject(const QString& key) const
{
    if (key.startsWith(QLatin1Char('$')))
        return storedField(escapedArchiveKey(key));
    return storedField(key);
}

// Compares the length first and then the raw characters, so the match is exact and most other
// names are rejected by their length.
std::optional<quint64> KeyedUnarchiver::storedField(QStringView stored) const
{
    return findField([&](quint32 number) {
        const QString& name = m_keyNames[qsizetype(number)];
        return name.size() == stored.size() && std::memcmp(name.constData(), stored.data(), size_t(stored.size()) * sizeof(QChar)) == 0;
    });
}

// Returns the description of an object's class, read once for each class UID, or null after
// calling fail(). Frames keep the returned pointer while more classes are added, so m_classInfo
// must not move its entries.
const KeyedUnarchiver::ClassInfo* KeyedUnarchiver::classOf(quint32 uid, quint64 classRef)
{
    const BinaryPlistDocument& doc = *m_document;
    const BinaryPlistDocument::Header ref = doc.header(classRef);
    if (ref.kind != PlistValue::Kind::Uid) {
        fail(QStringLiteral("object #%1: \"$class\" is a %2, not a reference").arg(uid).arg(PlistValue::kindName(ref.kind)));
        return nullptr;
    }
    const quint32 c = doc.scalar(ref).toUid();
    if (c == 0 || c >= m_objectCount) {
        fail(QStringLiteral("object #%1: class reference #%2 is out of range").arg(uid).arg(c));
        return nullptr;
    }
    if (const auto known = m_classInfo.find(c); known != m_classInfo.end())
        return &known->second;
    const quint64 description = archivedObject(c);
    const PlistValue::Kind kind = doc.kind(description);
    ClassInfo info;
    if (kind == PlistValue::Kind::String && !doc.string(description).isEmpty()) {
        // Some writers name the class directly instead of describing it.
        info.name = doc.string(description);
        info.chain = {info.name};
        chooseDecoder(info);
        return &m_classInfo.emplace(c, std::move(info)).first->second;
    }
    if (kind != PlistValue::Kind::Dict) {
        fail(QStringLiteral("object #%1: its class #%2 is a %3, not a class description")
                 .arg(uid).arg(c).arg(PlistValue::kindName(kind)));
        return nullptr;
    }
    // The chain is optional, but one that is present has to be an array of strings.
    if (const std::optional<quint64> classes = doc.valueForKey(description, u"$classes")) {
        if (doc.kind(*classes) != PlistValue::Kind::Array) {
            fail(QStringLiteral("class description #%1: \"$classes\" is not an array").arg(c));
            return nullptr;
        }
        const BinaryPlistDocument::Container names = doc.container(*classes);
        for (quint64 i = 0; i < names.count; ++i) {
            const quint64 n = doc.child(names, i);
            if (doc.kind(n) != PlistValue::Kind::String) {
                fail(QStringLiteral("class description #%1: \"$classes\" holds a %2").arg(c).arg(PlistValue::kindName(doc.kind(n))));
                return nullptr;
            }
            info.chain.append(doc.string(n));
        }
    }
    // The explicit name wins. Without it the first name of the chain is used, so a chain of
    // NSMutableArray, NSArray, NSObject gives NSMutableArray.
    if (const std::optional<quint64> name = doc.valueForKey(description, u"$classname")) {
        if (doc.kind(*name) != PlistValue::Kind::String || doc.string(*name).isEmpty()) {
            fail(QStringLiteral("class description #%1: \"$classname\" is not a class name").arg(c));
            return nullptr;
        }
        info.name = doc.string(*name);
    } else if (!info.chain.isEmpty() && !info.chain.first().isEmpty()) {
        info.name = info.chain.first();
    } else {
        fail(QStringLiteral("class description #%1 has no \"$classname\"").arg(c));
        return nullptr;
    }
    // From here on the chain has at least the class itself in it.
    if (info.chain.isEmpty())
        info.chain = {info.name};
    chooseDecoder(info);
    return &m_classInfo.emplace(c, std::move(info)).first->second;
}

// Tries the class's own name first and then its ancestors in chain order. An unknown subclass is
// thus read as its nearest known ancestor: Foo, NSArray, NSObject falls back to NSArray if that is
// the first one known. Record and value decoder are chosen independently.
void KeyedUnarchiver::chooseDecoder(ClassInfo& info) const
{
    QStringList candidates{info.name};
    for (const QString& n : info.chain)
        if (!candidates.contains(n))
            candidates.append(n);
    for (const QString& name : candidates) {
        if (m_registry && m_registry->contains(name)) {
            info.recordName = name;
            break;
        }
    }
    for (const QString& name : candidates) {
        // The assignment is meant: the loop ends at the first decoder found, and the field stays
        // null when there is none.
        if ((info.valueDecoder = ValueClassDecoder::decoderFor(name)))
            break;
    }
}

// Tries a registered record first, then a value decoder, and last a generic object that takes any
// fields. Null from classOf() means the failure has been noted already.
QVariant KeyedUnarchiver::decodeArchivedObject(quint32 uid, quint64 classRef)
{
    const ClassInfo* info = classOf(uid, classRef);
    if (!info)
        return {};
    // Lets className() answer while the fields are being read, which the warnings rely on.
    m_frames.back().classInfo = info;
    if (!info->recordName.isEmpty()) {
        if (std::shared_ptr<Archivable> record = m_registry->create(info->recordName)) {
            // Kept before initWithCoder() runs, so that fields leading back here find this record.
            // The result is held as a copy and does not depend on m_kept staying in place while
            // more objects are decoded.
            const QVariant registered = keep(uid, QVariant::fromValue(record));
            record->initWithCoder(*this);
            return registered;
        }
    }
    if (info->valueDecoder) {
        // A value exists once its decoder returns, so it cannot be kept in advance, and a
        // reference to itself from inside reads as nil.
        if (std::optional<QVariant> value = info->valueDecoder(*this))
            return *value;
        addWarning(QStringLiteral("object #%1 (%2) does not hold a valid %2; read as a plain object").arg(uid).arg(info->name));
    }
    // Also reached when the value decoder gave up. Searching fields does not use them up, so the
    // generic object can still read them all.
    auto generic = std::make_shared<ArchivedObject>(info->name, info->chain);
    // Stored as a pointer to the base type, because decodedRecords() compares the exact metatype
    // and would pass over a pointer to the derived one.
    const QVariant registered = keep(uid, QVariant::fromValue(std::static_pointer_cast<Archivable>(generic)));
    generic->initWithCoder(*this);
    return registered;
}

// Empty outside of an object and for dictionaries that name no class.
QString KeyedUnarchiver::className() const
{
    return m_frames.empty() || !m_frames.back().classInfo ? QString() : m_frames.back().classInfo->name;
}

// Undoes the escaping of names: "$$size" is listed as "$size", while names with a single "$", such
// as "$class", belong to the archive format and are left out.
QStringList KeyedUnarchiver::allKeys() const
{
    QStringList keys;
    if (m_frames.empty())
        return keys;
    const Frame& frame = m_frames.back();
    for (size_t i = frame.firstField; i < frame.firstField + frame.fieldCount; ++i) {
        const QString& key = m_keyNames.at(qsizetype(m_fieldKeys[i]));
        if (key.startsWith(QLatin1String("$$")))
            keys.append(key.mid(1));
        else if (!key.startsWith(QLatin1Char('$')))
            keys.append(key);
    }
    return keys;
}

// Accepts an array stored directly in the field and does not follow a UID. A missing key and
// another kind both give nullopt without a warning, so callers can tell them from an empty array.
std::optional<QVariantList> KeyedUnarchiver::decodeStoredArray(const QString& key)
{
    const std::optional<quint64> object = fieldObject(key);
    if (!object)
        return std::nullopt;
    const BinaryPlistDocument::Header h = m_document->header(*object);
    if (h.kind != PlistValue::Kind::Array)
        return std::nullopt;
    return decodeContainerAt(*object, h).toList();
}

// True as well for a field that holds nil.
bool KeyedUnarchiver::containsValueForKey(const QString& key) const
{
    return fieldObject(key).has_value();
}

// An absent field and one holding nil both give an invalid variant; containsValueForKey() tells
// them apart.
QVariant KeyedUnarchiver::decodeObject(const QString& key)
{
    const std::optional<quint64> object = fieldObject(key);
    return object ? decodeObjectAt(*object) : QVariant();
}

// The number under key, following a UID to an archived number. Absent keys read as nullopt;
// other kinds too, with a warning.
std::optional<PlistValue> KeyedUnarchiver::number(const QString& key, const char* kind)
{
    const std::optional<quint64> field = fieldObject(key);
    if (!field)
        return std::nullopt;
    const BinaryPlistDocument& doc = *m_document;
    BinaryPlistDocument::Header h = doc.header(*field);
    if (h.kind == PlistValue::Kind::Uid) {
        const quint32 uid = doc.scalar(h).toUid();
        // One step is followed. Nil and out-of-range references become an empty header and end in
        // the warning below, so a bad number does not fail the whole archive.
        h = uid == 0 || uid >= m_objectCount ? BinaryPlistDocument::Header{} : doc.header(archivedObject(uid));
    }
    if (h.kind == PlistValue::Kind::Integer || h.kind == PlistValue::Kind::Real || h.kind == PlistValue::Kind::Bool)
        return doc.scalar(h);
    // The word in kind is used for this text alone and has no effect on which numbers are
    // accepted.
    addWarning(QStringLiteral("\"%1\" of %2 is a %3, read as %4 0")
                   .arg(key, className(), h.kind == PlistValue::Kind::Null ? QStringLiteral("nil") : PlistValue::kindName(h.kind),
                        QLatin1String(kind)));
    return std::nullopt;
}

namespace {
// Turns a boolean into 0 or 1. Callers deal with integers before they come here.
double realOf(const PlistValue& n)
{
    return n.is(PlistValue::Kind::Bool) ? double(n.toBool()) : n.toReal();
}
}

// Any number other than zero is true, including a real such as 0.5.
bool KeyedUnarchiver::decodeBool(const QString& key)
{
    const std::optional<PlistValue> n = number(key, "boolean");
    if (n && n->is(PlistValue::Kind::Integer))
        return n->toInteger() != 0;
    return n && realOf(*n) != 0;
}

// Reals are cut towards zero and held within the range, so 2.7 reads as 2.
qint64 KeyedUnarchiver::decodeInt64(const QString& key)
{
    const std::optional<PlistValue> n = number(key, "integer");
    if (n && n->is(PlistValue::Kind::Integer))
        return n->toInteger();
    return n ? clampedTruncation<qint64>(realOf(*n)) : 0;
}

qint32 KeyedUnarchiver::decodeInt32(const QString& key)
{
    const std::optional<PlistValue> n = number(key, "integer");
    // A wider integer keeps its low 32 bits: 4294967295 reads as -1 and 4294967296 as 0. A real of
    // 4294967295 takes the other path and stops at 2147483647.
    if (n && n->is(PlistValue::Kind::Integer))
        return qint32(quint32(quint64(n->toInteger()) & 0xFFFFFFFFu));
    return n ? clampedTruncation<qint32>(realOf(*n)) : 0;
}

double KeyedUnarchiver::decodeDouble(const QString& key)
{
    const std::optional<PlistValue> n = number(key, "real");
    // Without the unsigned case, integers above the signed 64-bit range would come out negative.
    if (n && n->is(PlistValue::Kind::Integer))
        return n->isUnsignedBig() ? double(n->toUnsigned()) : double(n->toInteger());
    return n ? realOf(*n) : 0.0;
}

float KeyedUnarchiver::decodeFloat(const QString& key)
{
    return float(decodeDouble(key));
}

// Goes through decodeObjectAt(), so bytes stored in the field and bytes behind a reference both
// work. A missing key gives empty bytes silently; nil or another kind adds a warning.
QByteArray KeyedUnarchiver::decodeBytes(const QString& key)
{
    const std::optional<quint64> object = fieldObject(key);
    if (!object)
        return {};
    const QVariant v = decodeObjectAt(*object);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    addWarning(QStringLiteral("\"%1\" of %2 is not data").arg(key, className()));
    return {};
}

// The error text is empty on success. It carries the failure alone; warnings are not passed on.
QVariant KeyedUnarchiver::unarchiveObjectWithData(const QByteArray& bytes, QString* error,
                                                  const ArchiveClassRegistry* registry)
{
    KeyedUnarchiver unarchiver(bytes, registry);
    const QVariant root = unarchiver.decodeRootObject();
    if (error)
        *error = unarchiver.errorString();
    return root;
}

QVariant KeyedUnarchiver::unarchiveObjectWithFile(const QString& path, QString* error, const ArchiveClassRegistry* registry)
{
    QString reason;
    const std::optional<QByteArray> bytes = RegularFile::read(path, maxFileSize, &reason);
    // Reading the file and decoding it report into the same variable, so a reason that is not
    // empty means that one of the two failed.
    const QVariant root = bytes ? unarchiveObjectWithData(*bytes, &reason, registry) : QVariant();
    if (error)
        *error = reason.isEmpty() ? QString()
                                  : QStringLiteral("\"%1\" could not be read: %2").arg(QFileInfo(path).absoluteFilePath(), reason);
    // The text decides, not the value, because a root that is nil is also an invalid variant.
    return reason.isEmpty() ? root : QVariant();
}
