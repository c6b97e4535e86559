/*
 * Exports playlists as an EDL and as a locator list and checks the written bytes, the dialogs and
 * the alerts. Some tests compare fixed texts; another reads the lines back through readCmx and
 * compares frame counts with the bookmarks. Bookmark frames count from 1 and include the last one,
 * while timecodes count from 0, so first frame f is written as f - 1. exported() queues the save
 * answer before it runs either exporter, then returns the bytes of the file.
 */
#include "ExportTestFixture.h"

#include "export/EdlDocument.h"
#include "export/EdlExporter.h"

#include <QRegularExpression>

namespace {
// A CMX 3600 reader as an editing system reads our lists: events with their
// four timecodes (out points exclusive) and the locators under each event, as
// frame counts at the event's rate.
struct CmxEvent {
    QString clip;
    // An out point is the frame after the last one covered, so out minus in is the length. A
    // timecode that cannot be read is stored as -1.
    qint64 sourceIn = 0, sourceOut = 0, recordIn = 0, recordOut = 0;
    QList<qint64> locators;  // every *LOC line, in order
};

// Splits at carriage returns, takes each line as an event or a locator and skips the others, such
// as TITLE and FCM. Rates go by position: entry n belongs to the nth event read, counted from 0,
// so the caller must list them in event order.
QList<CmxEvent> readCmx(const QByteArray& bytes, const QList<float>& ratePerEvent)
{
    static const QRegularExpression event(
        R"(^(\d{6})  (\S+)\s+V     C        (\S{11}) (\S{11}) (\S{11}) (\S{11})$)");
    // The description is optional together with its leading space, so both a bare "RED" and a
    // "GREEN " with nothing after it match.
    static const QRegularExpression locator(R"(^\*LOC: (\S{11}) (WHITE|GREEN|RED)( .*)?$)");
    QList<CmxEvent> events;
    auto frames = [](const QString& tc, float rate) { return Timecode::frameCountOf(tc, rate).value_or(-1); };
    for (const QString& line : QString::fromLatin1(bytes).split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        if (const auto m = event.match(line); m.hasMatch()) {
            // The event is not in the list yet, so its index is the current size; the locator
            // branch below needs size minus one to get the same rate.
            const float rate = ratePerEvent.value(events.size());
            events << CmxEvent {m.captured(2), frames(m.captured(3), rate), frames(m.captured(4), rate),
                                frames(m.captured(5), rate), frames(m.captured(6), rate), {}};
        } else if (const auto l = locator.match(line); l.hasMatch() && !events.isEmpty()) {
            events.last().locators << frames(l.captured(1), ratePerEvent.value(events.size() - 1));
        }
    }
    return events;
}
}

class EdlExportTest : public ExportTest {
protected:
    // Two items with two bookmarks each (one of them a single frame, one
    // without description) at different rates, and one without bookmarks.
    void SetUp() override
    {
        ExportTest::SetUp();
        clipA = item("clip_a.mov", 24, 100);
        clipA->mutableBookmarkStore() << bookmark(10, 33, 24, "pan left") << bookmark(50, 50, 24);
        unmarked = item("plain.mov", 24, 10);
        clipB = item("clip_b.mov", 25, 50);
        clipB->mutableBookmarkStore() << bookmark(1, 25, 25, "Flicker, top") << bookmark(30, 40, 25, "ok");
        addPlaylist("Day 2", {clipA, unmarked, clipB});
    }

    QByteArray exported(bool locators, const QString& fileName = "Day2.edl")
    {
        const QString target = answerSave(fileName);
        locators ? edlExporter.exportLocatorList(Sender::none()) : edlExporter.exportEDL(Sender::none());
        return contents(target);
    }

    MoviePtr clipA, unmarked, clipB;
};

// Mended from the Part's arithmetic: out points are the frame after the
// bookmark, so 10 to 33 at 24 fps runs record 00:00:00:00 to 00:00:01:00.
TEST_F(EdlExportTest, EdlEventsCoverEachBookmarkWithExclusiveOutPoints)
{
    const QByteArray edl = exported(false);
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests.first().title, "Export EDL");
    EXPECT_EQ(interaction.saveRequests.first().fileName, "Day 2.edl");
    EXPECT_EQ(interaction.saveRequests.first().allowedExtensions, QStringList {"edl"});
    // Frames 10 to 33 at 24 fps have source in 9 and source out 33, or 00:00:01:09, and their 24
    // frames fill one second of record time. The record position is carried as a frame count: the
    // 25 frames so far read 00:00:01:01 at 24 fps, but 00:00:01:00 where clip_b starts at 25 fps.
    // A bookmark without a description gets no locator line, and plain.mov, without bookmarks,
    // gets no event.
    EXPECT_EQ(edl,
              "TITLE:   Day2\rFCM: NON-DROP FRAME\r"
              "000001  clip_a.mov              V     C        00:00:00:09 00:00:01:09 00:00:00:00 00:00:01:00\r"
              "*LOC: 00:00:00:00 WHITE pan left\r"
              "000002  clip_a.mov              V     C        00:00:02:01 00:00:02:02 00:00:01:00 00:00:01:01\r"
              "000003  clip_b.mov              V     C        00:00:00:00 00:00:01:00 00:00:01:00 00:00:02:00\r"
              "*LOC: 00:00:01:00 WHITE Flicker, top\r"
              "000004  clip_b.mov              V     C        00:00:01:04 00:00:01:15 00:00:02:00 00:00:02:11\r"
              "*LOC: 00:00:02:00 WHITE ok\r");
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

