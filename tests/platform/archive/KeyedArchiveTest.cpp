/*
 * Sends values and records through KeyedArchiver and back through KeyedUnarchiver, and checks both
 * what returns and how the archive is laid out. A QVariant becomes the bytes of a binary property
 * list, whose "$top" refers by UID into the flat "$objects" table; decoding follows those
 * references and picks a C++ type for each class name from an ArchiveClassRegistry. Tests that
 * care about layout open the same bytes with BinaryPlistReader instead of decoding them. Records
 * travel inside QVariants, wrapped by archivableVariant and taken out by archivableCast. The tests
 * share no state but the constant testRegistry(), which knows Node alone.
 */
#include "TestRecords.h"

#include "platform/archive/ArchiveImage.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/RichText.h"
#include "platform/archive/BinaryPlistReader.h"
#include "platform/archive/BinaryPlistWriter.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSizeF>
#include <QTextDocument>
#include <QPointF>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The checks in here don't stop the test: after a failed archive the bytes are still decoded and
// the result handed back, so a caller may get an invalid QVariant.
QVariant roundTrip(const QVariant& value, KeyedArchiver::ValueOptions options = KeyedArchiver::Plain)
{
    QString error;
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(value, options, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const QVariant back = KeyedUnarchiver::unarchiveObjectWithData(bytes, &error, &testRegistry());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return back;
}

// The class names written into an archive, from the property list itself.
QStringList classNames(const QByteArray& bytes)
{
    QStringList names;
    const auto plist = BinaryPlistReader::read(bytes);
    // The bytes must be a readable archive, since the plist is used without a check. Only class
    // descriptions carry "$classname", so strings, numbers and the records themselves add nothing
    // to the list.
    for (const PlistValue& object : plist->value("$objects")->items())
        if (const PlistValue* name = object.value("$classname"))
            names.append(name->toString());
    return names;
}

TEST(KeyedArchive, LayoutIsTheStandardOne)
{
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(QVariantList{QStringLiteral("a")});
    const auto plist = BinaryPlistReader::read(bytes);
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->value("$archiver")->toString(), "NSKeyedArchiver");
    EXPECT_EQ(plist->value("$version")->toInteger(), 100000);
    // Index 0 of "$objects" is taken by the "$null" placeholder, so the first real object, here
    // the array, gets UID 1.
    EXPECT_EQ(*plist->value("$top")->value("root"), PlistValue::uid(1));
    const auto& objects = plist->value("$objects")->items();
    EXPECT_EQ(objects.at(0).toString(), "$null");
    // A record names its class by UID: object 1 is the array's record, and its "$class" is the
    // index of the class description in the same table.
    const PlistValue& classDict = objects.at(objects.at(1).value("$class")->toUid());
    EXPECT_EQ(classDict.value("$classname")->toString(), "NSArray");
    EXPECT_EQ(*classDict.value("$classes"), PlistValue::array({PlistValue::string("NSArray"), PlistValue::string("NSObject")}));
}

