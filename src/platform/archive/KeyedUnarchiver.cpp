#include "platform/archive/KeyedUnarchiver.h"

#include "platform/archive/ArchivedObject.h"
#include "platform/archive/PropertyList.h"
#include "platform/archive/ValueClassDecoder.h"

#include "platform/archive/ReferenceDate.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 maxFileSize = qint64(1) << 30;

QString escapedKey(const QString& key)
{
    return key.startsWith(QLatin1Char('$')) ? QLatin1Char('$') + key : key;
}

template <class Int>
Int clampedTruncation(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(v);
}

}

KeyedUnarchiver::KeyedUnarchiver(const QByteArray& bytes, const ArchiveClassRegistry* registry)
    : m_registry(registry)
{
    QString error;
    m_plist = PropertyList::read(bytes, &error);
    if (!m_plist) {
        fail(error);
        return;
    }
    open(*m_plist);
}

KeyedUnarchiver::KeyedUnarchiver(const PlistValue& propertyList, const ArchiveClassRegistry* registry)
    : m_registry(registry), m_plist(propertyList)
{
    open(propertyList);
}

KeyedUnarchiver::~KeyedUnarchiver()
{
    if (isValid())
        return;
    for (const std::shared_ptr<Archivable>& record : decodedRecords())
        if (const auto generic = std::dynamic_pointer_cast<ArchivedObject>(record))
            generic->clear();
}

bool KeyedUnarchiver::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

void KeyedUnarchiver::failWithError(const QString& reason) { fail(reason); }

void KeyedUnarchiver::addWarning(const QString& warning)
{
    constexpr int maxWarnings = 100;
    if (m_warnings.size() < maxWarnings)
        m_warnings.append(warning);
}

void KeyedUnarchiver::open(const PlistValue& plist)
{
    const PlistValue* top = plist.value(QStringLiteral("$top"));
    if (!top) {
        m_plainPropertyList = true;
        fail(QStringLiteral("not a keyed archive (the property list has no \"$top\")"));
        return;
    }
    const PlistValue* archiver = plist.value(QStringLiteral("$archiver"));
    if (!archiver || archiver->toString() != u"NSKeyedArchiver") {
        fail(archiver ? QStringLiteral("\"$archiver\" is \"%1\", not NSKeyedArchiver").arg(archiver->toString().left(60))
                      : QStringLiteral("the archive has no \"$archiver\""));
        return;
    }
    const PlistValue* version = plist.value(QStringLiteral("$version"));
    if (!version || !version->is(PlistValue::Kind::Integer) || version->toInteger() != 100000) {
        fail(QStringLiteral("unsupported archive version %1").arg(version ? version->toInteger() : 0));
        return;
    }
    if (!top->is(PlistValue::Kind::Dict)) {
        fail(QStringLiteral("\"$top\" is a %1, not a dictionary").arg(PlistValue::kindName(top->kind())));
        return;
    }
    const PlistValue* objects = plist.value(QStringLiteral("$objects"));
    if (!objects || !objects->is(PlistValue::Kind::Array) || objects->items().empty()) {
        fail(objects ? QStringLiteral("\"$objects\" is not a non-empty array") : QStringLiteral("the archive has no \"$objects\""));
        return;
    }
    m_top = *top;
    m_objectList = *objects;
    m_decoded.resize(objects->items().size());
    m_state.assign(objects->items().size(), 0);
    m_classInfo.resize(objects->items().size());
}

QStringList KeyedUnarchiver::topKeys() const { return m_top.keys(); }

QList<std::shared_ptr<Archivable>> KeyedUnarchiver::decodedRecords() const
{
    QList<std::shared_ptr<Archivable>> records;
    for (const QVariant& v : m_decoded)
        if (v.metaType() == QMetaType::fromType<std::shared_ptr<Archivable>>())
            records.append(v.value<std::shared_ptr<Archivable>>());
    return records;
}

QVariant KeyedUnarchiver::decodeTopObject(const QString& key)
{
    const PlistValue* v = m_top.value(key);
    if (!v || !isValid())
        return {};
    const QVariant result = decodeValue(*v);
    return isValid() ? result : QVariant();
}