// Mended from the Part's arithmetic: locators stand on the bookmark's first and
// last frames, counted from 1, not one frame later.
TEST_F(EdlExportTest, LocatorListPutsLocatorsOnTheBookmarksOwnFrames)
{
    // Here an item is one event over its full length: 100 frames at 24 fps end at 00:00:04:04, and
    // the same count reads 00:00:04:00 at 25 fps, where clip_b starts. GREEN marks a bookmark's
    // first frame and RED its last, so 10 to 33 gives counts 9 and 32, while the single frame 50
    // gets GREEN alone. For clip_b the record start is added: frame 30 becomes 100 + 29 = 129, or
    // 00:00:05:04.
    EXPECT_EQ(exported(true),
              "TITLE:   DAY2\rFCM: NON-DROP FRAME\r"
              "000001  CLIP_A.MOV              V     C        00:00:00:00 00:00:04:04 00:00:00:00 00:00:04:04\r"
              "*LOC: 00:00:00:09 GREEN PAN LEFT\r"
              "*LOC: 00:00:01:08 RED\r"
              "*LOC: 00:00:02:01 GREEN \r"
              "000001  CLIP_B.MOV              V     C        00:00:00:00 00:00:02:00 00:00:04:00 00:00:06:00\r"
              "*LOC: 00:00:04:00 GREEN FLICKER, TOP\r"
              "*LOC: 00:00:04:24 RED\r"
              "*LOC: 00:00:05:04 GREEN OK\r"
              "*LOC: 00:00:05:14 RED\r");
}

// Read back by a CMX reader, every event and locator covers exactly its bookmark's frames.
TEST_F(EdlExportTest, ReadBackEveryEventAndLocatorCoversItsBookmarksFrames)
{
    Timecode::SourceTimecode hourOne;
    hourOne.hours = 1;
    const struct {
        const char* what;
        float fps;
        qint64 first, last;
        const Timecode::SourceTimecode* source;
    } bookmarks[] = {
        {"one frame", 24, 1, 1, nullptr},
        {"two frames", 24, 5, 6, nullptr},
        {"10 to 33", 24, 10, 33, nullptr},
        {"one frame, source 01:00:00:00", 25, 7, 7, &hourOne},
        {"long, source 01:00:00:00", 25, 20, 140, &hourOne},
        {"29.97 counts 30 a second", 29.97f, 29, 61, nullptr},
    };
    SetUp();
    QList<MoviePtr> items;
    QList<float> rates;
    for (const auto& b : bookmarks) {
        MoviePtr movie = item(QString("clip%1.mov").arg(items.size()), b.fps, 200);
        BookmarkPtr mark = Bookmark::initWithFirstFrame(b.first, b.last - b.first + 1, b.fps);
        mark->setFirstTC(Timecode::stringFromFrameNumber(b.first, b.fps, b.source));
        mark->setLastTC(Timecode::stringFromFrameNumber(b.last, b.fps, b.source));
        // Needed for the locator check below, because the EDL writes a locator only for a bookmark
        // with a description.
        mark->setOverlayString(b.what);
        movie->mutableBookmarkStore() << mark;
        items << movie;
        // One bookmark per item means one event per item, so a position in rates is also the
        // event's position in readCmx.
        rates << b.fps;
    }
    addPlaylist("Sequence", items);

    const QList<CmxEvent> events = readCmx(exported(false), rates);
    ASSERT_EQ(events.size(), std::size(bookmarks));
    qint64 record = 0;
    for (int i = 0; i < events.size(); ++i) {
        const auto& b = bookmarks[i];
        const qint64 frames = b.last - b.first + 1;
        const qint64 offset = b.source ? Timecode::offsetFrames(*b.source, b.fps) : 0;
        EXPECT_EQ(events[i].sourceIn, offset + b.first - 1) << b.what;
        EXPECT_EQ(events[i].sourceOut - events[i].sourceIn, frames) << b.what;
        EXPECT_EQ(events[i].recordOut - events[i].recordIn, frames) << b.what;
        EXPECT_EQ(events[i].locators, QList<qint64> {events[i].recordIn}) << b.what;
        // Both counts are formatted at this event's rate, so the comparison is between timecodes
        // as they are written. The running sum before the six events is 0, 1, 3, 27, 28 and 149.
        EXPECT_EQ(Timecode::stringFromFrameCount(events[i].recordIn, b.fps), Timecode::stringFromFrameCount(record, b.fps))
            << b.what << ": the record side runs on without gaps";
        record += frames;
    }

    const QList<CmxEvent> list = readCmx(exported(true), rates);
    ASSERT_EQ(list.size(), std::size(bookmarks));
    for (int i = 0; i < list.size(); ++i) {
        const auto& b = bookmarks[i];
        // Locators stand on the record side, so "10 to 33" is expected at recordIn + 9 and
        // recordIn + 32, and a one-frame bookmark just once.
        QList<qint64> expected {list[i].recordIn + b.first - 1};
        if (b.last > b.first)
            expected << list[i].recordIn + b.last - 1;
        EXPECT_EQ(list[i].locators, expected) << b.what;
        EXPECT_EQ(list[i].recordOut - list[i].recordIn, 200) << b.what;
    }
}

