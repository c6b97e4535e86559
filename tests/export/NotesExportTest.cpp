/*
 * Checks the export of notes as CSV and as RTF, with its dialog, its alerts, the stored format and
 * the removal of notes. The sender's title decides the scope, the playlist or the selected items;
 * the choice in the save dialog decides the format, which Settings keeps for the next export.
 * SetUp adds three items that between them bring commas, a line break, non-ASCII text, flags and
 * unsorted bookmarks, and most expected texts follow from these.
 */
#include "ExportTestFixture.h"

#include "export/NotesDocument.h"
#include "export/NotesExporter.h"
#include "platform/settings/Settings.h"

#include <QDir>

namespace {
const Sender playlistNotes = Sender::withTitle(NotesExporter::playlistNotesTitle);
const Sender movieNotes = Sender::withTitle(NotesExporter::movieNotesTitle);
}

class NotesExportTest : public ExportTest {
protected:
    // shot_010: two lines of notes, the first ending in a comma; shot_020: Skip,
    // non-ASCII second notes and three bookmarks stored out of timecode order;
    // "take,3": Approved, a comma in its file name.
    void SetUp() override
    {
        ExportTest::SetUp();
        shot10 = item("shot_010.mov");
        shot10->setNotes(RichText("Too dark,\nfix grade"));
        shot20 = item("shot_020.mov", 25);
        shot20->setFlagString("907");
        shot20->setNotes2(RichText("Über gut"));
        shot20->mutableBookmarkStore() << bookmark(51, 60, 25, "late, soft", "n1") << bookmark(1, 1, 25)
                                       << bookmark(26, 30, 25, "mid", "a,b");
        take3 = item("take,3.mov");
        take3->setFlagString("901");
        addPlaylist("Day 2", {shot10, shot20, take3});
    }

    MoviePtr shot10, shot20, take3;
};

TEST_F(NotesExportTest, CsvWithBookmarksIsByteExactAndSortsTheBookmarksInTheItem)
{
    const QString target = answerSave("out.csv");
    // Copied before the export, which sorts the item's own bookmarks. The check below uses these
    // indexes to state the new order by first frame: 1, 26, 51.
    const QList<BookmarkPtr> stored = shot20->bookmarkStore();
    notesExporter.exportNotes(playlistNotes);

    // Commas inside a field are replaced, not quoted: notes and file names drop them, and in
    // bookmark texts a comma becomes " -", so "a,b" gives "a -b". The line break in the notes
    // becomes ". ". An item's first bookmark shares the item's row, and later ones start with four
    // empty fields. Frame 26 at 25 fps is count 25, hence 00:00:01:00. An item without bookmarks
    // ends with the comma after its flag.
    const QString expected = QStringLiteral(
        "Filename,Notes 1,Notes 2,Flag,Bookmark Timecode Start,Bookmark Timecode End,Bookmark First Frame,"
        "Bookmark Last Frame,Bookmark Description,Bookmark Note\r\r"
        "shot_010,Too dark. fix grade,,,\r"
        "shot_020,,Über gut,Skip,00:00:00:00,00:00:00:00,1,1,,\r"
        ",,,,00:00:01:00,00:00:01:04,26,30,mid,a -b\r"
        ",,,,00:00:02:00,00:00:02:09,51,60,late - soft,n1\r"
        "take3,,,Approved,\r");
    EXPECT_EQ(contents(target), expected.toUtf8());
    EXPECT_EQ(shot20->bookmarkStore(), (QList<BookmarkPtr> {stored[1], stored[2], stored[0]}));
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

TEST_F(NotesExportTest, CsvWithoutBookmarksOrHiddenExtensions)
{
    // Without bookmarks their six columns go, and so does the comma after the flag.
    Settings::printBookmarksInNotes.set(false);
    Settings::hideFileExtensionInNotes.set(false);
    Settings::notes1Title.set("Director");
    const QString target = answerSave("out.csv");
    notesExporter.exportNotes(playlistNotes);
    EXPECT_EQ(contents(target), QStringLiteral("Filename,Director,Notes 2,Flag\r\r"
                                               "shot_010.mov,Too dark. fix grade,,\r"
                                               "shot_020.mov,,Über gut,Skip\r"
                                               "take3.mov,,,Approved\r")
                                    .toUtf8());
}

TEST_F(NotesExportTest, SaveDialogOffersBothFormatsAndTheChoiceDecidesTheFile)
{
    session.movieArrayController().setSelectionIndexes({1});
    // Choice 1 is RTF although the dialog opens on CSV, so the request checked below still
    // suggests a .csv name.
    const QString target = answerSave("out.rtf", 1);
    notesExporter.exportNotes(movieNotes);

    ASSERT_EQ(interaction.saveRequests.size(), 1);
    const Interaction::SaveRequest& request = interaction.saveRequests.first();
    EXPECT_EQ(request.title, "Export Notes");
    EXPECT_EQ(request.prompt, "Save");
    EXPECT_EQ(request.fileName, "Day 2_notes.csv");
    EXPECT_EQ(request.allowedExtensions, (QStringList {"csv", "rtf"}));
    EXPECT_EQ(request.choiceTitles, (QStringList {NotesDocument::csvFormat, NotesDocument::rtfFormat}));
    EXPECT_EQ(request.choiceExtensions, (QStringList {"csv", "rtf"}));
    EXPECT_EQ(request.selectedChoice, 0);

    EXPECT_EQ(Settings::notesExportFormat.value(), NotesDocument::rtfFormat);
    const QByteArray rtf = contents(target);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("shot_020  -  Skip"));
    EXPECT_FALSE(rtf.contains("shot_010")) << "only the selected item";
    EXPECT_EQ(shot20->bookmarkStore().first()->firstFrame(), 51) << "RTF leaves the bookmark order alone";

    // The first export stored RTF as the format, so this dialog has to open on it.
    answerSave("again.rtf", 1);
    notesExporter.exportNotes(movieNotes);
    EXPECT_EQ(interaction.saveRequests.last().fileName, "Day 2_notes.rtf");
    EXPECT_EQ(interaction.saveRequests.last().selectedChoice, 1);
}

