#pragma once

#include "platform/archive/PlistValue.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// Builds a binary property list ("bplist00") one object at a time, for writers that would
// rather not build a PlistValue tree first. Every function that adds an object returns its
// number, which containers refer to it by.
//
// Strings, data, numbers, dates, booleans, null and UIDs are written as they come; equal
// ones are written once and share a number. Strings are held by content, so the caller may
// change or drop its copies afterwards. Containers get their number when reserved and are
// written by finish(), once the object count, and so the width of references, is known.
// Offset and reference widths are the smallest of 1, 2, 4 or 8 bytes that fit; pure ASCII
// strings are written as ASCII, all others as UTF-16.
//
// One stream writes one list; use it on one thread.
class BinaryPlistStream {
public:
    using Object = quint64;

    static constexpr int maxDepth = 512;

    BinaryPlistStream();

    Object null();
    Object boolean(bool value);
    Object integer(qint64 value);
    // A value above INT64_MAX is written as a 16-byte integer.
    Object unsignedInteger(quint64 value);
    Object real(double value);
    Object real32(float value);
    Object date(double secondsSince2001);
    Object uid(quint32 value);
    Object string(const QString& text);
    Object data(const QByteArray& bytes);

    // A number for a container whose contents one of the functions below gives later;
    // one never given is written as an empty array.
    Object reserve();
    void array(Object container, std::span<const Object> items);
    void set(Object container, std::span<const Object> items);
    // Parallel keys and values.
    void dict(Object container, std::span<const Object> keys, std::span<const Object> values);

    // A whole value. A container node that other places share is written once; the stream
    // holds a copy of it, so that its address is not taken by a later one. Nullopt with the
    // reason in *error when containers nest deeper than maxDepth below the value.
    std::optional<Object> value(const PlistValue& value, QString* error = nullptr);

    // The list with the given top object. Ends this stream.
    QByteArray finish(Object top);

private:
    struct Container {
        Object object = 0;
        quint8 type = 0xA;
        size_t count = 0;     // items, or keys
        size_t firstRef = 0;  // into m_refs: items, or keys then values
    };
    struct NumberKey {
        quint8 marker;
        quint64 bits;
        bool operator==(const NumberKey&) const = default;
        friend size_t qHash(const NumberKey& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.marker, k.bits); }
    };

    Object begin();
    Object number(NumberKey key);
    void fill(Object container, quint8 type, std::span<const Object> first, std::span<const Object> second);
    std::optional<Object> add(const PlistValue& value, int depth, QString* error);

    QByteArray m_out;
    // Byte offset of each object; for a container, until finish(), its index in m_containers.
    std::vector<quint64> m_offsets;
    std::vector<Container> m_containers;
    std::vector<Object> m_refs;
    // Children of the containers value() is writing, innermost last.
    std::vector<Object> m_pending;
    QHash<QString, Object> m_strings;
    QHash<QByteArray, Object> m_data;
    QHash<NumberKey, Object> m_numbers;
    // UIDs number a keyed archive's objects and are its commonest objects: a table indexed
    // by them beats a hash. Each slot is one more than the object's number, 0 for none yet.
    std::vector<Object> m_uids;
    QHash<const void*, Object> m_shared;
    std::vector<PlistValue> m_heldShared;
};