QVariant KeyedUnarchiver::decodeRootObject()
{
    if (!isValid())
        return {};
    if (m_top.value(QStringLiteral("root")))
        return decodeTopObject(QStringLiteral("root"));
    const QStringList keys = m_top.keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const PlistValue& v = m_top.items()[size_t(i)];
        const PlistValue* object = resolve(&v);
        if (v.is(PlistValue::Kind::Uid) && object && object->value(QStringLiteral("$class")))
            return decodeTopObject(keys.at(i));
    }
    fail(QStringLiteral("the archive has no root object (\"$top\" names no archived object)"));
    return {};
}

const PlistValue* KeyedUnarchiver::resolve(const PlistValue* value) const
{
    if (!value || !value->is(PlistValue::Kind::Uid))
        return value;
    const quint32 uid = value->toUid();
    return uid == 0 || uid >= objects().size() ? nullptr : &objects()[uid];
}

QVariant KeyedUnarchiver::decodeValue(const PlistValue& value)
{
    switch (value.kind()) {
    case PlistValue::Kind::Null: return {};
    case PlistValue::Kind::Uid: return decodeUid(value.toUid());
    case PlistValue::Kind::Bool: return value.toBool();
    case PlistValue::Kind::Integer:
        return value.isUnsignedBig() ? QVariant(value.toUnsigned()) : QVariant(value.toInteger());
    case PlistValue::Kind::Real: return value.isReal32() ? QVariant(float(value.toReal())) : QVariant(value.toReal());
    case PlistValue::Kind::Date: return ReferenceDate::toDateTime(value.toReal());
    case PlistValue::Kind::Data: return value.toData();
    case PlistValue::Kind::String: return value.toString();
    case PlistValue::Kind::Array: case PlistValue::Kind::Set: {
        QVariantList list;
        list.reserve(qsizetype(value.items().size()));
        for (const PlistValue& item : value.items())
            list.append(decodeValue(item));
        return list;
    }
    case PlistValue::Kind::Dict: {
        QVariantMap map;
        for (qsizetype i = 0; i < value.keys().size(); ++i)
            map.insert(value.keys().at(i), decodeValue(value.items()[size_t(i)]));
        return map;
    }
    }
    return {};
}

QVariant KeyedUnarchiver::decodeUid(quint32 uid)
{
    if (uid == 0 || !isValid())
        return {};
    if (uid >= objects().size()) {
        fail(QStringLiteral("reference #%1 is out of range (the archive has %2 objects)").arg(uid).arg(objects().size()));
        return {};
    }
    if (m_state[uid] == 2)
        return m_decoded[uid];
    if (m_state[uid] == 1) {
        if (!m_decoded[uid].isValid())
            addWarning(QStringLiteral("object #%1 contains itself; the inner reference reads as nil").arg(uid));
        return m_decoded[uid];
    }
    if (m_frames.size() >= size_t(maxDepth)) {
        fail(QStringLiteral("objects nested deeper than %1 levels").arg(maxDepth));
        return {};
    }
    m_state[uid] = 1;
    const PlistValue& object = objects()[uid];
    QVariant result;
    if (object.is(PlistValue::Kind::Dict) && object.value(QStringLiteral("$class"))) {
        result = decodeArchivedObject(uid, object);
    } else {
        m_frames.push_back({&object, QString(), uid});  // counts toward the depth limit
        result = decodeValue(object);
        m_frames.pop_back();
    }
    m_state[uid] = 2;
    if (!m_decoded[uid].isValid())
        m_decoded[uid] = result;
    return m_decoded[uid];
}

