/*
 * Checks the property list readers and writers on trees of PlistValue and on input written by
 * hand. Trees go out through BinaryPlistWriter or PropertyList::write and are read back for
 * comparison; where the size or sharing of objects matters, the 32-byte trailer at the end of the
 * binary form is examined directly. Binary forms not taken from the writer are put together with
 * BplistAssembler, and XML is given as text. Malformed or too deeply nested input has to yield no
 * value and an error text.
 */
#include "BplistAssembler.h"

#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"
#include "platform/archive/PropertyList.h"
#include "platform/archive/XmlPlistReader.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Keys and values are matched by position, so an entry must be added to both lists at the same
// place. The integers need 1, 2, 4 and 8 bytes: 200 and 65000 are too large for signed numbers of
// their width, and "big" lies above the signed 64-bit range.
PlistValue everyKind()
{
    return PlistValue::dict(
        {"null", "false", "true", "int1", "int2", "int4", "int8", "negative", "min", "big", "real32", "real64",
         "date", "data", "ascii", "utf16", "astral", "uid", "uidWide", "uidLargest", "array", "set", "empty", "nested"},
        {PlistValue(), PlistValue::boolean(false), PlistValue::boolean(true), PlistValue::integer(200),
         PlistValue::integer(65000), PlistValue::integer(4000000000LL), PlistValue::integer(1LL << 40),
         PlistValue::integer(-1), PlistValue::integer(std::numeric_limits<qint64>::min()),
         PlistValue::unsignedInteger(std::numeric_limits<quint64>::max() - 3), PlistValue::real32(2.5f),
         PlistValue::real(0.1), PlistValue::date(1210536312.25), PlistValue::data(QByteArray("\x00\xff\x10", 3)),
         PlistValue::string("plain"), PlistValue::string(QString::fromUtf8("Growl の情報")),
         PlistValue::string(QString::fromUtf8("clap \U0001F44F")), PlistValue::uid(7), PlistValue::uid(70000),
         PlistValue::uid(std::numeric_limits<quint32>::max()),
         PlistValue::array({PlistValue::integer(1), PlistValue::string("two")}), PlistValue::set({PlistValue::integer(3)}),
         PlistValue::array({}),
         PlistValue::dict({"inner"}, {PlistValue::array({PlistValue::dict({}, {})})})});
}

TEST(PropertyList, BinaryRoundTripKeepsEveryKind)
{
    const PlistValue original = everyKind();
    const auto bytes = BinaryPlistWriter::write(original);
    ASSERT_TRUE(bytes);
    QString error;
    const auto back = BinaryPlistReader::read(*bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, original);
    EXPECT_TRUE(back->value("big")->isUnsignedBig());
    EXPECT_TRUE(back->value("real32")->isReal32());
    EXPECT_TRUE(back->value("uid")->is(PlistValue::Kind::Uid));
    // "Growl " counts 6 and the three Japanese characters one each.
    EXPECT_EQ(back->value("utf16")->toString().size(), 9);  // UTF-16 units
}

TEST(PropertyList, XmlRoundTripKeepsTheTreeButDatesToWholeSeconds)
{
    PlistValue original = everyKind();
    const auto xml = PropertyList::write(original, PropertyList::Format::Xml);
    ASSERT_TRUE(xml);
    QString error;
    const auto back = PropertyList::read(*xml, &error);
    ASSERT_TRUE(back) << error.toStdString();
    // XML dates have no fractions of a second, so the .25 is dropped. That difference is why
    // members are compared one by one here and not the whole trees.
    EXPECT_EQ(back->value("date")->toReal(), 1210536312.0);
    EXPECT_EQ(*back->value("uidWide"), PlistValue::uid(70000));
    EXPECT_EQ(*back->value("big"), *original.value("big"));
    EXPECT_EQ(*back->value("astral"), *original.value("astral"));
    EXPECT_EQ(*back->value("nested"), *original.value("nested"));
}

TEST(PropertyList, SharedContainersAndEqualScalarsAreWrittenOnce)
{
    const PlistValue shared = PlistValue::array({PlistValue::string("same"), PlistValue::string("same")});
    const auto bytes = BinaryPlistWriter::write(PlistValue::array({shared, shared, shared}));
    ASSERT_TRUE(bytes);
    // The trailer keeps the object count as a big-endian 64-bit number in its bytes 8 to 15. Byte
    // 15 is the lowest, enough for counts below 256.
    const uchar count = uchar(bytes->at(bytes->size() - 32 + 15));
    EXPECT_EQ(count, 3);  // outer array, inner array, one string
}

