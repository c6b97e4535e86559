/*
 * Writes values as JSON in two passes that share m_marks. The survey pass walks records and
 * non-empty containers and notes their identities, which are addresses of shared storage; the
 * write pass asks for the mark of each and so knows whether to write it plainly, with an id, or as
 * a reference. The surveyed values must therefore stay alive and unchanged until they are written.
 * write() picks the form by type and hands records, lists and maps to helpers, which call write()
 * again for their contents. Both passes must agree on what has an identity.
 */
#include "platform/archive/ArchiveJson.h"

#include "platform/archive/ArchiveKey.h"
#include "platform/archive/Archivable.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/ReferenceDate.h"
#include "platform/archive/RichText.h"

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <initializer_list>

namespace {

// Copies of a QVariantList share their storage, so the address of the first element tells the same
// list again wherever it is held. An empty list has no element to tell it by and gets null, which
// leaves it out of the marks.
const void* listIdentity(const QVariantList& list)
{
    return list.isEmpty() ? nullptr : list.constData();
}

// The address of the first value, as a QVariantMap keeps its entries in shared storage too.
// cbegin() matters: a non-const begin() could detach the map and give another address.
const void* mapIdentity(const QVariantMap& map)
{
    return map.isEmpty() ? nullptr : &*map.cbegin();
}

// Null for a record of another class, whose fields are then neither surveyed nor written.
std::shared_ptr<ArchivedObject> generic(const std::shared_ptr<Archivable>& record)
{
    return std::dynamic_pointer_cast<ArchivedObject>(record);
}

// An object with one marker key, the value written by the caller, then closed by it.
void openMarker(JsonWriter& w, const char* marker)
{
    w.beginObject();
    w.key(QString::fromLatin1(marker));
}

void reals(JsonWriter& w, const char* marker, std::initializer_list<double> values)
{
    openMarker(w, marker);
    w.beginArray();
    for (const double v : values)
        w.real(v);
    w.endArray();
    w.endObject();
}

void date(JsonWriter& w, const QDateTime& when)
{
    openMarker(w, "$date");
    // An invalid time has no text form; null keeps the marker, so a reader still sees a date.
    if (when.isValid())
        w.string(when.toUTC().toString(Qt::ISODateWithMs));
    else
        w.null();
    w.endObject();
}

void bytes(JsonWriter& w, const QByteArray& data)
{
    openMarker(w, "$data");
    w.base64(data);
    w.endObject();
}

void reference(JsonWriter& w, int id)
{
    w.beginObject();
    w.key(QStringLiteral("$ref"));
    w.integer(id);
    w.endObject();
}

// Writes the opening of a container reached more than once; true when only a reference
// was written.
bool openShared(JsonWriter& w, const SharedMarks::Mark& mark, const char* arrayKey)
{
    if (mark.id == 0)
        return false;
    if (!mark.first) {
        reference(w, mark.id);
        return true;
    }
    // A JSON array has no room for an id, so it is wrapped in an object that the caller must
    // close: a shared [1, 2] with id 3 becomes {"$id": 3, "$array": [1, 2]}. With a null arrayKey
    // the caller opens its own object and adds the id there.
    if (arrayKey) {
        w.beginObject();
        w.key(QStringLiteral("$id"));
        w.integer(mark.id);
        w.key(QString::fromLatin1(arrayKey));
    }
    return false;
}

}

ArchiveJson::ArchiveJson(JsonWriter& writer)
    : m_writer(writer)
{
}

void ArchiveJson::survey(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<std::shared_ptr<Archivable>>()) {
        const auto record = value.value<std::shared_ptr<Archivable>>();
        // When m_marks.survey() returns false the contents are passed over, which is what stops
        // the walk in a cycle.
        if (!record || !m_marks.survey(record.get()))
            return;
        if (const auto object = generic(record))
            for (const ArchivedObject::Field& field : object->fields())
                survey(field.second);
    } else if (type.id() == QMetaType::QVariantList) {
        // toList() gives a copy that shares the variant's storage, so its address is the one
        // writeList() will see.
        const QVariantList list = value.toList();
        if (const void* id = listIdentity(list); id && m_marks.survey(id))
            for (const QVariant& item : list)
                survey(item);
    } else if (type.id() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        if (const void* id = mapIdentity(map); id && m_marks.survey(id))
            for (const QVariant& item : map)
                survey(item);
    }
}

void ArchiveJson::survey(const PlistValue& value)
{
    // The same test for empty containers as in writePlistContainer(). Strings and data are not
    // marked, so a shared one is written in full each time.
    if (value.isContainer() && !value.items().empty() && m_marks.survey(value.identity()))
        for (const PlistValue& item : value.items())
            survey(item);
}

