#pragma once

#include "platform/archive/Archivable.h"
#include "platform/archive/BinaryPlistStream.h"
#include "platform/archive/ChunkedArray.h"
#include "platform/archive/NameTable.h"
#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class ArchiveImage;
class QColor;

// Writes a graph of values and records as a keyed archive (NSKeyedArchiver layout, version
// 100000, root under "$top"/"root") in a binary property list.
//
// Values are QVariants: invalid (nil), bool and integer and real numbers (NSNumber), QString,
// QByteArray, QDateTime (NSDate), QUrl (NSURL), QVariantList/QStringList (NSArray),
// QVariantMap/QVariantHash (NSDictionary), QColor (NSColor), QPointF/QSizeF/QRectF (NSValue),
// RichText, IndexSet, ArchiveImage, and records (std::shared_ptr<Archivable>, see
// archivableVariant()). A record reached twice is written once; cycles between records are
// fine. Equal strings are one object, and so are equal colours and application images of
// one name, which nothing changes once read. An array or dictionary that another place
// holds too (a QVariantList copied into two places) is written once for each set of
// options and referred to from every place that leads to it, so that arrays that each hold
// the next one twice are written in their own size, not 2^n.
//
// The archive goes onto its device as it is written, through a BinaryPlistStream; no tree
// of it is built.
//
// One archiver writes one archive; use it on one thread. Records call the encode functions
// from their encodeWithCoder(); outside of it there is no current object to write into.
class KeyedArchiver {
public:
    // How strings and containers inside a value are classed: the model reads some of them
    // back as mutable objects. Applies to the value and everything nested in it, except
    // records, which class their own fields.
    enum ValueOption {
        Plain = 0,
        MutableContainers = 0x1,  // NSMutableArray, NSMutableDictionary, NSMutableData, NSMutableAttributedString, NSMutableIndexSet
        MutableStrings = 0x2,     // NSMutableString
    };
    Q_DECLARE_FLAGS(ValueOptions, ValueOption)

    // Writes the archive onto out, which must be open for writing.
    explicit KeyedArchiver(QIODevice& out);

    void encodeBool(bool value, const QString& key);
    void encodeInt32(qint32 value, const QString& key);
    void encodeInt64(qint64 value, const QString& key);
    void encodeFloat(float value, const QString& key);
    void encodeDouble(double value, const QString& key);
    // Bytes stored inline in the object (encodeBytes:length:forKey:).
    void encodeBytes(const QByteArray& bytes, const QString& key);
    void encodeObject(const QVariant& value, const QString& key, ValueOptions options = Plain);
    // The same for a string (nil when null) and for an application image by its name (nil
    // when empty), which records write by the thousand, without a QVariant around them.
    void encodeString(const QString& value, const QString& key, ValueOptions options = Plain);
    void encodeImageName(const QString& name, const QString& key);
    template <class T>
    void encodeObject(const std::shared_ptr<T>& record, const QString& key)
    {
        encodeObject(archivableVariant(record), key);
    }

    // For value coders: a reference (UID) to the archived form of value.
    PlistValue objectReference(const QVariant& value, ValueOptions options = Plain);
    // For value coders: the same for a value that nothing changes once read (a run's
    // attributes), written once for each identity; makeValue() gives it when first needed.
    template <class MakeValue>
    PlistValue uniqueObjectReference(const QByteArray& identity, const MakeValue& makeValue)
    {
        if (const auto found = m_uniqueValues.constFind(identity); found != m_uniqueValues.cend())
            return PlistValue::uid(*found);
        const PlistValue reference = objectReference(makeValue());
        m_uniqueValues.insert(identity, reference.toUid());
        return reference;
    }
    // For value coders: writes an object of the given class whose fields encodeFields() writes
    // with the encode functions above; returns its reference.
    PlistValue encodeClassObject(const QString& className, const QStringList& classChain,
                                 const std::function<void()>& encodeFields);
    // For value coders: stores a property-list value under key as it is.
    void encodePlistValue(const PlistValue& value, const QString& key);

    // Writes the archive with the given root. Ends this archiver. False when the archive
    // could not be written, the reason being the last line of errors(): a value given to
    // encodePlistValue() nested too deep, or the stream could not finish the list.
    bool finishWithRoot(const QVariant& root, ValueOptions options = Plain);
    // Values that could not be archived (written as nil), and what kept the archive from
    // being written, one line each.
    const QStringList& errors() const { return m_errors; }

    static QByteArray archivedDataWithRootObject(const QVariant& root, ValueOptions options = Plain,
                                                 QString* error = nullptr);
    // Writes through QSaveFile: the old file is replaced only once the new one is complete.
    // Returns false with a message naming the file and the reason in *error.
    static bool archiveRootObjectToFile(const QVariant& root, const QString& path, ValueOptions options = Plain,
                                        QString* error = nullptr);

private:
    using Object = BinaryPlistStream::Object;

    bool insideRecord(const QString& key);
    void put(const QString& key, Object value);
    quint32 addObject(Object object);
    quint32 reference(const QVariant& value, ValueOptions options);
    template <class Fields>
    quint32 classObject(const QString& className, const QStringList& classChain, const Fields& encodeFields);
    quint32 classReference(const QString& className, const QStringList& classChain);
    quint32 stringObject(const QString& text, ValueOptions options);
    quint32 recordReference(const std::shared_ptr<Archivable>& record);
    quint32 valueReference(const QVariant& value, ValueOptions options);
    quint32 containerReference(const QVariant& value, ValueOptions options);
    QDateTime inSystemZone(const QDateTime& when);
    quint32 imageReference(const ArchiveImage& image);
    quint32 namedImageReference(const QString& name);
    quint32 colourReference(const QColor& colour);
    Object list(std::vector<Object>& stack, size_t start);

    BinaryPlistStream m_stream;
    Object m_top;
    Object m_classKey;
    // The stream's object for each UID: the archive's "$objects".
    std::vector<Object> m_objects;
    // The keys and values of the records being written, innermost last; arrays and
    // dictionaries gather their items on them too. Each remembers where its entries start, so
    // that writing an object allocates nothing.
    std::vector<Object> m_keys;
    std::vector<Object> m_values;
    int m_openRecords = 0;
    // The string object of each field name, by the name as given, before "$" is escaped.
    NameTable<Object> m_fieldNames;
    // Each string is one object of the archive: its UID by the stream's object, 0 for none yet.
    ChunkedArray<quint32> m_stringUids;
    // The UID of each class description, by class name.
    NameTable<quint32> m_classes;
    QHash<const Archivable*, quint32> m_records;
    // Records are told apart by address; holding them until the archive is done keeps a
    // record that a value coder makes and drops from lending its address to the next one.
    std::vector<std::shared_ptr<Archivable>> m_heldRecords;
    // The UID of each container written that another place holds too, by its contents'
    // address and the options; the copies held keep those addresses from being reused.
    QHash<std::pair<const void*, int>, quint32> m_sharedContainers;
    std::vector<QVariant> m_heldContainers;
    QHash<QString, quint32> m_namedImages;
    QHash<QByteArray, quint32> m_uniqueValues;
    QHash<quint64, quint32> m_colours;  // by QRgba64
    std::optional<QTimeZone> m_systemZone;
    QStringList m_errors;
    QString m_failure;  // why the archive cannot be written, from encodePlistValue()
    int m_depth = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KeyedArchiver::ValueOptions)
