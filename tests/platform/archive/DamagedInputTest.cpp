/*
 * Feeds damaged, hostile or oddly shared archives to the readers and the dumper, and checks that
 * they refuse them with a fitting message or read them without multiplying work. Inputs come from
 * three sources: a real archive cut or altered byte by byte, binary property lists laid out by
 * BplistAssembler, and well-formed property lists whose keyed-archive structure is wrong. Tables
 * of Damaged cases go through expectRefused, which holds the unarchiver and ArchiveDump to the
 * same verdict. The remaining tests cover sharing and cycles, where success depends on visiting a
 * repeated object once.
 */
#include "BplistAssembler.h"
#include "DoublySharedArchive.h"
#include "TestRecords.h"

#include "platform/archive/ArchiveDump.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/XmlPlistWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A small archive with varied content: two records, a dictionary, a real and a name that is not
// ASCII and so is stored as UTF-16. The child's parent is left unset, so the records form no cycle
// and free themselves.
QByteArray sampleArchive()
{
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->name = QString::fromUtf8("Reel 1 – 日本");
    parent->children = {archivableVariant(child), QVariantMap{{"k", 1.5}}};
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(archivableVariant(parent));
    return bytes;
}

// Wraps the objects as a keyed archive. A UID is an index into the list, so callers put "$null" at
// 0 and, with the default top, the root at 1.
QByteArray withObjects(const std::vector<PlistValue>& objects, const PlistValue& top = PlistValue::dict({"root"}, {PlistValue::uid(1)}))
{
    return *BinaryPlistWriter::write(PlistValue::dict(
        {"$version", "$objects", "$archiver", "$top"},
        {PlistValue::integer(100000), PlistValue::array(objects), PlistValue::string("NSKeyedArchiver"), top}));
}

// A class description whose chain of classes holds only the class itself.
PlistValue classDict(const QString& name)
{
    return PlistValue::dict({"$classname", "$classes"}, {PlistValue::string(name), PlistValue::array({PlistValue::string(name)})});
}

struct Damaged {
    const char* what;
    QByteArray bytes;
    const char* reason;  // part of the expected message
};

// Decoding comes before the validity check because damage deeper in the objects may show only once
// they are decoded. The dump must fail too, so a case that is still a plain property list does not
// belong here: that one would be dumped as a list.
void expectRefused(const Damaged& c)
{
    QString error;
    KeyedUnarchiver unarchiver(c.bytes, &testRegistry());
    EXPECT_FALSE(unarchiver.decodeRootObject().isValid()) << c.what;
    EXPECT_FALSE(unarchiver.isValid()) << c.what;
    EXPECT_TRUE(unarchiver.errorString().contains(QLatin1String(c.reason)))
        << c.what << ": " << unarchiver.errorString().toStdString();
    EXPECT_FALSE(ArchiveDump::dump(c.bytes, &error)) << c.what;
}

TEST(DamagedInput, EveryTruncationIsRefusedCleanly)
{
    const QByteArray bytes = sampleArchive();
    // Starts at the empty input and stops one byte short of the whole. The trailer is found from
    // the end of the file, so even a cut of one byte shifts all its fields.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        QString error;
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData(bytes.left(n), &error, &testRegistry()).isValid()) << n;
        EXPECT_FALSE(error.isEmpty()) << n;
    }
}