void ArchiveJson::write(const QVariant& value)
{
    JsonWriter& w = m_writer;
    const QMetaType type = value.metaType();
    // The program's own types get their ids at run time and cannot be case labels, so they are
    // compared first and the built-in types follow in the switch.
    if (type == QMetaType::fromType<std::shared_ptr<Archivable>>())
        return writeRecord(value);
    if (type == QMetaType::fromType<RichText>()) {
        const RichText rich = value.value<RichText>();
        // The object stays open after the text, so that the runs become its second key.
        openMarker(w, "$richText");
        w.string(rich.text());
        w.key(QStringLiteral("runs"));
        writeRuns(w, rich);
        return w.endObject();
    }
    if (type == QMetaType::fromType<IndexSet>()) {
        const IndexSet set = value.value<IndexSet>();
        openMarker(w, "$indexSet");
        w.beginArray();
        for (const IndexSet::Range& r : set.ranges()) {
            w.beginArray();
            w.unsignedInteger(r.location);
            w.unsignedInteger(r.length);
            w.endArray();
        }
        w.endArray();
        return w.endObject();
    }
    if (type == QMetaType::fromType<ArchiveImage>()) {
        const ArchiveImage image = value.value<ArchiveImage>();
        openMarker(w, "$image");
        w.beginObject();
        if (image.isNamed()) {
            w.key(QStringLiteral("name"));
            w.string(image.name());
        } else {
            // A size left at QSizeF's default is written as -1 by -1.
            w.key(QStringLiteral("width"));
            w.real(image.size().width());
            w.key(QStringLiteral("height"));
            w.real(image.size().height());
            w.key(QStringLiteral("data"));
            w.base64(image.encoded());
        }
        w.endObject();
        return w.endObject();
    }
    switch (type.id()) {
    case QMetaType::UnknownType: return w.null();
    case QMetaType::Bool: return w.boolean(value.toBool());
    case QMetaType::Int: case QMetaType::Long: case QMetaType::LongLong: case QMetaType::Short:
        return w.integer(value.toLongLong());
    // Unsigned types go separately, since a value of 2^63 or more would turn negative in a qint64.
    case QMetaType::UInt: case QMetaType::ULong: case QMetaType::ULongLong: case QMetaType::UShort:
        return w.unsignedInteger(value.toULongLong());
    // Kept apart from Double: once widened, 0.1f would show as 0.10000000149011612.
    case QMetaType::Float: return w.real32(value.toFloat());
    case QMetaType::Double: return w.real(value.toDouble());
    case QMetaType::QString: return w.string(value.toString());
    case QMetaType::QByteArray: return bytes(w, value.toByteArray());
    case QMetaType::QDateTime: return date(w, value.toDateTime());
    case QMetaType::QUrl:
        openMarker(w, "$url");
        w.string(value.toUrl().toString(QUrl::FullyEncoded));
        return w.endObject();
    case QMetaType::QColor:
        openMarker(w, "$color");
        writeColour(w, value);
        return w.endObject();
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return reals(w, "$point", {p.x(), p.y()});
    }
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        return reals(w, "$size", {s.width(), s.height()});
    }
    case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        return reals(w, "$rect", {r.x(), r.y(), r.width(), r.height()});
    }
    case QMetaType::QVariantList: return writeList(value.toList());
    case QMetaType::QVariantMap: return writeMap(value.toMap());
    // A type without a case, such as QDate, leaves its type name in place of a value.
    default:
        openMarker(w, "$unknown");
        w.string(QString::fromLatin1(type.name()));
        return w.endObject();
    }
}

void ArchiveJson::writeRecord(const QVariant& value)
{
    const auto record = value.value<std::shared_ptr<Archivable>>();
    if (!record)
        return m_writer.null();
    // The mark is taken before the fields are written, so a field that leads back to this record
    // finds it already begun and becomes a reference.
    const SharedMarks::Mark mark = m_marks.mark(record.get());
    if (openShared(m_writer, mark, nullptr))
        return;
    m_writer.beginObject();
    m_writer.key(QStringLiteral("$class"));
    m_writer.string(record->archiveClassName());
    // Comes after "$class", which has to stay the first key.
    if (mark.id) {
        m_writer.key(QStringLiteral("$id"));
        m_writer.integer(mark.id);
    }
    if (const auto object = generic(record)) {
        for (const ArchivedObject::Field& field : object->fields()) {
            // A field of the archive named "$id" comes out as "$$id" and cannot be taken for the
            // id above.
            m_writer.key(escapedArchiveKey(field.first));
            write(field.second);
        }
    }
    m_writer.endObject();
}

void ArchiveJson::writeList(const QVariantList& list)
{
    const void* id = listIdentity(list);
    // An empty list was not surveyed, so it takes the default mark and is written as a plain
    // array.
    const SharedMarks::Mark mark = id ? m_marks.mark(id) : SharedMarks::Mark{};
    if (openShared(m_writer, mark, "$array"))
        return;
    m_writer.beginArray();
    for (const QVariant& item : list)
        write(item);
    m_writer.endArray();
    if (mark.id)
        m_writer.endObject();
}

