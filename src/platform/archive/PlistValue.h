#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One value of a property list: everything a binary or XML property list can hold.
// Numbers, booleans, dates and UIDs are held in the value itself; strings, data and
// containers are immutable shared nodes, so copies are cheap and a tree read from a file
// that refers to one object from many places holds that object once. Trees are built
// bottom-up and are therefore acyclic. Safe to read from several threads.
class PlistValue {
public:
    enum class Kind { Null, Bool, Integer, Real, Date, Data, String, Uid, Array, Set, Dict };

    PlistValue();  // Null

    static PlistValue boolean(bool value);
    static PlistValue integer(qint64 value);
    // A value above INT64_MAX; binary lists write it as a 16-byte integer.
    static PlistValue unsignedInteger(quint64 value);
    static PlistValue real(double value);
    static PlistValue real32(float value);
    // Seconds since 2001-01-01 00:00:00 UTC.
    static PlistValue date(double secondsSince2001);
    static PlistValue data(const QByteArray& bytes);
    static PlistValue string(const QString& text);
    static PlistValue uid(quint32 index);
    static PlistValue array(std::vector<PlistValue> items);
    static PlistValue set(std::vector<PlistValue> items);
    // Parallel keys and values, order kept. Lookups find the first of equal keys.
    static PlistValue dict(QStringList keys, std::vector<PlistValue> values);
    // The same for a tree that is only written out: no key index is built, so value()
    // searches the keys in order.
    static PlistValue unindexedDict(QStringList keys, std::vector<PlistValue> values);

    Kind kind() const { return m_kind; }
    bool is(Kind k) const { return m_kind == k; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isContainer() const { return m_kind == Kind::Array || m_kind == Kind::Set || m_kind == Kind::Dict; }

    // Each accessor answers for its own kind and gives 0, empty or false for any other.
    bool toBool() const;
    qint64 toInteger() const;           // low 64 bits for the unsigned kind
    bool isUnsignedBig() const;         // an Integer above INT64_MAX
    quint64 toUnsigned() const;
    double toReal() const;              // Real and Date
    bool isReal32() const;
    const QByteArray& toData() const;
    const QString& toString() const;
    quint32 toUid() const;
    const std::vector<PlistValue>& items() const;  // Array and Set items, Dict values
    const QStringList& keys() const;               // Dict
    const PlistValue* value(const QString& key) const;  // Dict; nullptr when absent
    qsizetype count() const;

    // The shared node: equal for copies of one value, for telling shared containers apart;
    // nullptr for the kinds held in the value itself.
    const void* identity() const { return d.get(); }
    // False when this is the only copy of its node: no other place in any tree refers to it.
    bool isSharedNode() const { return d.use_count() > 1; }

    // Deep, by content; a pair of shared nodes is compared once however often it is met.
    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

    static QString kindName(Kind kind);

private:
    struct Node;
    using NodePairs = QSet<std::pair<const void*, const void*>>;
    PlistValue(Kind kind, bool flag, quint64 bits);
    bool equals(const PlistValue& other, NodePairs& equalShared) const;
    PlistValue(Kind kind, std::shared_ptr<const Node> node);

    Kind m_kind = Kind::Null;
    bool m_flag = false;  // unsigned big integer, or 32-bit real
    quint64 m_bits = 0;   // integer, or the bits of a real or date
    std::shared_ptr<const Node> d;
};
