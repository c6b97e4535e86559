#pragma once

#include "platform/archive/Archivable.h"
#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/BinaryPlistDocument.h"
#include "platform/archive/PlistValue.h"
#include "platform/archive/ValueClassDecoder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// Reads a keyed archive (NSKeyedArchiver layout, binary or XML property list) back into
// values and records; see KeyedArchiver for the value types. The property list is checked
// whole when the unarchiver is made, then read in place: an archived object's fields are
// found through its dictionary's keys when asked for. Each archived object is
// decoded once: an object reached twice comes back as one shared record (or one shared
// value). Only records and what more than one reference leads to are kept after decoding;
// a decoder that asks for a field twice gets a second, equal value. A record is registered
// before its initWithCoder() runs, so cycles between records resolve to the record itself.
// A container that contains itself reads the inner reference as nil and adds a warning.
// Classes named in the file are looked up in the registry, then among the Foundation value
// classes; anything else decodes as an ArchivedObject.
//
// Damaged input (not a property list, missing or mistyped "$archiver", "$version", "$top",
// "$objects", references out of range, malformed class descriptions, nesting deeper than
// maxDepth) makes the whole read fail with a one-line reason; decoding then returns nil.
// Wrong types under a key are not fatal: the read gives nil, 0 or NO and adds a warning.
//
// Decoding by key (containsValueForKey, decodeInt32, ...) reads the fields of the object
// whose initWithCoder() is running. One unarchiver per archive; use it on one thread.
class KeyedUnarchiver {
public:
    static constexpr int maxDepth = 1000;

    explicit KeyedUnarchiver(const QByteArray& bytes,
                             const ArchiveClassRegistry* registry = &ArchiveClassRegistry::shared());
    // Reads an already parsed property list.
    explicit KeyedUnarchiver(const PlistValue& propertyList,
                             const ArchiveClassRegistry* registry = &ArchiveClassRegistry::shared());
    // After a failed read, empties the generic objects made so far, so that cycles among
    // them do not outlive the read.
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    const QStringList& warnings() const { return m_warnings; }
    // The bytes were a property list, but not one with a "$top": not meant as a keyed archive.
    bool isPlainPropertyList() const { return m_plainPropertyList; }
    // The whole property list as a value, when the bytes were one.
    std::optional<PlistValue> propertyList() const;
    int objectCount() const { return int(m_objectCount); }

    QStringList topKeys() const;
    // Every record decoded so far, in the order decoded (for breaking cycles between them).
    QList<std::shared_ptr<Archivable>> decodedRecords() const;
    // "root", or else the first "$top" entry that refers to an archived object.
    QVariant decodeRootObject();
    QVariant decodeTopObject(const QString& key);

    // Inside initWithCoder():
    QString className() const;  // of the object being decoded
    QStringList allKeys() const;
    bool containsValueForKey(const QString& key) const;
    // Numbers convert to the kind asked for: booleans, integers and reals into each other
    // (reals are truncated toward zero and clamped, 64-bit integers keep their low 32 bits
    // for decodeInt32). Absent keys read as 0 / NO; other kinds add a warning and read as 0.
    bool decodeBool(const QString& key);
    qint32 decodeInt32(const QString& key);
    qint64 decodeInt64(const QString& key);
    float decodeFloat(const QString& key);
    double decodeDouble(const QString& key);
    // Inline bytes, or a data object the key refers to.
    QByteArray decodeBytes(const QString& key);
    QVariant decodeObject(const QString& key);
    // The record of class T under key; nullptr when absent, with a warning when of another kind.
    template <class T>
    std::shared_ptr<T> decodeObjectOf(const QString& key)
    {
        const QVariant v = decodeObject(key);
        std::shared_ptr<T> record = archivableCast<T>(v);
        if (!record && v.isValid())
            addWarning(QStringLiteral("\"%1\" of %2 is not a record of the expected class").arg(key, className()));
        return record;
    }
    // The records of class T in the array under key; other elements are skipped with a warning.
    template <class T>
    QList<std::shared_ptr<T>> decodeArrayOf(const QString& key)
    {
        const QVariant v = decodeObject(key);
        if (!v.isValid())
            return {};
        if (v.typeId() != QMetaType::QVariantList) {
            addWarning(QStringLiteral("\"%1\" of %2 is not an array").arg(key, className()));
            return {};
        }
        return recordsIn<T>(v.toList(), key);
    }
    // The same for an array already decoded from key.
    template <class T>
    QList<std::shared_ptr<T>> recordsIn(const QVariantList& list, const QString& key)
    {
        QList<std::shared_ptr<T>> records;
        records.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (std::shared_ptr<T> record = archivableCast<T>(list.at(i)))
                records.append(std::move(record));
            else
                addWarning(QStringLiteral("element %1 of \"%2\" is not a record of the expected class").arg(i).arg(key));
        }
        return records;
    }

    // For value coders: the property-list array stored under key (an NSArray's "NS.objects"),
    // its elements decoded as decodeObject() decodes them; nullopt when the key is absent or
    // holds anything else.
    std::optional<QVariantList> decodeStoredArray(const QString& key);

    // Makes the whole read fail (for decoders that meet data they cannot accept).
    void failWithError(const QString& reason);
    void addWarning(const QString& warning);

    // Convenience: the root object, or nil with the reason in *error.
    static QVariant unarchiveObjectWithData(const QByteArray& bytes, QString* error = nullptr,
                                            const ArchiveClassRegistry* registry = &ArchiveClassRegistry::shared());
    // As above, from a file read as RegularFile reads it; the message names the file. A
    // missing file, and anything but a regular file, reads as nil.
    static QVariant unarchiveObjectWithFile(const QString& path, QString* error = nullptr,
                                            const ArchiveClassRegistry* registry = &ArchiveClassRegistry::shared());