TEST(KeyedArchive, ValuesComeBackAsTheyWent)
{
    // Two runs with different attributes set, so that attributes left unset on one run and set on
    // the other are both carried. The link's color has an alpha of 40, which has to survive too.
    RichText rich;
    RichTextRun bold;
    bold.fontFamily = QStringLiteral("Helvetica");
    bold.fontSize = 14;
    bold.bold = true;
    rich.append(QStringLiteral("Bold "), bold);
    RichTextRun link;
    link.link = QUrl(QStringLiteral("https://example.com/x"));
    link.underline = true;
    link.color = QColor(10, 20, 30, 40);
    rich.append(QStringLiteral("link"), link);

    // Integers at the top level are spelled qint64 because the type is compared as well, and a
    // plain int would come back as a 64-bit one. The ints inside the list and the map are compared
    // by value only.
    const QVariant values[] = {
        QStringLiteral("text"),
        QString::fromUtf8("naïve 日本 \U0001F3AC"),
        true,
        qint64(-5),
        qint64(1) << 50,
        2.5,
        QByteArray("\x00\x01", 2),
        QDateTime(QDate(2019, 3, 4), QTime(5, 6, 7, 890), Qt::UTC),
        QUrl(QStringLiteral("file:///Volumes/Media/a%20b.mov")),
        QVariantList{1, QStringLiteral("two"), QVariantList{3.5}},
        QVariantMap{{"a", 1}, {"b", QVariantList{QStringLiteral("x")}}},
        QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.5f),
        QColor(255, 0, 128),
        QPointF(12.25, -3),
        QVariant::fromValue(rich),
        QVariant::fromValue(IndexSet::fromIndexes({1, 2, 3, 9, 40, 41})),
        QVariant::fromValue(IndexSet::fromIndexes({7})),
        QVariant::fromValue(ArchiveImage::named(QStringLiteral("loop_OFF.png"))),
    };
    for (const QVariant& value : values) {
        const QVariant back = roundTrip(value);
        // QVariants of different numeric types can compare equal, so equality alone would let
        // qint64(-5) return as the double -5.0.
        EXPECT_EQ(back.metaType(), value.metaType()) << value.typeName();
        EXPECT_EQ(back, value) << value.typeName();
    }
    EXPECT_FALSE(roundTrip(QVariant()).isValid());
}

// Points are written as text with 17 significant digits; whole numbers take a shorter way
// to the same text, which must stop where doubles stop holding every integer.
TEST(KeyedArchive, PointTextHasSeventeenDigits)
{
    // 9007199254740992 is 2^53, the end of the range where doubles hold every integer. The two
    // values near 1e17 are whole as well, but must come out in exponent form, as 17 significant
    // digits give them, and not as plain digits. Negative zero is written without its sign.
    const struct {
        QPointF point;
        const char* text;
    } cases[] = {
        {QPointF(12, -3), "{12, -3}"},
        {QPointF(0.1, -0.0), "{0.10000000000000001, 0}"},
        {QPointF(9007199254740991.0, -9007199254740992.0), "{9007199254740991, -9007199254740992}"},
        {QPointF(1e17, 123456789012345678.0), "{1e+17, 1.2345678901234568e+17}"},
    };
    for (const auto& c : cases) {
        const auto plist = BinaryPlistReader::read(KeyedArchiver::archivedDataWithRootObject(c.point));
        ASSERT_TRUE(plist);
        const auto& objects = plist->value("$objects")->items();
        // Two references are followed: "$top" leads to the point's record, and the record's
        // "NS.pointval" leads to the string that holds the text.
        const PlistValue& value = objects.at(plist->value("$top")->value("root")->toUid());
        EXPECT_EQ(objects.at(value.value("NS.pointval")->toUid()).toString().toStdString(), c.text);
    }
}

// Pictures without transparency are kept as JPEG, within a few levels of each channel;
// those with it as PNG, exactly.
TEST(KeyedArchive, ThumbnailPixelsSurvive)
{
    QImage opaque(10, 6, QImage::Format_RGB32);
    opaque.fill(QColor(200, 10, 30));
    QImage translucent(10, 6, QImage::Format_ARGB32);
    translucent.fill(QColor(200, 10, 30, 100));
    for (const QImage& image : {opaque, translucent}) {
        const ArchiveImage archived = ArchiveImage::fromImage(image);
        // FF D8 are the bytes every JPEG stream starts with; a PNG starts with 89, so the two
        // encodings are told apart by the first byte.
        EXPECT_EQ(archived.encoded().startsWith("\xFF\xD8"), !image.hasAlphaChannel());
        const ArchiveImage decoded = roundTrip(QVariant::fromValue(archived)).value<ArchiveImage>();
        EXPECT_FALSE(decoded.isNamed());
        EXPECT_EQ(decoded.size(), QSizeF(10, 6));
        // Equal bytes show that the picture was not encoded a second time on its way, which for
        // JPEG would lose a little more each time.
        EXPECT_EQ(decoded.encoded(), archived.encoded());
        // The decoder chooses its own pixel format, and QImage's equality takes the format into
        // account, so the image is brought back to the format it started with.
        const QImage back = decoded.image().convertToFormat(image.format());
        ASSERT_EQ(back.size(), image.size());
        if (image.hasAlphaChannel()) {
            EXPECT_EQ(back, image);
            continue;
        }
        using Channel = int (*)(QRgb);
        // Compared channel by channel, because a packed QRgb has no useful distance: one level of
        // red changes it by 65536, one level of blue by 1.
        const Channel channels[] = {qRed, qGreen, qBlue};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const Channel channel : channels)
                    EXPECT_NEAR(channel(back.pixel(x, y)), channel(image.pixel(x, y)), 3) << x << "," << y;
    }
}