// Reads a big-endian number of up to 8 bytes, starting at the given place in the trailer. The
// bytes 01 00 give 1, then 1 << 8 | 0 = 256. The cast to uchar keeps bytes from 0x80 up from being
// sign-extended over the higher bits.
quint64 trailerField(const QByteArray& bytes, int at, int width)
{
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | uchar(bytes.at(bytes.size() - 32 + at + i));
    return v;
}

// Scalars are merged by the bytes they are written as: the same number of another kind, or
// the same bits under another marker, stays an object of its own.
TEST(PropertyList, EqualScalarsAreWrittenOnceAndOnlyThose)
{
    const struct {
        const char* name;
        std::vector<PlistValue> items;
        quint64 objects;  // with the array
    } cases[] = {
        {"equal integers", {PlistValue::integer(1), PlistValue::integer(1)}, 2},
        {"one of each kind",
         {PlistValue::integer(1), PlistValue::real(1.0), PlistValue::real32(1.0f), PlistValue::boolean(true),
          PlistValue::uid(1), PlistValue::date(1.0)},
         7},
        {"signed zeros", {PlistValue::real(0.0), PlistValue::real(-0.0)}, 3},
        {"same bits, signed and unsigned", {PlistValue::integer(-1), PlistValue::unsignedInteger(quint64(-1))}, 3},
        {"string and data", {PlistValue::string("a"), PlistValue::string("a"), PlistValue::data("a")}, 3},
        {"nulls", {PlistValue(), PlistValue()}, 2},
    };
    for (const auto& c : cases) {
        const PlistValue array = PlistValue::array(c.items);
        const auto bytes = BinaryPlistWriter::write(array);
        ASSERT_TRUE(bytes) << c.name;
        // The count is what proves the merging. Comparing the trees cannot, for instance, tell
        // whether 0.0 and -0.0 were merged, as the two compare equal as doubles.
        EXPECT_EQ(trailerField(*bytes, 8, 8), c.objects) << c.name;
        const auto back = BinaryPlistReader::read(*bytes);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, array) << c.name;
    }
}

// References are as wide as the object count needs.
TEST(PropertyList, ReferenceWidthFollowsTheObjectCount)
{
    // The width goes by the number of objects, not by the largest index: 256 objects have indexes
    // up to 255, which would fit one byte, yet take two. Past two bytes the width goes straight to
    // four.
    const struct {
        int objects;
        int refWidth;
    } cases[] = {{255, 1}, {256, 2}, {65535, 2}, {65536, 4}};
    for (const auto& c : cases) {
        std::vector<PlistValue> items;
        // The array is an object too, so it holds one item fewer than the count: 254 integers for
        // 255 objects. They are all different, as equal ones would be merged and the count fall
        // short.
        for (int i = 0; i + 1 < c.objects; ++i)
            items.push_back(PlistValue::integer(i));
        const PlistValue array = PlistValue::array(std::move(items));
        const auto bytes = BinaryPlistWriter::write(array);
        ASSERT_TRUE(bytes) << c.objects;
        EXPECT_EQ(trailerField(*bytes, 8, 8), quint64(c.objects));
        EXPECT_EQ(trailerField(*bytes, 7, 1), quint64(c.refWidth)) << c.objects;
        const auto back = BinaryPlistReader::read(*bytes);
        ASSERT_TRUE(back) << c.objects;
        EXPECT_EQ(*back, array) << c.objects;
    }
}

// Every offset and reference width from 1 to 8 reads the same dictionary {"A": "B"}.
TEST(PropertyList, ReadsEveryOffsetAndReferenceWidth)
{
    for (int offsetWidth = 1; offsetWidth <= 8; ++offsetWidth) {
        for (int refWidth = 1; refWidth <= 8; ++refWidth) {
            BplistAssembler a;
            a.offsetWidth = offsetWidth;
            a.refWidth = refWidth;
            // D1 marks a dictionary of one entry, whose key and value are objects 1 and 2; 51
            // marks an ASCII string of one character. The literals are split because "\x51A" would
            // take the A as another hex digit.
            a.objects = {QByteArray("\xD1") + a.ref(1) + a.ref(2), "\x51" "A", "\x51" "B"};
            QString error;
            const auto v = BinaryPlistReader::read(a.bytes(), &error);
            ASSERT_TRUE(v) << offsetWidth << " " << refWidth << " " << error.toStdString();
            EXPECT_EQ(v->value("A")->toString(), "B");
        }
    }
}