// Each damaged copy is either refused, with a message and no value, or read: then the dump
// reads it too and shows the root that the reader gave. A copy that is still a property
// list but no longer a keyed archive is refused by the reader and dumped as a list.
TEST(DamagedInput, EveryFlippedByteIsRefusedWithAMessageOrRead)
{
    const QByteArray bytes = sampleArchive();
    int refused = 0;
    int read = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and all bits. On a marker such as 0x51, a
        // string of one character, they give 0x50, an empty string, 0xD1, a dictionary of one
        // pair, and 0xAE, an array of 14.
        for (const char mask : {char(0x01), char(0x80), char(0xFF)}) {
            QByteArray damaged = bytes;
            damaged[i] = char(damaged[i] ^ mask);
            const std::string where = "byte " + std::to_string(i) + " ^ " + std::to_string(uchar(mask));
            KeyedUnarchiver unarchiver(damaged, &testRegistry());
            const QVariant root = unarchiver.decodeRootObject();
            QString dumpError;
            const std::optional<QByteArray> dump = ArchiveDump::dump(damaged, &dumpError);
            // A failed dump becomes an empty object here, so the comparisons below fail with a
            // message instead of reading an empty optional.
            const QJsonObject dumped = QJsonDocument::fromJson(dump.value_or(QByteArray())).object();
            if (!unarchiver.isValid()) {
                ++refused;
                EXPECT_FALSE(root.isValid()) << where;
                if (unarchiver.isPlainPropertyList()) {
                    EXPECT_EQ(dumped["format"], "property list") << where;
                } else {
                    EXPECT_FALSE(dump) << where;
                    EXPECT_FALSE(dumpError.isEmpty()) << where;
                }
            } else {
                ++read;
                ASSERT_TRUE(dump) << where << ": " << dumpError.toStdString();
                EXPECT_EQ(dumped["format"], "keyed archive") << where;
                // Only a root that is a record has a class name to compare. It is looked for under
                // all the top keys, not under a fixed one.
                if (const auto record = root.value<std::shared_ptr<Archivable>>()) {
                    const QJsonObject top = dumped["top"].toObject();
                    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [&](const QJsonValue& v) {
                        return v.toObject()["$class"].toString() == record->archiveClassName();
                    })) << where;
                }
            }
            if (const auto node = archivableCast<Node>(root))
                node->children.clear();  // the damage may have made a cycle
            // Records other than the root can hold each other too, through children or parent.
            // Shared pointers in a cycle are never freed, so both links are dropped in each
            // decoded Node.
            for (const auto& r : unarchiver.decodedRecords())
                if (const auto n = std::dynamic_pointer_cast<Node>(r))
                    n->children.clear(), n->parent.reset();
        }
    }
    // Both outcomes have to occur, or one branch of the loop has checked nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(DamagedInput, PropertyListDamageIsRefusedWithTheReason)
{
    // The top index stays 0, so the first object is the root of each list.
    auto assembled = [](QList<QByteArray> objects, int offsetWidth = 1, int refWidth = 1) {
        BplistAssembler a;
        a.objects = std::move(objects);
        a.offsetWidth = offsetWidth;
        a.refWidth = refWidth;
        return a;
    };
    // 0xA1 is an array of one element, and its reference 0 is the array itself. The length is
    // given wherever the bytes contain a zero, which would otherwise end the literal early.
    BplistAssembler loop = assembled({QByteArray("\xA1\x00", 2)});
    BplistAssembler indirectLoop = assembled({"\xA1\x01", QByteArray("\xA1\x00", 2)});
    // One pair whose key and value are both the dictionary itself, so the loop is met while
    // reading a key.
    BplistAssembler dictKeyLoop = assembled({QByteArray("\xD1\x00\x00", 3)});
    // The low nibble F says that the count follows as an integer, here 8 bytes holding 2^63 - 1.
    // Adding even one to that overflows a signed 64-bit position, so the count must be checked
    // against the bytes that remain.
    BplistAssembler hugeArray = assembled({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"});
    // The count is 0xFFFFFFF0, which would be -16 if taken as a signed 32-bit number. The literal
    // is split because "abc" are hex digits and would be read as part of the escape.
    BplistAssembler hugeString = assembled({"\x5F\x12\xFF\xFF\xFF\xF0" "abc"});
    // 2^62 units of two bytes each make 2^63 bytes, so the multiplication itself overflows a
    // signed 64-bit size.
    BplistAssembler hugeUtf16 = assembled({QByteArray("\x6F\x13\x40\x00\x00\x00\x00\x00\x00\x00" "ab", 12)});
    BplistAssembler badRef = assembled({"\xA1\x05", "\x09"});
    // Object 1 is the integer 1 and serves as both key and value; only its use as a key is wrong.
    BplistAssembler nonStringKey = assembled({"\xD1\x01\x01", "\x10\x01"});
    // The bytes C3 A9 are a UTF-8 letter, but marker 0x52 promises two ASCII characters.
    BplistAssembler badAscii = assembled({"\x52\xC3\xA9"});
    BplistAssembler loneSurrogate = assembled({QByteArray("\x61\xD8\x00", 3)});
    // The low nibble is the power of two of the size: 5 means 32 bytes. The expected reason is
    // that size, although the body is too short as well.
    BplistAssembler badInt = assembled({QByteArray("\x15\x00", 2)});
    BplistAssembler badReal = assembled({QByteArray("\x21\x00\x00", 3)});
    BplistAssembler nanDate = assembled({QByteArray("\x33\x7F\xF8\x00\x00\x00\x00\x00\x00", 9)});
    // The double is 2^47 seconds, more than four million years after the reference date. It is
    // finite, so a check for NaN alone would let it pass.
    BplistAssembler farDate = assembled({QByteArray("\x33\x42\xE0\x00\x00\x00\x00\x00\x00", 9)});
    BplistAssembler badMarker = assembled({"\x70"});
    BplistAssembler zeroOffset = assembled({"\x09", "\x08"}, 0, 1);
    BplistAssembler zeroRef = assembled({"\x09"}, 1, 0);
    BplistAssembler badOffset = assembled({"\x09"});
    // The header takes bytes 0 to 7 and the single object byte 8, so the offset table is byte 9
    // and holds the value 8.
    QByteArray badOffsetBytes = badOffset.bytes();
    badOffsetBytes[9] = char(0x40);  // the one offset now points past the objects
    BplistAssembler deep;
    // Object i is an array holding only object i + 1, which nests 600 arrays around the final
    // true. References and offsets need two bytes because both run past 255.
    for (int i = 0; i < 600; ++i)
        deep.objects.append(QByteArray("\xA1") + BplistAssembler::bigEndian(quint64(i + 1), 2));
    deep.objects.append("\x09");
    deep.refWidth = 2;
    deep.offsetWidth = 2;
    // The same chain reached first half-way down: each visit alone stays within the limit.
    BplistAssembler sharedDeep = deep;
    // The root now leads to 301 first and to 1 second. The first path reads arrays 301 to 599; the
    // second passes 1 to 300 and meets 301 already read. Only by counting the depth below that
    // finished object does the total of 600 levels show.
    sharedDeep.objects[0] = QByteArray("\xA2") + BplistAssembler::bigEndian(301, 2) + BplistAssembler::bigEndian(1, 2);

    // The wrong version is padded to 48 bytes so that its length is no reason to refuse it. The
    // count and table cases reuse the valid one-object file and override just one trailer field
    // each.
    const Damaged cases[] = {
        {"empty", QByteArray(), "empty"},
        {"not a plist", "hello world", "not a property list"},
        {"wrong version", QByteArray("bplist01") + QByteArray(40, '\0'), "version 00"},
        {"self loop", loop.bytes(), "loop"},
        {"indirect loop", indirectLoop.bytes(), "loop"},
        {"dictionary key loop", dictKeyLoop.bytes(), "loop"},
        {"array count beyond the file", hugeArray.bytes(), "longer than the file"},
        {"string count beyond the file", hugeString.bytes(), "longer than the file"},
        {"UTF-16 count beyond the file", hugeUtf16.bytes(), "longer than the file"},
        {"reference out of range", badRef.bytes(), "out of range"},
        {"non-string key", nonStringKey.bytes(), "as a key"},
        {"non-ASCII in ASCII string", badAscii.bytes(), "non-ASCII"},
        {"lone surrogate", loneSurrogate.bytes(), "surrogate"},
        {"32-byte integer", badInt.bytes(), "integer of 2^5"},
        {"2-byte real", badReal.bytes(), "real of 2 bytes"},
        {"NaN date", nanDate.bytes(), "date"},
        {"date past year 9999", farDate.bytes(), "date"},
        {"unknown marker", badMarker.bytes(), "unknown marker"},
        {"offset width 0", zeroOffset.bytes(), "offset width 0"},
        {"reference width 0", zeroRef.bytes(), "reference width 0"},
        {"offset outside the objects", badOffsetBytes, "outside the object area"},
        {"object count beyond the file", badOffset.bytes(1000000000000LL), "does not fit"},
        {"offset table past the trailer", badOffset.bytes(-1, 1 << 20), "outside the object area"},
        {"nesting deeper than the limit", deep.bytes(), "nesting deeper"},
        {"nesting deeper through a shared object", sharedDeep.bytes(), "nesting deeper"},
    };
    for (const Damaged& c : cases)
        expectRefused(c);
}

// Each array holds the next one twice: 2^60 paths to the last. Reading, comparing and
// writing meet each array once; XML, which cannot share, refuses to write them out.
TEST(DamagedInput, SharingThatMultipliesIsWalkedOnce)
{
    BplistAssembler a;
    // Sixty arrays and one string make 61 objects, so the default one-byte references suffice.
    for (int i = 0; i < 60; ++i)
        a.objects.append(QByteArray("\xA2") + a.ref(quint64(i + 1)) + a.ref(quint64(i + 1)));
    a.objects.append("\x51x");
    const std::optional<PlistValue> v = BinaryPlistReader::read(a.bytes());
    ASSERT_TRUE(v);
    // Both elements are the same reference, so the reader has to return one value for them, not
    // two equal ones.
    EXPECT_EQ(v->items().at(0).identity(), v->items().at(1).identity());
    // The other side is read afresh, so the comparison cannot rest on both sides being the same
    // value and has to avoid comparing a repeated pair again.
    EXPECT_TRUE(*v == *BinaryPlistReader::read(a.bytes()));

    const std::optional<QByteArray> binary = BinaryPlistWriter::write(*v);
    ASSERT_TRUE(binary);
    // A writer that expanded even a few levels of the sharing would exceed the size of the input.
    EXPECT_LE(binary->size(), a.bytes().size());
    QString error;
    EXPECT_FALSE(XmlPlistWriter::write(*v, &error));
    EXPECT_TRUE(error.contains("more than")) << error.toStdString();
}

TEST(DamagedInput, DoublySharedArraysAreDecodedDumpedAndArchivedOnce)
{
    using Sharing = DoublySharedArchive::Sharing;
    using Place = DoublySharedArchive::Place;
    // With sharing between objects the repeats are UIDs, resolved by the unarchiver; inside one
    // object they are property-list references, resolved before it. Each kind needs its own
    // protection against walking 2^40 paths.
    for (const Sharing sharing : {Sharing::BetweenObjects, Sharing::InsideOneObject}) {
        const QByteArray bytes = DoublySharedArchive::make(40, sharing, Place::Playlists);
        KeyedUnarchiver unarchiver(bytes);
        const QVariant root = unarchiver.decodeRootObject();
        ASSERT_TRUE(unarchiver.isValid()) << unarchiver.errorString().toStdString();
        const QVariantList first = root.toMap().value("playlists").toList();
        ASSERT_EQ(first.size(), 2);
        // This asks whether the two lists use the same storage, which equal but separately decoded
        // lists would not.
        EXPECT_TRUE(first[0].toList().isSharedWith(first[1].toList()));

        QString error;
        const std::optional<QByteArray> dump = ArchiveDump::dump(bytes, &error);
        ASSERT_TRUE(dump) << error.toStdString();
        // The bounds are loose on purpose: the dump may add names and indentation, but writing
        // shared arrays out would double the text at each of the 40 levels.
        EXPECT_LT(dump->size(), 100 * bytes.size());
        const QByteArray again = KeyedArchiver::archivedDataWithRootObject(root, KeyedArchiver::Plain, &error);
        ASSERT_FALSE(again.isEmpty()) << error.toStdString();
        EXPECT_LT(again.size(), 2 * bytes.size());
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(again).isValid());
    }
}

// An image whose representations are four levels of a thousand references each to the next
// array: 10^12 paths to look for a bitmap along.
TEST(DamagedInput, ImageRepresentationsReferredToManyTimesAreLookedIntoOnce)
{
    // Positions are UIDs: the image is 1, the four arrays of references 2 to 5, the empty array 6,
    // and the class descriptions NSImage 7 and NSArray 8. Adding an object in between shifts the
    // numbers used here.
    std::vector<PlistValue> objects{PlistValue::string("$null"),
                                    PlistValue::dict({"$class", "NSReps"}, {PlistValue::uid(7), PlistValue::uid(2)})};
    for (quint32 level = 2; level < 6; ++level)
        objects.push_back(PlistValue::dict({"$class", "NS.objects"},
                                           {PlistValue::uid(8), PlistValue::array(std::vector<PlistValue>(1000, PlistValue::uid(level + 1)))}));
    // The last array is empty, so the search finds no bitmap and cannot stop early; it has to
    // exhaust the arrays.
    objects.push_back(PlistValue::dict({"$class", "NS.objects"}, {PlistValue::uid(8), PlistValue::array({})}));
    objects.push_back(classDict("NSImage"));
    objects.push_back(classDict("NSArray"));
    KeyedUnarchiver unarchiver(withObjects(objects));
    // An image without a bitmap does not become an ArchiveImage, yet the archive as a whole still
    // counts as valid.
    EXPECT_NE(unarchiver.decodeRootObject().metaType(), QMetaType::fromType<ArchiveImage>());
    EXPECT_TRUE(unarchiver.isValid()) << unarchiver.errorString().toStdString();
}

TEST(DamagedInput, ArchiveStructureDamageIsRefusedWithTheReason)
{
    const PlistValue null = PlistValue::string("$null");
    // Its class is UID 2, so in the cases below the third entry of the list is the class
    // description under test.
    const PlistValue object = PlistValue::dict({"$class"}, {PlistValue::uid(2)});
    // Unlike withObjects, this varies the archiver name, the version and the top value, around an
    // object list that holds only "$null".
    const auto topDict = [](const PlistValue& top, const QString& archiver, qint64 version) {
        return *BinaryPlistWriter::write(PlistValue::dict(
            {"$version", "$objects", "$archiver", "$top"},
            {PlistValue::integer(version), PlistValue::array({PlistValue::string("$null")}), PlistValue::string(archiver), top}));
    };
    // A linked list of 1200 objects, each naming the next. Once "$null" is inserted in front, the
    // index of each entry equals its UID, and the class description lands on 1201.
    std::vector<PlistValue> chain;
    for (int i = 1; i <= 1200; ++i)
        chain.push_back(PlistValue::dict({"$class", "next"}, {PlistValue::uid(1201), PlistValue::uid(quint32(i + 1))}));
    chain.insert(chain.begin(), null);
    chain.push_back(classDict("Chain"));
    // The loop made the last object point to 1201, the class description. It is replaced by one
    // without "next", so that depth is the only thing wrong with the chain.
    chain[1200] = PlistValue::dict({"$class"}, {PlistValue::uid(1201)});

    const Damaged cases[] = {
        {"wrong archiver", topDict(PlistValue::dict({"root"}, {PlistValue::uid(0)}), "NSArchiver", 100000), "NSArchiver"},
        {"wrong version", topDict(PlistValue::dict({"root"}, {PlistValue::uid(0)}), "NSKeyedArchiver", 10000), "version"},
        {"top is not a dictionary", topDict(PlistValue::boolean(true), "NSKeyedArchiver", 100000), "$top"},
        {"root out of range", withObjects({null, object, classDict("X")}, PlistValue::dict({"root"}, {PlistValue::uid(9)})), "out of range"},
        {"class is not a reference", withObjects({null, PlistValue::dict({"$class"}, {PlistValue::string("X")})}), "not a reference"},
        {"class is a boolean", withObjects({null, object, PlistValue::boolean(true)}), "not a class description"},
        {"class without a name", withObjects({null, object, PlistValue::dict({"$notaclassname"}, {PlistValue::string("X")})}), "no \"$classname\""},
        {"class name is a number", withObjects({null, object, PlistValue::dict({"$classname"}, {PlistValue::integer(42)})}), "not a class name"},
        {"class chain is a string", withObjects({null, object, PlistValue::dict({"$classname", "$classes"}, {PlistValue::string("X"), PlistValue::string("Y")})}), "not an array"},
        {"field reference out of range", withObjects({null, PlistValue::dict({"$class", "name"}, {PlistValue::uid(2), PlistValue::uid(77)}), classDict("Node")}), "out of range"},
        {"no root object", withObjects({null, PlistValue::boolean(true)}, PlistValue::dict({"other"}, {PlistValue::uid(1)})), "no root object"},
        {"objects nested too deep", withObjects(chain), "nested deeper"},
    };
    for (const Damaged& c : cases)
        expectRefused(c);
}

TEST(DamagedInput, WrongTypesUnderKeysReadAsEmptyWithWarnings)
{
    // A Node whose fields hold the wrong kinds of value.
    const QByteArray bytes = withObjects({PlistValue::string("$null"),
                                          PlistValue::dict({"$class", "name", "weight", "children", "parent"},
                                                           {PlistValue::uid(2), PlistValue::integer(5), PlistValue::string("heavy"),
                                                            PlistValue::uid(3), PlistValue::uid(3)}),
                                          classDict("Node"), PlistValue::string("not a list")});
    // Four fields hold the wrong kind: name is an integer, weight a string, and children and
    // parent both refer to the string "not a list".
    KeyedUnarchiver unarchiver(bytes, &testRegistry());
    const auto node = archivableCast<Node>(unarchiver.decodeRootObject());
    ASSERT_TRUE(node);
    // A value of the wrong kind is no reason to refuse the archive; the field falls back to zero
    // or null and a warning records it.
    EXPECT_TRUE(unarchiver.isValid());
    EXPECT_EQ(node->weight, 0);
    EXPECT_FALSE(node->parent);
    EXPECT_EQ(unarchiver.warnings().size(), 2);  // weight, parent
}

TEST(DamagedInput, ContainersThatContainThemselvesAreSurvived)
{
    // Object 1 is an array whose only element is UID 1, the array itself.
    const QByteArray bytes = withObjects({PlistValue::string("$null"),
                                          PlistValue::dict({"$class", "NS.objects"}, {PlistValue::uid(2), PlistValue::array({PlistValue::uid(1)})}),
                                          classDict("NSMutableArray")});
    KeyedUnarchiver unarchiver(bytes);
    // The inner reference reads as a null value, because the array is still being decoded when it
    // is met again. The result is a list of one null, with one warning.
    EXPECT_EQ(unarchiver.decodeRootObject(), QVariant(QVariantList{QVariant()}));
    EXPECT_EQ(unarchiver.warnings().size(), 1);
}

TEST(DamagedInput, DumpShowsSharedAndCyclicObjectsOnce)
{
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    // The same child twice gives the repeat, and its link back to the parent gives the cycle.
    parent->children = {archivableVariant(child), archivableVariant(child)};
    child->parent = parent;
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(archivableVariant(parent));
    // The archive already holds the cycle as bytes. Breaking it in memory lets the two shared
    // pointers free their records.
    child->parent.reset();
    QString error;
    const auto json = ArchiveDump::dump(bytes, &error);
    ASSERT_TRUE(json) << error.toStdString();
    QJsonParseError parseError;
    const QJsonObject dump = QJsonDocument::fromJson(*json, &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << json->toStdString();
    EXPECT_EQ(dump["format"], "keyed archive");

    const QJsonObject root = dump["top"]["root"].toObject();
    EXPECT_EQ(root["$class"], "Node");
    const QJsonArray children = root["children"].toArray();
    ASSERT_EQ(children.size(), 2) << json->toStdString();
    const QJsonObject first = children[0].toObject();
    EXPECT_EQ(first["$class"], "Node");
    // Inside the first child the root is still being written, so its parent can only be a
    // reference to the root's id.
    EXPECT_EQ(first["parent"].toObject(), (QJsonObject{{"$ref", root["$id"]}})) << json->toStdString();
    EXPECT_EQ(children[1].toObject(), (QJsonObject{{"$ref", first["$id"]}})) << json->toStdString();
    EXPECT_NE(root["$id"], first["$id"]);
    // Counts in the raw text, where the writer puts a space after the colon. Two matches mean that
    // each Node was written out once.
    EXPECT_EQ(json->count("\"$class\": \"Node\""), 2);

    // An XML property list that is no keyed archive is dumped too, under its own format name and
    // with the content in "value".
    const auto plain = ArchiveDump::dump(*XmlPlistWriter::write(PlistValue::array({PlistValue::string("x")})), &error);
    ASSERT_TRUE(plain);
    const QJsonObject plainDump = QJsonDocument::fromJson(*plain).object();
    EXPECT_EQ(plainDump["format"], "property list");
    EXPECT_EQ(plainDump["value"], (QJsonArray{"x"}));
}

}