// Each image's pixels go through a record made and dropped while it is encoded; a later
// image must not be taken for an earlier one whose record had the same address.
TEST(KeyedArchive, ManyThumbnailsEachKeepTheirOwnPixels)
{
    QVariantList images;
    // Red runs from 0 to 245 in steps of 5. With a tolerance of 2, image 2 may read 8 to 12 and
    // image 3 may read 13 to 17, so no image can pass for its neighbour.
    for (int i = 0; i < 50; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(QColor(i * 5, 0, 0));
        images << QVariant::fromValue(ArchiveImage::fromImage(image));
    }
    const QVariantList back = roundTrip(images).toList();
    ASSERT_EQ(back.size(), images.size());
    // JPEG keeps each level within 2; the images lie 5 apart.
    for (qsizetype i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i].value<ArchiveImage>().image().pixelColor(0, 0).red(), int(i) * 5, 2) << i;
}

TEST(KeyedArchive, SharedRecordsStayShared)
{
    auto shared = std::make_shared<Node>();
    shared->name = QStringLiteral("movie");
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    // The same record is reached by two paths, through a and through b, so it has to be written
    // once and referred to twice.
    a->children = {archivableVariant(shared)};
    b->children = {archivableVariant(shared)};
    const QVariant root = roundTrip(QVariantList{archivableVariant(a), archivableVariant(b)});
    const QVariantList lists = root.toList();
    ASSERT_EQ(lists.size(), 2);
    const auto a2 = archivableCast<Node>(lists.at(0));
    const auto b2 = archivableCast<Node>(lists.at(1));
    ASSERT_TRUE(a2 && b2);
    const auto s1 = archivableCast<Node>(a2->children.at(0));
    const auto s2 = archivableCast<Node>(b2->children.at(0));
    // Pointers are compared here, not contents: two equal copies would fail.
    EXPECT_EQ(s1, s2);
    EXPECT_NE(s1, shared);  // a copy, independent of the original
    s1->name = QStringLiteral("changed");
    EXPECT_EQ(s2->name, "changed");
    EXPECT_EQ(shared->name, "movie");
}

TEST(KeyedArchive, CyclesBetweenRecordsResolveToTheRecordItself)
{
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->name = QStringLiteral("parent");
    parent->children = {archivableVariant(child)};
    // The two records now own each other through shared_ptr, so neither would be freed until one
    // of the links is cut.
    child->parent = parent;
    const auto back = archivableCast<Node>(roundTrip(archivableVariant(parent)));
    // Cuts the cycle in the source as soon as it is archived, and before the assertions, which
    // could leave the test early.
    child->parent.reset();
    ASSERT_TRUE(back);
    const auto backChild = archivableCast<Node>(back->children.value(0));
    ASSERT_TRUE(backChild);
    // The child's back link must lead to the very object that was returned as the root, neither
    // null nor a second copy of the parent. Since the decoded pair is a cycle as well, its link is
    // cut next.
    EXPECT_EQ(backChild->parent, back);
    backChild->parent.reset();
}