TEST(PropertyList, IntegerWidthsAndSigns)
{
    // The markers 10 to 14 announce 1, 2, 4, 8 and 16 bytes. Up to 4 bytes the number is unsigned,
    // at 8 it is signed, and of 16 only the lower 8 bytes count: those of the last case give
    // 0x090A0B0C0D0E0F10. The number is flagged as big when the top bit of that lower half is set.
    // Lengths are given because a zero byte would end a plain literal.
    struct Case {
        QByteArray object;
        qint64 value;
        bool unsignedBig;
    } cases[] = {
        {QByteArray("\x10\xFF", 2), 255, false},
        {QByteArray("\x11\xFF\xFF", 3), 65535, false},
        {QByteArray("\x12\xFF\xFF\xFF\xFF", 5), 4294967295LL, false},
        {QByteArray("\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9), -1, false},
        {QByteArray("\x14\x00\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00\x00\x00\x00\x00\x2C", 17), qint64(0x800000000000002CULL), true},
        {QByteArray("\x14\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 17), 0x090A0B0C0D0E0F10LL, false},
    };
    for (const Case& c : cases) {
        BplistAssembler a;
        a.objects = {c.object};
        const auto v = BinaryPlistReader::read(a.bytes());
        ASSERT_TRUE(v) << c.object.toHex().toStdString();
        EXPECT_EQ(v->toInteger(), c.value) << c.object.toHex().toStdString();
        EXPECT_EQ(v->isUnsignedBig(), c.unsignedBig) << c.object.toHex().toStdString();
    }
}

TEST(PropertyList, XmlUidDictionariesAndValues)
{
    // A dictionary with the single key "CF$UID" stands for a UID only if its value is an integer;
    // with a string it stays a dictionary. The line breaks and tabs around the base64 text must be
    // ignored.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
	<key>ref</key><dict><key>CF$UID</key><integer>12</integer></dict>
	<key>notRef</key><dict><key>CF$UID</key><string>12</string></dict>
	<key>when</key><date>2009-05-11T20:05:12Z</date>
	<key>bytes</key><data>
	AAEC
	</data>
	<key>real</key><real>1210536312</real>
	<key>big</key><integer>18446744073709551615</integer>
</dict></plist>)";
    QString error;
    const auto v = XmlPlistReader::read(xml, &error);
    ASSERT_TRUE(v) << error.toStdString();
    EXPECT_EQ(*v->value("ref"), PlistValue::uid(12));
    EXPECT_TRUE(v->value("notRef")->is(PlistValue::Kind::Dict));
    // Dates count seconds from the start of 2001 in UTC: 3052 days of 86400 seconds make
    // 263692800, and 20:05:12 adds 72312.
    EXPECT_EQ(v->value("when")->toReal(), 263765112.0);
    EXPECT_EQ(v->value("bytes")->toData(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(v->value("real")->toReal(), 1210536312.0);
    EXPECT_EQ(v->value("big")->toUnsigned(), std::numeric_limits<quint64>::max());
}

TEST(PropertyList, XmlRefusesMalformedInput)
{
    // In turn: a key without a value, digits followed by a letter, text that is not base64, a date
    // in words, an unknown element, input that ends too early, and two values at the top.
    const char* cases[] = {
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><data>!!!</data></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><frob/></plist>",
        "<plist><array><string>a</string>",
        "<plist><string>a</string><string>b</string></plist>",
    };
    for (const char* xml : cases) {
        QString error;
        EXPECT_FALSE(XmlPlistReader::read(xml, &error)) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
    // The arrays are never closed, so this input is cut short as well. The error has to speak of
    // nesting, which means the depth limit stops the reader before it gets to the end.
    QByteArray deep = "<plist>";
    for (int i = 0; i < 2000; ++i)
        deep += "<array>";
    QString error;
    EXPECT_FALSE(XmlPlistReader::read(deep, &error));
    EXPECT_TRUE(error.contains("nesting")) << error.toStdString();
}

TEST(PropertyList, WriterRefusesNestingItCouldNotReadBack)
{
    PlistValue v = PlistValue::array({});
    // Each turn wraps the value in one more array, giving 601 levels with the innermost.
    for (int i = 0; i < 600; ++i)
        v = PlistValue::array({v});
    QString error;
    EXPECT_FALSE(BinaryPlistWriter::write(v, &error));
    EXPECT_TRUE(error.contains("nesting"));
}

}