private:
    struct ClassInfo {
        QString name;
        QStringList chain;
        // How objects of the class decode, settled once per class: the first of the name
        // and its chain that the registry knows, and that the value classes handle.
        QString recordName;
        ValueClassDecoder::Decoder valueDecoder = nullptr;
    };
    // An archived object whose fields are being read: its keys (as key numbers, see
    // keyNumber()) and value objects are the frame's stretch of m_fieldKeys/m_fieldValues.
    struct Frame {
        quint64 object;
        const ClassInfo* classInfo;  // once known
        quint32 uid;
        size_t firstField;
        size_t fieldCount;
        mutable size_t nextField;  // lookups mostly follow the order fields were written in
    };

    void open(const QByteArray& bytes);
    bool fail(const QString& reason);
    quint64 archivedObject(quint32 uid) const;
    // Key strings are numbered by content: each text is made once, and "$class" is found by
    // comparing numbers.
    quint32 keyNumber(quint64 stringObject);
    template <class Matches>
    std::optional<quint64> findField(const Matches& matches) const;
    std::optional<quint64> fieldObject(const QString& key) const;  // as decoders name it
    std::optional<quint64> storedField(QStringView storedKey) const;   // as the archive stores it
    std::optional<quint64> fieldObject(quint32 keyNumber) const;
    // The object a value names: an inline value itself, a UID the archived object (nullopt for
    // nil and references out of range).
    std::optional<quint64> resolved(quint64 object) const;
    QVariant decodeObjectAt(quint64 object);
    QVariant decodeObjectAt(quint64 object, const BinaryPlistDocument::Header& h);
    QVariant decodeContainerAt(quint64 object, const BinaryPlistDocument::Header& h);
    QVariant decodeUid(quint32 uid);
    const QVariant* kept(quint32 uid) const;
    const QVariant& keep(quint32 uid, QVariant value);
    QVariant decodeArchivedObject(quint32 uid, quint64 classRef);
    void pushFrame(quint64 object, const BinaryPlistDocument::Header& h, quint32 uid);
    void popFrame();
    const ClassInfo* classOf(quint32 uid, quint64 classRef);
    void chooseDecoder(ClassInfo& info) const;
    std::optional<PlistValue> number(const QString& key, const char* kind);

    const ArchiveClassRegistry* m_registry;
    std::optional<BinaryPlistDocument> m_document;
    bool m_plainPropertyList = false;
    quint64 m_top = 0;  // "$top"
    BinaryPlistDocument::Container m_objects;  // "$objects"
    quint32 m_objectCount = 0;
    // What is kept after decoding, in the order decoded, and where each UID's value is in it
    // (its position + 1, 0 for none): a table for every object would be mostly empty.
    std::vector<QVariant> m_kept;
    std::vector<quint32> m_keptIndex;
    std::vector<unsigned char> m_state;  // 0 not decoded (or not kept), 1 being decoded, 2 decoded
    std::vector<quint32> m_topObjects;   // the UIDs "$top" names
    // Property-list containers that several references lead to, once decoded.
    std::unordered_map<quint64, QVariant> m_sharedContainers;
    std::unordered_map<quint32, ClassInfo> m_classInfo;
    std::vector<Frame> m_frames;
    int m_depth = 0;  // archived objects being decoded, one inside the other
    std::vector<quint32> m_fieldKeys;
    std::vector<quint64> m_fieldValues;
    std::vector<quint32> m_keyNumberOf;  // by string object: its key number + 1, 0 not yet known
    QHash<QString, quint32> m_keyNumbers;
    QStringList m_keyNames;  // by key number
    static constexpr quint32 m_classKey = 0;  // "$class", numbered first
    QString m_error;
    QStringList m_warnings;
};