TEST(KeyedArchive, NumbersConvertToTheKindAskedFor)
{
    // A generic record stands in for the writer: it stores values under the class name "Numbers",
    // and the Reader registered under that name below reads them back as other kinds.
    auto source = std::make_shared<ArchivedObject>(QStringLiteral("Numbers"), QStringList{"Numbers", "NSObject"});
    source->setValue("big", qint64(0x1FFFFFFFF));
    source->setValue("negative", qint64(-3));
    source->setValue("real", 7.9);
    source->setValue("huge", 1e300);
    source->setValue("yes", true);
    source->setValue("text", QStringLiteral("5"));
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(archivableVariant(source));

    struct Reader : Archivable {
        // Each field starts with a value other than the one expected of it, so that a read which
        // did nothing would show. That is why the fields expecting 0 or false start at 1 or true.
        qint32 big32 = 0, negative32 = 0, real32 = 0, huge32 = 0, absent32 = 1, text32 = 1;
        qint64 big64 = 0, huge64 = 0;
        float real = 0, fromInt = 0;
        bool yes = false, fromReal = false, absentBool = true;
        double fromBool = 0;
        QString archiveClassName() const override { return "Numbers"; }
        void encodeWithCoder(KeyedArchiver&) const override {}
        void initWithCoder(KeyedUnarchiver& c) override
        {
            big32 = c.decodeInt32("big");
            negative32 = c.decodeInt32("negative");
            real32 = c.decodeInt32("real");
            huge32 = c.decodeInt32("huge");
            absent32 = c.decodeInt32("absent");
            text32 = c.decodeInt32("text");
            big64 = c.decodeInt64("big");
            huge64 = c.decodeInt64("huge");
            real = c.decodeFloat("real");
            fromInt = c.decodeFloat("negative");
            yes = c.decodeBool("yes");
            fromReal = c.decodeBool("real");
            absentBool = c.decodeBool("absent");
            fromBool = c.decodeDouble("yes");
        }
    };
    ArchiveClassRegistry registry;
    registry.registerClass<Reader>("Numbers");
    // Made as an object, not through the static shortcut, because the warnings are looked at after
    // decoding.
    KeyedUnarchiver unarchiver(bytes, &registry);
    const auto r = archivableCast<Reader>(unarchiver.decodeRootObject());
    ASSERT_TRUE(r);
    // 0x1FFFFFFFF has 33 one bits; the low 32 of them, read as a signed number, are -1. Integers
    // are thus cut to size, whereas the real 1e300 below stops at the largest value of the type
    // asked for, and 7.9 loses its fraction.
    EXPECT_EQ(r->big32, -1);  // low 32 bits, sign-extended
    EXPECT_EQ(r->negative32, -3);
    EXPECT_EQ(r->real32, 7);
    EXPECT_EQ(r->huge32, std::numeric_limits<qint32>::max());
    EXPECT_EQ(r->absent32, 0);
    // The string "5" is not parsed: it reads as 0, like a missing key, but leaves a warning.
    EXPECT_EQ(r->text32, 0);
    EXPECT_EQ(r->big64, 0x1FFFFFFFF);
    EXPECT_EQ(r->huge64, std::numeric_limits<qint64>::max());
    EXPECT_FLOAT_EQ(r->real, 7.9f);
    EXPECT_FLOAT_EQ(r->fromInt, -3.0f);
    EXPECT_TRUE(r->yes);
    EXPECT_TRUE(r->fromReal);
    EXPECT_FALSE(r->absentBool);
    EXPECT_EQ(r->fromBool, 1.0);
    EXPECT_FALSE(unarchiver.warnings().isEmpty());  // the string read as a number
}

TEST(KeyedArchive, MutableOptionWritesMutableClasses)
{
    // A list within a list within a map, so that the option has to reach containers at every level
    // and not just the root.
    const QVariantMap drawings{{"strokesArray", QVariantList{QVariantList{QPointF(1, 2)}}}};
    const QByteArray plain = KeyedArchiver::archivedDataWithRootObject(drawings);
    const QByteArray mut = KeyedArchiver::archivedDataWithRootObject(
        QVariantList{QStringLiteral("s"), QByteArray("d"), QVariant::fromValue(RichText(QStringLiteral("r")))},
        KeyedArchiver::MutableContainers | KeyedArchiver::MutableStrings);
    EXPECT_TRUE(classNames(plain).contains("NSDictionary"));
    EXPECT_FALSE(classNames(plain).contains("NSMutableArray"));
    for (const char* name : {"NSMutableArray", "NSMutableString", "NSMutableData", "NSMutableAttributedString"})
        EXPECT_TRUE(classNames(mut).contains(name)) << name;
    const auto plist = BinaryPlistReader::read(KeyedArchiver::archivedDataWithRootObject(drawings, KeyedArchiver::MutableContainers));
    for (const PlistValue& object : plist->value("$objects")->items()) {
        if (object.value("$classname") && object.value("$classname")->toString() == "NSMutableDictionary") {
            // The mutable class is described with its whole chain: itself, NSDictionary and
            // NSObject.
            EXPECT_EQ(object.value("$classes")->items().size(), 3u);
        }
    }
    // Mutability is only in the class names; what is decoded is the same QVariantMap either way.
    EXPECT_EQ(roundTrip(drawings, KeyedArchiver::MutableContainers), QVariant(drawings));
}

