/*
 * Checks the JSON text that ArchiveJson and JsonWriter produce for decoded values and for raw
 * property-list values. Both "written" helpers survey a value, write it and strip the indentation,
 * so that expectations fit on one line. A table fixes how the kinds of value are spelled, the next
 * test how repeated containers turn into references, and the last drives JsonWriter directly to
 * see that text cut by a size budget still parses.
 */
#include "platform/archive/ArchiveJson.h"
#include "platform/archive/IndexSet.h"
#include "platform/archive/ReferenceDate.h"
#include "platform/archive/RichText.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The text without the writer's indentation, for comparing with one-line expectations.
std::string compact(const QByteArray& json)
{
    std::string out;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // An escape is copied as a pair, so that an escaped quote does not end the string and an
        // escaped backslash does not escape what follows it.
        if (inString && c == '\\') {
            out += c;
            out += json[++i];
            continue;
        }
        if (c == '"')
            inString = !inString;
        // Spaces inside a string belong to the value, as in "Hi there", and have to survive.
        if (inString || (c != ' ' && c != '\n'))
            out += c;
    }
    return out;
}

std::string written(const QVariant& value)
{
    JsonWriter writer;
    ArchiveJson json(writer);
    // The survey has to come first: the first writing of a shared container already carries its
    // "$id", so by then it must be known that the container comes again.
    json.survey(value);
    json.write(value);
    return compact(writer.text());
}

std::string written(const PlistValue& value)
{
    JsonWriter writer;
    ArchiveJson json(writer);
    json.survey(value);
    json.write(value);
    return compact(writer.text());
}

struct ValueCase {
    const char* what;
    QVariant value;
    const char* json;
};

TEST(ArchiveJson, ValuesKeepTheirKindAndPrecision)
{
    // This run covers 2 of the 8 characters of "Hi there"; the expected JSON accounts for the
    // other 6 with a second run that has no attributes.
    RichTextRun bold;
    bold.length = 2;
    bold.bold = true;
    bold.fontFamily = "Helvetica";
    bold.fontSize = 12;
    // Kinds that JSON lacks are wrapped in an object with a dollar key, which is why a map's own
    // "$class" gets a second dollar. Whole reals keep their ".0" to stay distinct from integers.
    // Index sets are pairs of start and length: 1, 2, 3, 7 becomes [1,3] and [7,1].
    const ValueCase cases[] = {
        {"nil", QVariant(), "null"},
        {"largest int64", QVariant(std::numeric_limits<qint64>::max()), "9223372036854775807"},
        {"smallest int64", QVariant(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {"largest uint64", QVariant(std::numeric_limits<quint64>::max()), "18446744073709551615"},
        {"whole real stays real", QVariant(2.0), "2.0"},
        {"negative zero", QVariant(-0.0), "-0.0"},
        {"shortest exact real", QVariant(0.1), "0.1"},
        {"huge real", QVariant(1e300), "1e+300"},
        {"float at its own precision", QVariant(23.976f), "23.976"},
        {"nan", QVariant(std::nan("")), R"({"$real":"nan"})"},
        {"minus infinity", QVariant(-HUGE_VAL), R"({"$real":"-inf"})"},
        {"data", QVariant(QByteArray("\x00\x01", 2)), R"({"$data":"AAE="})"},
        {"date", QVariant(ReferenceDate::toDateTime(1.5)), R"({"$date":"2001-01-01T00:00:01.500Z"})"},
        {"date out of range", QVariant(QDateTime()), R"({"$date":null})"},
        {"url", QVariant(QUrl("file:///a%20b.mov")), R"({"$url":"file:///a%20b.mov"})"},
        {"escapes", QVariant(QString("q\"b\\n\n\x01")), R"("q\"b\\n\n\u0001")"},
        {"non-ASCII and astral", QVariant(QString::fromUtf8("é日🎬")), "\"é日🎬\""},
        {"lone surrogate", QVariant(QString(QChar(0xd800))), R"("\ud800")"},
        {"colour", QVariant(QColor(255, 0, 0, 0)), R"({"$color":[1.0,0.0,0.0,0.0]})"},
        {"point", QVariant(QPointF(1.5, -2)), R"({"$point":[1.5,-2.0]})"},
        {"index set", QVariant::fromValue(IndexSet::fromIndexes({1, 2, 3, 7})), R"({"$indexSet":[[1,3],[7,1]]})"},
        {"rich text", QVariant::fromValue(RichText("Hi there", {bold})),
         R"({"$richText":"Hi there","runs":[{"length":2,"fontFamily":"Helvetica","fontSize":12.0,"bold":true},{"length":6}]})"},
        {"keys in order, dollar keys escaped", QVariant(QVariantMap{{"$class", 1}, {"a", true}, {"b", QVariantList()}}),
         R"({"$$class":1,"a":true,"b":[]})"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(written(c.value), c.json) << c.what;
}

TEST(ArchiveJson, SharedContainersAreWrittenOnceThenReferenced)
{
    // Copies of a Qt container share their storage, and that makes two uses the same container.
    // The {1, 2} at the end of the list below is equal but built separately, so it is written out
    // without an id.
    const QVariantList shared{1, 2};
    const QVariantMap sharedMap{{"k", "v"}};
    EXPECT_EQ(written(QVariantList{shared, sharedMap, shared, sharedMap, QVariantList{1, 2}}),
              R"([{"$id":1,"$array":[1,2]},{"$id":2,"k":"v"},{"$ref":1},{"$ref":2},[1,2]])");

    // Property-list values follow the same rule. The empty set is used once and so gets no id.
    const PlistValue array = PlistValue::array({PlistValue::string("a")});
    const PlistValue set = PlistValue::set({PlistValue::integer(1)});
    EXPECT_EQ(written(PlistValue::array({array, array, set, set, PlistValue::set({}), PlistValue::uid(3),
                                         PlistValue::date(0), PlistValue::real32(0.5f),
                                         PlistValue::unsignedInteger(std::numeric_limits<quint64>::max())})),
              R"([{"$id":1,"$array":["a"]},{"$ref":1},{"$id":2,"$set":[1]},{"$ref":2},{"$set":[]},{"$uid":3},)"
              R"({"$date":"2001-01-01T00:00:00.000Z"},0.5,18446744073709551615])");
}

TEST(JsonWriter, TextCutAtTheBudgetStaysValidJson)
{
    // One entry takes about 37 characters even without indentation, so 50 entries exceed the
    // largest budget here several times over.
    for (const qsizetype budget : {0, 10, 37, 200}) {
        JsonWriter writer(budget);
        writer.beginObject();
        // The calls go on after the budget is spent, with begins and ends still paired. NaN is
        // itself written as an object, which adds one more level at which the cut can fall.
        for (int i = 0; i < 50; ++i) {
            writer.key(QString("k%1").arg(i));
            writer.beginArray();
            writer.string("value");
            writer.beginObject();
            writer.key("n");
            writer.real(std::nan(""));
            writer.endObject();
            writer.endArray();
        }
        writer.endObject();
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(writer.text(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << budget << ": " << writer.text().toStdString();
        EXPECT_TRUE(writer.truncated()) << budget;
        EXPECT_LT(parsed.object().size(), 50) << budget;
    }
}

}