TEST_F(NotesExportTest, AnUnknownStoredFormatWritesTheFormatTheDialogShowed)
{
    // A stored format that is neither of the two gives an empty suggested name. The file is
    // written as choice 0, CSV, and that choice replaces the unknown value.
    Settings::notesExportFormat.set("Plain Text");
    const QString target = answerSave("out.csv");
    notesExporter.exportNotes(playlistNotes);
    EXPECT_EQ(interaction.saveRequests.first().fileName, "");
    EXPECT_TRUE(contents(target).startsWith("Filename,"));
    EXPECT_EQ(Settings::notesExportFormat.value(), NotesDocument::csvFormat);
}

TEST_F(NotesExportTest, EmptyScopeOrUnknownSenderAlertsWithoutADialog)
{
    for (const Sender& sender : {movieNotes, Sender::withTitle("Export Notes")}) {
        interaction.alerts.clear();
        // Without a selection movieNotes finds no items. The second sender's title is neither of
        // the known ones, so its scope is empty too.
        session.movieArrayController().setSelectionIndexes({});
        notesExporter.exportNotes(sender);
        ASSERT_EQ(interaction.alerts.size(), 1) << sender.title.toStdString();
        EXPECT_EQ(interaction.alerts.first().message, "No movies found to export");
        EXPECT_EQ(interaction.alerts.first().buttons, QStringList {"Okay"});
        EXPECT_EQ(interaction.alerts.first().style, Interaction::Style::Informational);
    }
    EXPECT_TRUE(interaction.saveRequests.isEmpty());
}

TEST_F(NotesExportTest, ExportOrCancelRestoresTheSortOrderOfTheItemList)
{
    auto& items = session.movieArrayController();
    for (bool cancel : {true, false}) {
        // The false reverses the comparison, so take,3.mov comes before the two shots.
        items.setSortDescriptors({{"filenameString", false, [](const Movie& a, const Movie& b) {
                                       return QString::compare(a.filenameString(), b.filenameString());
                                   }}});
        ASSERT_EQ(items.arrangedObjects().first(), take3);
        // With no answer queued, the save dialog counts as cancelled.
        if (!cancel)
            answerSave("out.csv");
        notesExporter.exportNotes(playlistNotes);
        ASSERT_EQ(items.sortDescriptors().size(), 1);
        // The sorting by name does not survive: after either outcome one descriptor on sortOrder
        // is left, and shot10, added first, is in front again.
        EXPECT_EQ(items.sortDescriptors().first().key, "sortOrder");
        EXPECT_EQ(items.arrangedObjects().first(), shot10) << cancel;
    }
}

TEST_F(NotesExportTest, AFileThatCannotBeWrittenIsReportedWithItsNameAndReason)
{
    // Two ways to fail: the target is a folder, or its parent folders do not exist.
    QDir().mkpath(path("taken.csv"));
    const QString cases[] = {path("taken.csv"), path("no/such/folder/out.csv")};
    for (const QString& target : cases) {
        interaction.alerts.clear();
        // Queued directly, since target is already a full path and answerSave would pass it
        // through path() again.
        interaction.saveAnswers.enqueue(Interaction::SaveResult {target, 0});
        notesExporter.exportNotes(playlistNotes);
        ASSERT_EQ(interaction.alerts.size(), 1) << target.toStdString();
        const Interaction::Alert& alert = interaction.alerts.first();
        EXPECT_EQ(alert.message, QString("\"%1\" could not be written.").arg(QFileInfo(target).fileName()));
        EXPECT_TRUE(alert.informativeText.startsWith(target + "\n\n"));
        EXPECT_GT(alert.informativeText.size(), target.size() + 2) << "gives a reason";
    }
    EXPECT_TRUE(QFileInfo(path("taken.csv")).isDir());
}