TEST(KeyedArchive, RichTextRunsCountUtf16UnitsAndSurviveTextDocuments)
{
    RichText rich;
    RichTextRun red;
    red.color = QColor(Qt::red);
    red.fontFamily = QStringLiteral("Times New Roman");
    red.fontSize = 12;
    red.italic = true;
    RichTextRun plain;
    rich.append(QString::fromUtf8("\U0001F3AC shot "), red);  // the clapper is two UTF-16 units
    rich.append(QString::fromUtf8("の情報\nline two"), plain);
    ASSERT_EQ(rich.runs().size(), 2);
    // The clapper counts 2 and " shot " counts 6. Counting code points would give 7 and shift
    // every later run by one.
    EXPECT_EQ(rich.runs().at(0).length, 8);

    const RichText back = roundTrip(QVariant::fromValue(rich)).value<RichText>();
    EXPECT_EQ(back, rich);

    const auto document = back.toTextDocument();
    EXPECT_EQ(document->toPlainText(), rich.text());
    // The second run has no attributes and a line break inside it. To equal the original, reading
    // the document must not add the document's default font to that run, nor split the run where a
    // new paragraph begins.
    EXPECT_EQ(RichText::fromTextDocument(*document), rich);
}

TEST(KeyedArchive, UnknownClassesDecodeGenericallyAndRewriteTheSame)
{
    // No registry is given when this is decoded, so the class has no C++ type and falls back to
    // ArchivedObject, which keeps the class chain and the values by key.
    auto object = std::make_shared<ArchivedObject>(QStringLiteral("TRFuture"), QStringList{"TRFuture", "TRBase", "NSObject"});
    object->setValue("count", qint64(3));
    // The format uses keys such as "$class" for itself, so a key of the record's own that starts
    // with a dollar sign has to be escaped in the archive and restored on reading.
    object->setValue("$odd", QStringLiteral("escaped key"));
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(archivableVariant(object));
    const auto back = archivableCast<ArchivedObject>(KeyedUnarchiver::unarchiveObjectWithData(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->archiveClassChain(), object->archiveClassChain());
    EXPECT_EQ(back->value("count"), QVariant(qint64(3)));
    EXPECT_EQ(back->value("$odd"), QVariant(QStringLiteral("escaped key")));
    // Identical bytes ask for more than equal values: the order of the keys and the full class
    // chain have to be kept as well.
    EXPECT_EQ(KeyedArchiver::archivedDataWithRootObject(archivableVariant(back)), bytes);
}

TEST(KeyedArchive, TypedHelpersSkipWrongElements)
{
    auto holder = std::make_shared<ArchivedObject>(QStringLiteral("Holder"), QStringList{"Holder", "NSObject"});
    auto node = std::make_shared<Node>();
    // One element of the wanted type and two of others, a string and a number. Only the node may
    // come through decodeArrayOf<Node>.
    holder->setValue("nodes", QVariantList{archivableVariant(node), QStringLiteral("stray"), 4});
    holder->setValue("notAnArray", QStringLiteral("x"));
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(archivableVariant(holder));

    struct Holder : Archivable {
        QList<std::shared_ptr<Node>> nodes, none;
        std::shared_ptr<Node> wrong;
        QString archiveClassName() const override { return "Holder"; }
        void encodeWithCoder(KeyedArchiver&) const override {}
        void initWithCoder(KeyedUnarchiver& c) override
        {
            nodes = c.decodeArrayOf<Node>("nodes");
            none = c.decodeArrayOf<Node>("notAnArray");
            wrong = c.decodeObjectOf<Node>("notAnArray");
        }
    };
    ArchiveClassRegistry registry;
    registry.registerClass<Holder>("Holder");
    registry.registerClass<Node>("Node");
    KeyedUnarchiver unarchiver(bytes, &registry);
    const auto h = archivableCast<Holder>(unarchiver.decodeRootObject());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->nodes.size(), 1);
    EXPECT_TRUE(h->none.isEmpty());
    EXPECT_FALSE(h->wrong);
    // Two for the stray elements, one for the string read as an array and one for the string read
    // as a Node.
    EXPECT_EQ(unarchiver.warnings().size(), 4);
}