TEST_F(EdlExportTest, NoBookmarksAlertsWithoutADialog)
{
    for (const MoviePtr& m : {clipA, clipB})
        m->removeAllBookmarks();
    edlExporter.exportEDL(Sender::none());
    edlExporter.exportLocatorList(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 2);
    for (const auto& alert : interaction.alerts) {
        EXPECT_EQ(alert.message, "Use Bookmarks to set in and out points for each movie in the EDL");
        EXPECT_EQ(alert.style, Interaction::Style::Informational);
    }
    EXPECT_TRUE(interaction.saveRequests.isEmpty());
}

TEST_F(EdlExportTest, AsciiFoldingDropsDiacriticsAndSpellsOutTheRest)
{
    // Letters with a mark lose it, and letters such as Æ, ß and Œ become two. A character without
    // an ASCII form turns into one question mark: the clapper sign takes two QChars in a QString
    // but must still give a single "?".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"Scène 4", "Scene 4"},         {"Ærø", "AEro"},           {"Straße", "Strasse"},
        {"Crème brûlée", "Creme brulee"}, {"Ångström", "Angstrom"}, {"Œuvre, Łódź", "OEuvre, Lodz"},
        {"ﬁx", "fix"},                  {"日本", "??"},             {"take 🎬 2", "take ? 2"},
        {"plain ASCII", "plain ASCII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdlDocument::asciiFolded(QString::fromUtf8(c.text)), QString::fromUtf8(c.written)) << c.text;
}

TEST_F(EdlExportTest, AccentedDescriptionsAndTitlesAreWrittenInAsciiAndListedAfterwards)
{
    clipA->bookmarkStore().first()->setOverlayString(QString::fromUtf8("Scène à refaire"));
    for (bool locators : {false, true}) {
        interaction.alerts.clear();
        const QByteArray written = exported(locators, QString::fromUtf8("Tag_ü.edl"));
        EXPECT_TRUE(written.startsWith(locators ? "TITLE:   TAG_U\r" : "TITLE:   Tag_u\r")) << written.constData();
        EXPECT_TRUE(written.contains(locators ? "GREEN SCENE A REFAIRE\r" : "WHITE Scene a refaire\r"));
        ASSERT_EQ(interaction.alerts.size(), 1) << "one alert, after the export";
        const Interaction::Alert& alert = interaction.alerts.first();
        EXPECT_EQ(alert.message, locators ? "The locator list was written without accents."
                                          : "The EDL was written without accents.");
        // The alert names the folded text before capitals are applied, so both formats report the
        // same pairs.
        EXPECT_TRUE(alert.informativeText.contains(QString::fromUtf8("The title \"Tag_ü\" as \"Tag_u\"")));
        EXPECT_TRUE(alert.informativeText.contains(
            QString::fromUtf8("The bookmark description \"Scène à refaire\" as \"Scene a refaire\"")));
        EXPECT_FALSE(alert.informativeText.contains("Flicker")) << "only the texts changed";
    }
}

TEST_F(EdlExportTest, AClipNameOutsideAsciiRefusesTheExportAndLeavesTheFileThereAlone)
{
    clipB->setFilenameString(QString::fromUtf8("clip_é.mov"));
    // Same name as the default target of exported(), so the export is aimed at a file that already
    // holds three bytes and must still hold them afterwards.
    const QString target = makeFile("Day2.edl", 3);
    for (bool locators : {false, true}) {
        interaction.alerts.clear();
        exported(locators);
        ASSERT_EQ(interaction.alerts.size(), 1);
        EXPECT_EQ(interaction.alerts.first().message, locators ? "The locator list could not be written in ASCII."
                                                               : "The EDL could not be written in ASCII.");
        EXPECT_EQ(interaction.alerts.first().informativeText,
                  QString::fromUtf8("The clip name \"clip_é.mov\" holds a character outside ASCII. "
                                    "Rename it or change the text and export again."));
        EXPECT_EQ(contents(target), "xxx");
    }
}