const KeyedUnarchiver::ClassInfo* KeyedUnarchiver::classOf(quint32 uid, const PlistValue& object)
{
    const PlistValue* ref = object.value(QStringLiteral("$class"));
    if (!ref->is(PlistValue::Kind::Uid)) {
        fail(QStringLiteral("object #%1: \"$class\" is a %2, not a reference").arg(uid).arg(PlistValue::kindName(ref->kind())));
        return nullptr;
    }
    const quint32 c = ref->toUid();
    if (c == 0 || c >= objects().size()) {
        fail(QStringLiteral("object #%1: class reference #%2 is out of range").arg(uid).arg(c));
        return nullptr;
    }
    if (m_classInfo[c])
        return &*m_classInfo[c];
    const PlistValue& description = objects()[c];
    if (description.is(PlistValue::Kind::String) && !description.toString().isEmpty()) {
        // Some writers name the class directly instead of describing it.
        ClassInfo info;
        info.name = description.toString();
        info.chain = {info.name};
        chooseDecoder(info);
        m_classInfo[c] = std::move(info);
        return &*m_classInfo[c];
    }
    if (!description.is(PlistValue::Kind::Dict)) {
        fail(QStringLiteral("object #%1: its class #%2 is a %3, not a class description")
                 .arg(uid).arg(c).arg(PlistValue::kindName(description.kind())));
        return nullptr;
    }
    ClassInfo info;
    if (const PlistValue* classes = description.value(QStringLiteral("$classes"))) {
        if (!classes->is(PlistValue::Kind::Array)) {
            fail(QStringLiteral("class description #%1: \"$classes\" is not an array").arg(c));
            return nullptr;
        }
        for (const PlistValue& n : classes->items()) {
            if (!n.is(PlistValue::Kind::String)) {
                fail(QStringLiteral("class description #%1: \"$classes\" holds a %2").arg(c).arg(PlistValue::kindName(n.kind())));
                return nullptr;
            }
            info.chain.append(n.toString());
        }
    }
    if (const PlistValue* name = description.value(QStringLiteral("$classname"))) {
        if (!name->is(PlistValue::Kind::String) || name->toString().isEmpty()) {
            fail(QStringLiteral("class description #%1: \"$classname\" is not a class name").arg(c));
            return nullptr;
        }
        info.name = name->toString();
    } else if (!info.chain.isEmpty() && !info.chain.first().isEmpty()) {
        info.name = info.chain.first();
    } else {
        fail(QStringLiteral("class description #%1 has no \"$classname\"").arg(c));
        return nullptr;
    }
    if (info.chain.isEmpty())
        info.chain = {info.name};
    chooseDecoder(info);
    m_classInfo[c] = std::move(info);
    return &*m_classInfo[c];
}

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
        if (ValueClassDecoder::handles(name)) {
            info.valueName = name;
            break;
        }
    }
}

QVariant KeyedUnarchiver::decodeArchivedObject(quint32 uid, const PlistValue& object)
{
    const ClassInfo* info = classOf(uid, object);
    if (!info)
        return {};
    struct FrameGuard {
        std::vector<Frame>& frames;
        ~FrameGuard() { frames.pop_back(); }
    };
    m_frames.push_back({&object, info->name, uid});
    FrameGuard guard{m_frames};
    if (!info->recordName.isEmpty()) {
        if (std::shared_ptr<Archivable> record = m_registry->create(info->recordName)) {
            m_decoded[uid] = QVariant::fromValue(record);
            record->initWithCoder(*this);
            return m_decoded[uid];
        }
    }
    if (!info->valueName.isEmpty()) {
        if (std::optional<QVariant> value = ValueClassDecoder::decode(info->valueName, *this))
            return *value;
        addWarning(QStringLiteral("object #%1 (%2) does not hold a valid %2; read as a plain object").arg(uid).arg(info->name));
    }
    auto generic = std::make_shared<ArchivedObject>(info->name, info->chain);
    m_decoded[uid] = QVariant::fromValue(std::static_pointer_cast<Archivable>(generic));
    generic->initWithCoder(*this);
    return m_decoded[uid];
}

QString KeyedUnarchiver::className() const
{
    return m_frames.empty() ? QString() : m_frames.back().className;
}