TEST(KeyedArchive, RootUnderAnotherTopKey)
{
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(QVariantList{1});
    const auto plist = BinaryPlistReader::read(bytes);
    QStringList keys = plist->keys();
    std::vector<PlistValue> values = plist->items();
    // Keys and values are parallel lists, so replacing the value at the index of "$top" leaves the
    // rest of the archive as it was. The new "$top" has no "root", and its first entry is a
    // number, not a reference; the root has to be found under "State".
    values[size_t(keys.indexOf("$top"))] = PlistValue::dict({"version", "State"}, {PlistValue::integer(2), PlistValue::uid(1)});
    KeyedUnarchiver unarchiver(PlistValue::dict(keys, values));
    EXPECT_EQ(unarchiver.decodeRootObject(), QVariant(QVariantList{qint64(1)}));
    EXPECT_EQ(unarchiver.topKeys(), QStringList({"version", "State"}));
}

// The archive goes to its device in pieces as it is written: a device that stops taking
// bytes, at the first piece or a later one, fails the archive with the device's reason.
TEST(KeyedArchive, ADeviceThatStopsTakingBytesFailsTheArchive)
{
    class Filling : public QIODevice {
    public:
        // Opened at once, since QIODevice refuses writes to a device that is not open and would
        // never reach writeData.
        explicit Filling(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64 length) override
        {
            // A piece that doesn't fit is refused whole, never taken in part, and the room left is
            // unchanged by the refusal.
            if (length > m_room) {
                setErrorString(QStringLiteral("no space left"));
                return -1;
            }
            m_room -= length;
            return length;
        }

    private:
        qint64 m_room;
    };
    // The data takes 3 MiB. With no room the very first piece fails; with 1 MiB the archive starts
    // well and fails within the data, while the string after it is still to be written.
    const QVariantList root{QByteArray(3 << 20, 'x'), QStringLiteral("after")};
    for (const qint64 room : {qint64(0), qint64(1) << 20}) {
        Filling device(room);
        KeyedArchiver archiver(device);
        EXPECT_FALSE(archiver.finishWithRoot(root)) << room;
        ASSERT_FALSE(archiver.errors().isEmpty()) << room;
        EXPECT_EQ(archiver.errors().last(), "no space left") << room;
    }
}

TEST(KeyedArchive, FilesAreReplacedWholeAndErrorsNameTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session.trs");
    QString error;
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(QVariantMap{{"playlists", QVariantList{}}}, path, {}, &error));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path, &error).toMap().value("playlists"), QVariant(QVariantList{}));
    EXPECT_TRUE(error.isEmpty());

    // The temporary directory has no "missing" folder, so the file cannot be created.
    EXPECT_FALSE(KeyedArchiver::archiveRootObjectToFile(1, dir.filePath("missing/x.trs"), {}, &error));
    EXPECT_TRUE(error.contains("missing/x.trs")) << error.toStdString();

    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithFile(dir.filePath("none.trs"), &error).isValid());
    EXPECT_TRUE(error.contains("none.trs") && error.contains("does not exist")) << error.toStdString();

    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Starts like a binary property list but is 32 bytes long in all, less than the 8-byte header
    // and 32-byte trailer together, so it is recognised by its first bytes and still cannot be
    // read.
    damaged.write("bplist00 and nothing more of use");
    damaged.close();
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithFile(path, &error).isValid());
    EXPECT_TRUE(error.contains("session.trs")) << error.toStdString();
}

}