void ArchiveJson::writeMap(const QVariantMap& map)
{
    const void* id = mapIdentity(map);
    const SharedMarks::Mark mark = id ? m_marks.mark(id) : SharedMarks::Mark{};
    if (openShared(m_writer, mark, nullptr))
        return;
    m_writer.beginObject();
    // An object can hold its id among its own keys, so a shared map needs no wrapper.
    if (mark.id) {
        m_writer.key(QStringLiteral("$id"));
        m_writer.integer(mark.id);
    }
    // A QVariantMap iterates by ascending key, so that is the order in the output.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        m_writer.key(escapedArchiveKey(it.key()));
        write(it.value());
    }
    m_writer.endObject();
}

void ArchiveJson::write(const PlistValue& value)
{
    JsonWriter& w = m_writer;
    switch (value.kind()) {
    case PlistValue::Kind::Null: return w.null();
    case PlistValue::Kind::Bool: return w.boolean(value.toBool());
    case PlistValue::Kind::Integer:
        return value.isUnsignedBig() ? w.unsignedInteger(value.toUnsigned()) : w.integer(value.toInteger());
    case PlistValue::Kind::Real: return value.isReal32() ? w.real32(float(value.toReal())) : w.real(value.toReal());
    case PlistValue::Kind::Date: return date(w, ReferenceDate::toDateTime(value.toReal()));
    case PlistValue::Kind::Data: return bytes(w, value.toData());
    case PlistValue::Kind::String: return w.string(value.toString());
    case PlistValue::Kind::Uid:
        openMarker(w, "$uid");
        w.unsignedInteger(value.toUid());
        return w.endObject();
    case PlistValue::Kind::Array: case PlistValue::Kind::Set: case PlistValue::Kind::Dict:
        return writePlistContainer(value);
    }
}

void ArchiveJson::writePlistContainer(const PlistValue& value)
{
    JsonWriter& w = m_writer;
    const SharedMarks::Mark mark = value.items().empty() ? SharedMarks::Mark{} : m_marks.mark(value.identity());
    if (value.is(PlistValue::Kind::Dict)) {
        if (openShared(w, mark, nullptr))
            return;
        w.beginObject();
        if (mark.id) {
            w.key(QStringLiteral("$id"));
            w.integer(mark.id);
        }
        for (size_t i = 0; i < value.items().size(); ++i) {
            w.key(escapedArchiveKey(value.keys().at(qsizetype(i))));
            write(value.items()[i]);
        }
        return w.endObject();
    }
    const bool isSet = value.is(PlistValue::Kind::Set);
    if (openShared(w, mark, isSet ? "$set" : "$array"))
        return;
    // openShared() has already written "$set" for a shared set; an unshared one still needs its
    // marker.
    if (isSet && !mark.id)
        openMarker(w, "$set");
    w.beginArray();
    for (const PlistValue& item : value.items())
        write(item);
    w.endArray();
    // A shared array, a shared set and a plain set each have one object open here; an unshared
    // array has none.
    if (isSet || mark.id)
        w.endObject();
}

void ArchiveJson::writeColour(JsonWriter& w, const QVariant& colour)
{
    const QColor c = colour.value<QColor>();
    if (!c.isValid())
        return w.null();
    w.beginArray();
    // The getters convert a colour of another model, such as HSV, to RGB first.
    for (const float channel : {c.redF(), c.greenF(), c.blueF(), c.alphaF()})
        w.real32(channel);
    w.endArray();
}

void ArchiveJson::writeRuns(JsonWriter& w, const RichText& text)
{
    w.beginArray();
    for (const RichTextRun& run : text.runs()) {
        w.beginObject();
        w.key(QStringLiteral("length"));
        w.integer(run.length);
        if (!run.fontFamily.isEmpty()) {
            w.key(QStringLiteral("fontFamily"));
            w.string(run.fontFamily);
        }
        // A size of 0 stands for no size set, as an invalid colour and an empty link do below.
        if (run.fontSize != 0) {
            w.key(QStringLiteral("fontSize"));
            w.real(run.fontSize);
        }
        // Flags that are off are left out, so a missing key reads as false.
        for (const auto& [name, on] : {std::pair{"bold", run.bold}, {"italic", run.italic}, {"underline", run.underline}}) {
            if (on) {
                w.key(QString::fromLatin1(name));
                w.boolean(true);
            }
        }
        if (run.color.isValid()) {
            w.key(QStringLiteral("color"));
            writeColour(w, QVariant(run.color));
        }
        if (!run.link.isEmpty()) {
            w.key(QStringLiteral("link"));
            w.string(run.link.toString(QUrl::FullyEncoded));
        }
        w.endObject();
    }
    w.endArray();
}
