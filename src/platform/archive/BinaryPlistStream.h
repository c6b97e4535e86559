#pragma once

#include "platform/archive/ChunkedArray.h"
#include "platform/archive/PlistValue.h"
#include "platform/archive/StringTable.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// Writes a binary property list ("bplist00") one object at a time onto a device, for
// writers that would rather not build a PlistValue tree first. Every function that adds an
// object returns its number, which containers refer to it by.
//
// Strings, data, numbers, dates, booleans, null and UIDs are written as they come; equal
// ones are written once and share a number, except data of uniqueDataSize bytes or more
// (thumbnails), which are seldom equal and long to compare. The stream holds its own copies
// of strings and data, so the caller may change or drop its own afterwards. Containers get their number
// when reserved and are written by finish(), once the object count, and so the width of
// references, is known. Offset and reference widths are the smallest of 1, 2, 4 or 8 bytes
// that fit; pure ASCII strings are written as ASCII, all others as UTF-16.
//
// Bytes go to the device in pieces of about a megabyte as they are done, so that a large
// list is never whole in memory. One stream writes one list; use it on one thread.
class BinaryPlistStream {
public:
    using Object = quint64;

    static constexpr int maxDepth = 512;
    static constexpr qsizetype uniqueDataSize = 1024;
    // References are kept in 32 bits until finish(), half the memory of 64: a list would
    // need tens of gigabytes of memory before it outgrew them.
    static constexpr quint64 maxObjects = quint64(1) << 32;

    // The device must be open for writing, and outlive the stream.
    explicit BinaryPlistStream(QIODevice& out);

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

    // A number for a container whose contents one of the functions below gives later, once,
    // before finish().
    Object reserve();
    void array(Object container, std::span<const Object> items);
    void set(Object container, std::span<const Object> items);
    // Parallel keys and values.
    void dict(Object container, std::span<const Object> keys, std::span<const Object> values);

    // A whole value. A container node that other places share is written once; the stream
    // holds a copy of it, so that its address is not taken by a later one. Nullopt with the
    // reason in *error when containers nest deeper than maxDepth below the value; the list
    // cannot be finished then.
    std::optional<Object> value(const PlistValue& value, QString* error = nullptr);

    // Writes the containers, the offset table and the trailer naming the top object. Ends
    // this stream. False with the reason in *error when the device took fewer bytes than it
    // was given, or when the list holds more than maxObjects.
    bool finish(Object top, QString* error = nullptr);

private:
    // A container in the order it was given its contents; its references are in m_refs,
    // after the previous one's.
    struct Filled {
        Object object;
        quint8 type;
        size_t refsEnd;
    };
    struct NumberKey {
        quint8 marker;
        quint64 bits;
        bool operator==(const NumberKey&) const = default;
        friend size_t qHash(const NumberKey& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.marker, k.bits); }
    };
    // A held byte block with its hash, so that a growing table does not read every one of
    // them again.
    struct HeldData {
        QByteArray content;
        size_t hash;
        bool operator==(const HeldData& other) const { return hash == other.hash && content == other.content; }
        friend size_t qHash(const HeldData& held, size_t) noexcept { return held.hash; }
    };
    // The last numbers written, by a hash of their bits: an archive's numbers are mostly a
    // few values (0, 1, sizes, rates) written again and again.
    struct RecentNumber {
        NumberKey key{0xFF, 0};  // no marker of ours
        Object object = 0;
    };

    // Room for at most the given number of bytes at the end of the buffer, to be written
    // and then ended with used().
    char* room(size_t bytes);
    void used(const char* end);
    void flush();
    Object begin();
    void putString(QStringView s);
    Object putData(const QByteArray& bytes);
    Object number(NumberKey key);
    void fill(Object container, quint8 type, std::span<const Object> first, std::span<const Object> second);
    std::optional<Object> add(const PlistValue& value, int depth, QString* error);

    QIODevice& m_device;
    bool m_deviceFailed = false;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    quint64 m_flushed = 0;  // bytes handed to the device before m_buffer
    // Byte offset of each object; for a container, unknownOffset until finish().
    ChunkedArray<quint64> m_offsets;
    ChunkedArray<Filled> m_filled;
    ChunkedArray<quint32> m_refs;
    StringTable m_strings;
    QHash<HeldData, Object> m_data;
    QHash<NumberKey, Object> m_numbers;
    std::vector<RecentNumber> m_recentNumbers = std::vector<RecentNumber>(256);
    // UIDs number a keyed archive's objects and are its commonest objects: a table indexed
    // by them beats a hash. Each slot is one more than the object's number, 0 for none yet.
    ChunkedArray<Object> m_uids;
    QHash<const void*, Object> m_shared;
    std::vector<PlistValue> m_heldShared;
    // Children of the containers value() is writing, innermost last.
    std::vector<Object> m_pending;
};