QStringList KeyedUnarchiver::allKeys() const
{
    QStringList keys;
    if (m_frames.empty())
        return keys;
    for (const QString& key : m_frames.back().object->keys()) {
        if (key.startsWith(QLatin1String("$$")))
            keys.append(key.mid(1));
        else if (!key.startsWith(QLatin1Char('$')))
            keys.append(key);
    }
    return keys;
}

const PlistValue* KeyedUnarchiver::rawValueForKey(const QString& key) const
{
    return m_frames.empty() ? nullptr : m_frames.back().object->value(escapedKey(key));
}

bool KeyedUnarchiver::containsValueForKey(const QString& key) const
{
    return rawValueForKey(key) != nullptr;
}

QVariant KeyedUnarchiver::decodeObject(const QString& key)
{
    const PlistValue* raw = rawValueForKey(key);
    return raw ? decodeValue(*raw) : QVariant();
}

std::optional<double> KeyedUnarchiver::number(const QString& key, const char* kind)
{
    const PlistValue* raw = rawValueForKey(key);
    if (!raw)
        return std::nullopt;
    const PlistValue* v = resolve(raw);
    if (v && (v->is(PlistValue::Kind::Integer) || v->is(PlistValue::Kind::Real) || v->is(PlistValue::Kind::Bool)))
        return v->is(PlistValue::Kind::Bool) ? double(v->toBool()) : v->toReal();
    addWarning(QStringLiteral("\"%1\" of %2 is a %3, read as %4 0")
                   .arg(key, className(), v ? PlistValue::kindName(v->kind()) : QStringLiteral("nil"), QLatin1String(kind)));
    return std::nullopt;
}

bool KeyedUnarchiver::decodeBool(const QString& key)
{
    const PlistValue* v = resolve(rawValueForKey(key));
    if (v && v->is(PlistValue::Kind::Integer))
        return v->toInteger() != 0;
    const std::optional<double> n = number(key, "boolean");
    return n && *n != 0;
}

qint64 KeyedUnarchiver::decodeInt64(const QString& key)
{
    const PlistValue* v = resolve(rawValueForKey(key));
    if (v && v->is(PlistValue::Kind::Integer))
        return v->toInteger();
    const std::optional<double> n = number(key, "integer");
    return n ? clampedTruncation<qint64>(*n) : 0;
}

qint32 KeyedUnarchiver::decodeInt32(const QString& key)
{
    const PlistValue* v = resolve(rawValueForKey(key));
    if (v && v->is(PlistValue::Kind::Integer))
        return qint32(quint32(quint64(v->toInteger()) & 0xFFFFFFFFu));
    const std::optional<double> n = number(key, "integer");
    return n ? clampedTruncation<qint32>(*n) : 0;
}

double KeyedUnarchiver::decodeDouble(const QString& key)
{
    const PlistValue* v = resolve(rawValueForKey(key));
    if (v && v->is(PlistValue::Kind::Integer))
        return v->isUnsignedBig() ? double(v->toUnsigned()) : double(v->toInteger());
    return number(key, "real").value_or(0.0);
}

float KeyedUnarchiver::decodeFloat(const QString& key)
{
    return float(decodeDouble(key));
}

QByteArray KeyedUnarchiver::decodeBytes(const QString& key)
{
    const PlistValue* raw = rawValueForKey(key);
    if (!raw)
        return {};
    if (raw->is(PlistValue::Kind::Data))
        return raw->toData();
    const QVariant v = decodeValue(*raw);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    addWarning(QStringLiteral("\"%1\" of %2 is not data").arg(key, className()));
    return {};
}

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
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be read: %2").arg(QFileInfo(path).absoluteFilePath(), reason);
        return QVariant();
    };
    QFile file(path);
    if (!file.exists())
        return failed(QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    if (file.size() > maxFileSize)
        return failed(QStringLiteral("the file is too large to be an archive (%1 bytes)").arg(file.size()));
    const QByteArray bytes = file.readAll();
    QString reason;
    const QVariant root = unarchiveObjectWithData(bytes, &reason, registry);
    if (!reason.isEmpty())
        return failed(reason);
    if (error)
        error->clear();
    return root;
}