TEST_F(NotesExportTest, RtfDocumentHoldsTheStyledLinesInOrder)
{
    RichTextRun italic;
    italic.italic = true;
    italic.fontFamily = "Courier";
    // The run covers just "Soft", so " focus" has to come out upright in the checks at the end.
    italic.length = 4;
    shot10->setNotes(RichText("Soft focus", {italic}));
    const RichText document = NotesDocument::rtfDocument({shot10, shot20});
    // Unlike the CSV, the document keeps commas and the stored bookmark order 51, 1, 26. Empty
    // notes leave no line, and a bookmark without description and note ends after its frames,
    // without further separators.
    EXPECT_EQ(document.text(),
              "Notes\r\rNotes 1\rNotes 2\r\r\r"
              "shot_010\rSoft focus\r\r"
              "shot_020  -  Skip\rÜber gut\r"
              "00:00:02:00 - 00:00:02:09  :  Frames 51 - 60  :  late, soft  :  (n1)\r"
              "00:00:00:00 - 00:00:00:00  :  Frames 1 - 1\r"
              "00:00:01:00 - 00:00:01:04  :  Frames 26 - 30  :  mid  :  (a,b)\r\r");

    // Adds up the run lengths until a run reaches past the needle's first position, and returns
    // that run. The needle has to occur in the text, because a position of -1 would match the
    // first run.
    auto runAt = [&](const QString& needle) {
        const qsizetype at = document.text().indexOf(needle);
        qsizetype pos = 0;
        for (const RichTextRun& run : document.runs()) {
            if (at < pos + run.length)
                return run;
            pos += run.length;
        }
        return RichTextRun();
    };
    EXPECT_TRUE(runAt("Notes\r").bold);
    EXPECT_EQ(runAt("Notes\r").fontSize, 14);
    EXPECT_TRUE(runAt("shot_010").bold && runAt("shot_010").underline);
    EXPECT_EQ(runAt("shot_010").fontSize, 12);
    EXPECT_EQ(runAt("Notes 1").color, QColor(Qt::red));
    EXPECT_EQ(runAt("Notes 2").color, QColor(Qt::blue));
    EXPECT_EQ(runAt("Soft").color, QColor(Qt::red));
    EXPECT_TRUE(runAt("Soft").italic) << "notes keep their own style";
    EXPECT_EQ(runAt("Soft").fontFamily, "Courier");
    EXPECT_FALSE(runAt(" focus").italic);
    EXPECT_EQ(runAt("Über").color, QColor(Qt::blue));
    EXPECT_EQ(runAt("Frames 51").color.red(), 85) << "dark grey";
}

TEST_F(NotesExportTest, RemovingNotesTouchesOnlyTheItemsShownAndOnlyWhenConfirmed)
{
    auto bookmarked = bookmark(1, 5, 24);
    bookmarked->mutableDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1, 2)}};
    shot10->mutableBookmarkStore() << bookmarked;
    // The icons are set first, so that finding them empty at the end shows that the removal
    // cleared them.
    for (const MoviePtr& m : {shot10, shot20}) {
        m->displayNotesIcon();
        m->displayBookmarkIcon();
        m->displayDrawingIcon();
    }
    take3->setNotes(RichText("hidden by the filter"));
    auto& items = session.movieArrayController();
    // take3 is filtered out, and the removal works on the items shown, so its notes have to
    // survive.
    items.setFilterPredicate([](const Movie& m) { return m.filenameString().startsWith("shot"); });

    // Button 1 is Cancel, so the first call asks and changes nothing.
    interaction.alertAnswers.enqueue(1);
    notesExporter.removeNotesFromPlaylist(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Remove all Notes and Bookmarks?");
    EXPECT_EQ(interaction.alerts.first().buttons, (QStringList {"Remove", "Cancel"}));
    EXPECT_EQ(interaction.alerts.first().style, Interaction::Style::Warning);
    EXPECT_FALSE(shot10->notes().isEmpty());

    // No answer is queued this time, and the call goes ahead as Remove.
    notesExporter.removeNotesFromPlaylist(Sender::none());
    for (const MoviePtr& m : {shot10, shot20}) {
        EXPECT_TRUE(m->notes().isEmpty() && m->notes2().isEmpty());
        EXPECT_TRUE(m->bookmarkStore().isEmpty());
        EXPECT_TRUE(m->notesIcon().isEmpty() && m->bookmarkIcon().isEmpty() && m->drawingIcon().isEmpty());
    }
    EXPECT_EQ(shot20->flagString(), "907") << "flags stay";
    EXPECT_EQ(take3->notes().text(), "hidden by the filter");
}
