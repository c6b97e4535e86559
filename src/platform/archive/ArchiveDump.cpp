/*
 * Decodes the bytes with a KeyedUnarchiver and writes the result as JSON in two layers. The values
 * go to a body writer under the maxBytes limit, and an outer envelope then takes in the finished
 * body text, so a cut falls inside the values and leaves the format name and warnings whole.
 * Values are surveyed before they are written, which gives shared ones their ids. Generic records
 * are cleared at the end, when the text no longer needs them.
 */
#include "platform/archive/ArchiveDump.h"

#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/ArchiveJson.h"
#include "platform/archive/ArchiveKey.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace {

void truncationNote(JsonWriter& envelope, const JsonWriter& body)
{
    if (!body.truncated())
        return;
    envelope.key(QStringLiteral("truncated"));
    envelope.string(QStringLiteral("output stops after %1 bytes").arg(ArchiveDump::maxBytes));
}

QByteArray propertyListDump(const PlistValue& value)
{
    JsonWriter body(ArchiveDump::maxBytes, 1);
    ArchiveJson json(body);
    json.survey(value);
    json.write(value);

    JsonWriter envelope;
    envelope.beginObject();
    envelope.key(QStringLiteral("format"));
    envelope.string(QStringLiteral("property list"));
    truncationNote(envelope, body);
    envelope.key(QStringLiteral("value"));
    envelope.json(body.text());
    envelope.endObject();
    return envelope.text() + '\n';
}

}

std::optional<QByteArray> ArchiveDump::dump(const QByteArray& bytes, QString* error)
{
    // Stays empty, so no class of the application's own is created and each record keeps its keyed
    // fields for the output.
    static const ArchiveClassRegistry noClasses;
    KeyedUnarchiver unarchiver(bytes, &noClasses);
    // If propertyList() gives nothing, control goes on to the keyed path, where isValid() and
    // errorString() decide the result.
    if (unarchiver.isPlainPropertyList())
        if (const std::optional<PlistValue> plist = unarchiver.propertyList())
            return propertyListDump(*plist);
    const QStringList keys = unarchiver.topKeys();
    QVariantList values;
    for (const QString& key : keys)
        values.append(unarchiver.decodeTopObject(key));
    unarchiver.decodeRootObject();

    std::optional<QByteArray> text;
    // Asked after the decoding, so that a fault met on the way can still yield an error instead of
    // a text.
    if (unarchiver.isValid()) {
        JsonWriter body(maxBytes, 1);
        ArchiveJson json(body);
        // The values of all top keys are surveyed first: an object under two of them then gets its
        // id at its first writing.
        for (const QVariant& value : values)
            json.survey(value);
        body.beginObject();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            body.key(escapedArchiveKey(keys.at(i)));
            json.write(values.at(i));
        }
        body.endObject();

        JsonWriter envelope;
        envelope.beginObject();
        envelope.key(QStringLiteral("format"));
        envelope.string(QStringLiteral("keyed archive"));
        envelope.key(QStringLiteral("objects"));
        envelope.integer(unarchiver.objectCount());
        truncationNote(envelope, body);
        envelope.key(QStringLiteral("top"));
        envelope.json(body.text());
        envelope.key(QStringLiteral("warnings"));
        envelope.beginArray();
        for (const QString& warning : unarchiver.warnings())
            envelope.string(warning);
        envelope.endArray();
        envelope.endObject();
        text = envelope.text() + '\n';
    }
    // Generic objects may refer to each other in cycles; empty them so that they are freed.
    for (const std::shared_ptr<Archivable>& record : unarchiver.decodedRecords())
        if (const auto generic = std::dynamic_pointer_cast<ArchivedObject>(record))
            generic->clear();
    if (!text && error)
        *error = unarchiver.errorString();
    return text;
}
