#pragma once

#include "BplistAssembler.h"

#include <QHash>
#include <QString>

#include <initializer_list>

// Keyed archives whose arrays each hold the next one twice: a file of about a kilobyte
// with 2^levels paths to its last array. Laid out by hand, so that no writer of ours decides
// how the sharing is stored. A reader that walks shared values more than once never ends.
//
// The sharing is either between archived NSArrays (each element a UID of the next
// NSArray) or inside one NSArray's "NS.objects", as property-list arrays that refer to the
// next one twice. The arrays stand either as the root's "playlists" or as the strokes of
// the drawings of the one item of a playlist, which a session reader keeps.
class DoublySharedArchive {
public:
    enum class Sharing { BetweenObjects, InsideOneObject };
    enum class Place { Playlists, ItemDrawings };

    static QByteArray make(int levels, Sharing sharing, Place place)
    {
        return DoublySharedArchive().build(levels, sharing, place);
    }

private:
    using Ref = quint64;  // a property-list object

    QByteArray build(int levels, Sharing sharing, Place place)
    {
        m_plist.refWidth = 2;
        m_plist.offsetWidth = 2;
        const Ref top = add({});
        newUid(string("$null"));
        const quint32 root = reserveUid();
        const quint32 dictionaryClass = classUid("NSDictionary");
        const quint32 arrayClass = classUid("NSArray");

        const quint32 arrays = reserveUid();
        if (sharing == Sharing::BetweenObjects) {
            quint32 level = arrays;
            for (int i = 0; i < levels; ++i) {
                const quint32 next = reserveUid();
                fill(level, archivedArray(arrayClass, {next, next}));
                level = next;
            }
            fill(level, archivedArray(arrayClass, {}));
        } else {
            Ref inner = add(arrayBody({}));
            for (int i = 0; i < levels; ++i)
                inner = add(arrayBody({inner, inner}));
            fill(arrays, dictBody({string("$class"), string("NS.objects")}, {uid(arrayClass), inner}));
        }

        quint32 playlists = arrays;
        if (place == Place::ItemDrawings) {
            const quint32 drawings = newUid(archivedDictionary(dictionaryClass, "strokesArray", arrays));
            const quint32 movie = record("Movie", {"mMovieDrawings"}, {drawings});
            const quint32 movieList = newUid(archivedArray(arrayClass, {movie}));
            const quint32 playlist = record("Playlist", {"name", "movieList"}, {newUid(string("Day 1")), movieList});
            playlists = newUid(archivedArray(arrayClass, {playlist}));
        }
        fill(root, archivedDictionary(dictionaryClass, "playlists", playlists));

        m_plist.objects[qsizetype(top)] = dictBody(
            {string("$version"), string("$archiver"), string("$top"), string("$objects")},
            {add(QByteArray(1, char(0x12)) + BplistAssembler::bigEndian(100000, 4)), string("NSKeyedArchiver"),
             add(dictBody({string("root")}, {uid(root)})), add(arrayBody(m_uids))});
        m_plist.top = top;
        return m_plist.bytes();
    }

    static QByteArray marker(int type, qsizetype count)
    {
        if (count < 15)
            return QByteArray(1, char((type << 4) | int(count)));
        return QByteArray(1, char((type << 4) | 0xF)) + char(0x11) + BplistAssembler::bigEndian(quint64(count), 2);
    }

    Ref add(const QByteArray& body)
    {
        m_plist.objects.append(body);
        return Ref(m_plist.objects.size() - 1);
    }
    // Strings and UIDs are written once each, as writers do.
    Ref once(const QByteArray& body)
    {
        if (!m_written.contains(body))
            m_written.insert(body, add(body));
        return m_written.value(body);
    }
    Ref string(const char* text) { return once(marker(0x5, qsizetype(qstrlen(text))) + text); }
    Ref uid(quint32 n) { return once(QByteArray(1, char(0x81)) + BplistAssembler::bigEndian(n, 2)); }
    QByteArray arrayBody(const QList<Ref>& items) const
    {
        QByteArray body = marker(0xA, items.size());
        for (const Ref r : items)
            body += m_plist.ref(r);
        return body;
    }
    QByteArray dictBody(const QList<Ref>& keys, const QList<Ref>& values) const
    {
        QByteArray body = marker(0xD, keys.size());
        for (const Ref r : keys + values)
            body += m_plist.ref(r);
        return body;
    }

    // The archive's "$objects": the property-list object of each UID.
    quint32 newUid(Ref object)
    {
        m_uids.append(object);
        return quint32(m_uids.size() - 1);
    }
    quint32 newUid(const QByteArray& body) { return newUid(add(body)); }
    quint32 reserveUid() { return newUid(QByteArray()); }
    void fill(quint32 n, const QByteArray& body) { m_plist.objects[qsizetype(m_uids[n])] = body; }

    QByteArray uidArray(const QList<quint32>& uids)
    {
        QList<Ref> refs;
        for (const quint32 u : uids)
            refs.append(uid(u));
        return arrayBody(refs);
    }
    quint32 classUid(const char* name)
    {
        return newUid(dictBody({string("$classname"), string("$classes")},
                               {string(name), add(arrayBody({string(name), string("NSObject")}))}));
    }
    QByteArray archivedArray(quint32 arrayClass, const QList<quint32>& items)
    {
        return dictBody({string("$class"), string("NS.objects")}, {uid(arrayClass), add(uidArray(items))});
    }
    QByteArray archivedDictionary(quint32 dictionaryClass, const char* key, quint32 value)
    {
        const quint32 keyUid = newUid(string(key));
        return dictBody({string("$class"), string("NS.keys"), string("NS.objects")},
                        {uid(dictionaryClass), add(uidArray({keyUid})), add(uidArray({value}))});
    }
    quint32 record(const char* className, std::initializer_list<const char*> keys, const QList<quint32>& values)
    {
        QList<Ref> keyRefs{string("$class")};
        QList<Ref> valueRefs{uid(classUid(className))};
        for (const char* k : keys)
            keyRefs.append(string(k));
        for (const quint32 v : values)
            valueRefs.append(uid(v));
        return newUid(dictBody(keyRefs, valueRefs));
    }

    BplistAssembler m_plist;
    QList<Ref> m_uids;
    QHash<QByteArray, Ref> m_written;
};
