#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <unordered_map>
#include <vector>

// A binary property list ("bplist00") read in place. Opening checks the trailer and every
// object reachable from the top once: counts, offsets and references against the bytes
// present, reference loops, nesting deeper than maxDepth, widths outside 1..8, non-string
// dictionary keys, non-ASCII bytes in ASCII strings, lone UTF-16 surrogates and dates
// outside the years 1 to 9999. After that, objects are read by number when asked for, so a
// reader that needs a few fields of a large list pays for those only.
//
// Object numbers given to the accessors must be the top or come from child() of a checked
// object. Holds a shared copy of the bytes; read-only once open.
class BinaryPlistDocument {
public:
    static constexpr int maxDepth = 512;
    using Kind = PlistValue::Kind;

    // The position and length of a container's references, read once for repeated child() calls.
    struct Container {
        quint64 refs = 0;
        quint64 count = 0;  // entries; pairs for dictionaries
    };

    // The checked document, or nullopt with a one-line reason in *error.
    static std::optional<BinaryPlistDocument> open(const QByteArray& bytes, QString* error = nullptr);

    // What an object's first bytes say, read once for the accessors that take it: its kind,
    // and where its contents start and how many units or entries they hold.
    struct Header {
        Kind kind;
        uchar marker;
        quint64 contents;
        quint64 count;  // strings, data and containers
    };

    quint64 count() const { return m_count; }
    quint64 top() const { return m_top; }
    Header header(quint64 object) const;
    Kind kind(quint64 object) const;
    // Null, booleans, numbers, dates and UIDs; Null for the other kinds.
    PlistValue scalar(quint64 object) const { return scalar(header(object)); }
    PlistValue scalar(const Header& h) const;
    QString string(quint64 object) const { return string(header(object)); }
    QString string(const Header& h) const;
    // Data of sharedDataSize bytes or more (the thumbnails that make up most of a session
    // file) shares the document's bytes instead of copying them: the bytes stay in memory
    // while such data lives. It is not followed by a '\0'.
    QByteArray data(quint64 object) const { return data(header(object)); }
    QByteArray data(const Header& h) const;
    static constexpr qsizetype sharedDataSize = 1024;
    Container container(quint64 object) const { return container(header(object)); }
    Container container(const Header& h) const;
    // The i-th reference of a container: array and set items; dictionary keys at 0..count-1
    // and their values at count..2*count-1.
    quint64 child(const Container& c, quint64 i) const;
    // The value object under key in a dictionary, by a scan of its keys.
    std::optional<quint64> valueForKey(quint64 dict, QStringView key) const;
    // True when more than one reference leads to the object: a walk that meets it again
    // must not go through it again (arrays that each hold the next one twice make 2^n paths
    // out of n objects).
    bool isShared(quint64 object) const { return m_shared[size_t(object)]; }
    // How many references lead to UIDs of the value, counting up to two.
    int uidReferences(quint32 uid) const { return uid < m_uidReferences.size() ? m_uidReferences[uid] : 0; }
    // The object with everything under it as a value; an object met twice is built once.
    PlistValue value(quint64 object) const;

private:
    class Checker;
    using Built = std::unordered_map<quint64, PlistValue>;
    BinaryPlistDocument() = default;

    PlistValue build(quint64 object, Built& built) const;
    const uchar* at(quint64 offset) const { return reinterpret_cast<const uchar*>(m_bytes.constData()) + offset; }
    quint64 offsetOf(quint64 object) const;
    // The count after a marker and where the object's contents start.
    quint64 countAt(quint64 offset, quint64* contents) const;

    QByteArray m_bytes;
    int m_offsetWidth = 0;
    int m_refWidth = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    quint64 m_tableOffset = 0;
    std::vector<bool> m_shared;
    std::vector<quint8> m_uidReferences;
};
