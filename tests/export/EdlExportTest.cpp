#include "ExportTestFixture.h"

#include "export/EdlExporter.h"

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

    MoviePtr clipA, unmarked, clipB;
};

TEST_F(EdlExportTest, EdlMakesOneGaplessEventPerBookmark)
{
    const QString target = answerSave("Day2.edl");
    edlExporter.exportEDL(Sender::none());

    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests.first().title, "Export EDL");
    EXPECT_EQ(interaction.saveRequests.first().fileName, "Day 2.edl");
    EXPECT_EQ(interaction.saveRequests.first().allowedExtensions, QStringList {"edl"});
    EXPECT_EQ(contents(target),
              "TITLE:   Day2\rFCM: NON-DROP FRAME\r"
              "000001  clip_a.mov              V     C        00:00:00:09 00:00:01:08 00:00:00:00 00:00:00:23\r"
              "*LOC: 00:00:00:00 WHITE pan left\r"
              "000002  clip_a.mov              V     C        00:00:02:01 00:00:02:01 00:00:00:23 00:00:01:00\r"
              "000003  clip_b.mov              V     C        00:00:00:00 00:00:00:24 00:00:00:24 00:00:01:23\r"
              "*LOC: 00:00:00:24 WHITE Flicker, top\r"
              "000004  clip_b.mov              V     C        00:00:01:04 00:00:01:14 00:00:01:23 00:00:02:08\r"
              "*LOC: 00:00:01:23 WHITE ok\r");
}

TEST_F(EdlExportTest, LocatorListMakesOneUpperCaseEventPerItem)
{
    const QString target = answerSave("Day2.edl");
    edlExporter.exportLocatorList(Sender::none());
    EXPECT_EQ(contents(target),
              "TITLE:   DAY2\rFCM: NON-DROP FRAME\r"
              "000001  CLIP_A.MOV              V     C        00:00:00:00 00:00:04:04 00:00:00:00 00:00:04:04\r"
              "*LOC: 00:00:00:10 GREEN PAN LEFT\r"
              "*LOC: 00:00:01:09 RED\r"
              "*LOC: 00:00:02:02 GREEN \r"
              "000001  CLIP_B.MOV              V     C        00:00:00:00 00:00:02:00 00:00:04:00 00:00:06:00\r"
              "*LOC: 00:00:04:01 GREEN FLICKER, TOP\r"
              "*LOC: 00:00:05:00 RED\r"
              "*LOC: 00:00:05:05 GREEN OK\r"
              "*LOC: 00:00:05:15 RED\r");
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

TEST_F(EdlExportTest, NonAsciiTextIsReportedByNameAndLeavesTheFileThereAlone)
{
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* fileName;
        const char* informative;
    } cases[] = {
        {"clip name", [&] { clipB->setFilenameString("clip_é.mov"); }, "Day2.edl",
         "The clip name \"clip_é.mov\" holds a character outside ASCII."},
        {"description", [&] { clipA->bookmarkStore().last()->setOverlayString("café"); }, "Day2.edl",
         "The bookmark description \"café\" holds a character outside ASCII."},
        {"title", [] {}, "Tag_ü.edl", "The title \"Tag_ü\" holds a character outside ASCII."},
    };
    for (const auto& c : cases) {
        SetUp();
        c.spoil();
        const QString target = makeFile(c.fileName, 3);
        for (bool locators : {false, true}) {
            interaction.alerts.clear();
            answerSave(c.fileName);
            if (locators)
                edlExporter.exportLocatorList(Sender::none());
            else
                edlExporter.exportEDL(Sender::none());
            ASSERT_EQ(interaction.alerts.size(), 1) << c.what;
            EXPECT_EQ(interaction.alerts.first().message, locators ? "The locator list could not be written in ASCII."
                                                                   : "The EDL could not be written in ASCII.");
            EXPECT_TRUE(interaction.alerts.first().informativeText.startsWith(QString::fromUtf8(c.informative)))
                << c.what << ": " << interaction.alerts.first().informativeText.toStdString();
            EXPECT_EQ(contents(target), "xxx") << c.what;
        }
    }
}
