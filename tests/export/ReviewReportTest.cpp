/*
 * Builds a playlist of three items and checks the review report made from it as PDF, as HTML and
 * as plain data before anything is written. Most tests call make(), which gathers the contents and
 * passes them to the exporter with a scripted progress that can cancel; others go through the menu
 * command with queued answers, or render the stills directly. The PDF is read back with Poppler
 * for its text and its pixels, the HTML by stripping its tags. The expected values all rest on the
 * items, grade, stroke and bookmarks set in SetUp(), so a change there reaches many tests.
 */
#include "export/ReviewReportExporter.h"
#include "export/ReviewReportHtml.h"
#include "export/ReviewStills.h"
#include "model/DrawingDictionary.h"
#include "platform/ui/Interaction.h"
#include "support/ColourTestConfiguration.h"
#include "support/GeneratedMedia.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <poppler-qt6.h>

// The review report of a generated review: numbered 96 x 54 frames (black,
// white digits) with a graded item, a red stroke, rich notes and flags, and a
// 25 fps item whose timecode track starts at 10:00:00:00.
class ReviewReportTest : public SessionFixture {
protected:
    // Cancels once it has been given `cancelAfterTitles` titles (never when negative).
    class ScriptedProgress : public TaskProgress {
    public:
        explicit ScriptedProgress(int cancelAfterTitles = -1) : m_cancelAfter(cancelAfterTitles) {}
        void setTitle(const QString&) override
        {
            // Titles are counted only when a limit is set. With a limit of 2 the first title makes
            // the count 1 and the second makes it 2 and cancels; nothing resets the flag
            // afterwards.
            if (m_cancelAfter >= 0 && ++m_titles >= m_cancelAfter)
                m_cancelled = true;
        }
        void setText(const QString&) override {}
        bool isCancelled() const override { return m_cancelled; }

    private:
        int m_cancelAfter;
        int m_titles = 0;
        bool m_cancelled = false;
    };

    void SetUp() override
    {
        SessionFixture::SetUp();
        numbered = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        // Without the media there is nothing to report on, so the setup stops here.
        ASSERT_FALSE(numbered->filepathString().isEmpty());
        numbered->setMMovieFPS(24);
        numbered->setMMovieDurationFrames(100);
        numbered->setDurationText("4 s");
        numbered->setFrameRateText("24.00 fps");
        numbered->setFlagString("901");
        // This lifts the black of the frames, which is how later tests tell a graded still from an
        // ungraded one.
        numbered->setBrightness(0.3);
        numbered->setCIFilters();
        RichTextRun bold;
        // The run covers "Fix the sky", 11 characters, and the plain run after it the other 17,
        // which together make the 28 of the whole note.
        bold.length = 11;
        bold.bold = true;
        bold.color = QColor(200, 0, 0);
        RichTextRun rest;
        rest.length = 17;
        numbered->setNotes(RichText("Fix the sky before the final", {bold, rest}));
        // The angle brackets and the ampersand have to survive escaping in the HTML and still read
        // as typed.
        numbered->setNotes2(RichText("Second look: <fine> & done"));
        const BookmarkPtr sky = bookmark(10, 20, "Sky too bright", "Check the grade");
        Stroke stroke;
        // The line runs at half the height of the 54 rows, from 10 to 86 of the 96 columns. At
        // width 8 it stays clear of the corners and of the top rows, where other checks sample the
        // bare picture.
        stroke.points = {{10, 27}, {86, 27}};
        stroke.colour = QColor(255, 0, 0);
        stroke.width = 8;
        sky->setDrawings(DrawingDictionary::ofStroke(stroke));
        // Stored with the later one first; the report is expected to give them in frame order.
        numbered->mutableBookmarkStore() << bookmark(50, 50, "Logo sits low", "") << sky;

        timecoded = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Timecode25));
        timecoded->setMMovieFPS(25);
        timecoded->setMMovieDurationFrames(25);
        timecoded->setFlagString("904");
        timecoded->mutableBookmarkStore() << bookmark(5, 9, "Flash frame", "Vendor to fix");

        unmarked = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        // The media is the same as the first item's, so only this name tells the two apart in the
        // report's text.
        unmarked->setFilenameString("unmarked.mp4");
        unmarked->setFlagString(Movie::noFlag);

        addPlaylist("Reel 1", QList<MoviePtr> {numbered, timecoded, unmarked});
    }

    static BookmarkPtr bookmark(qint64 first, qint64 last, const QString& description, const QString& note)
    {
        BookmarkPtr b = Bookmark::initWithFirstFrame(first, last - first + 1, 24);
        b->setOverlayString(description);
        b->setOverlayString2(note);
        return b;
    }

    ReviewReport::Contents contents(const ReviewReport::Options& options = {}) const
    {
        // The date is fixed, so the contents do not depend on when the tests run.
        return ReviewReport::contents("Dailies", session.playlists(), options, QDateTime(QDate(2026, 12, 31), QTime(9, 30)));
    }

    // The texts a report must hold, in order.
    QStringList expectedTexts() const
    {
        // Frames are written counting from 1 and timecodes from 0. Frame 10 is therefore
        // 00:00:00:09, and frame 50 at 24 fps is 49 frames in, or 00:00:02:01. Frame 5 of the 25
        // fps item is four frames after its start, 10:00:00:04.
        return {"Dailies",     "Reel 1",          "Approved: 1, Not Approved: 1, No Flag: 1",
                numbered->filenameString(),       numbered->filepathString(),
                "Approved",    "00:00:04:04 (100 frames)", "Fix the sky",     "Second look: <fine> & done",
                "Frames 10 - 20", "00:00:00:09 - 00:00:00:19", "Sky too bright", "Check the grade",
                "Frame 50",    "00:00:02:01", "Logo sits low",
                timecoded->filenameString(),      timecoded->filepathString(),
                "Not Approved", "10:00:00:00",    "Frames 5 - 9", "10:00:00:04 - 10:00:00:08",
                "Flash frame", "Vendor to fix",   "unmarked.mp4"};
    }

    // The first text not found after the one before it.
    static QString firstMissingInOrder(const QString& text, const QStringList& expected)
    {
        // Each search begins where the last match ended, so a text that stands only before its
        // predecessor counts as missing. An empty result means that the whole list was found.
        qsizetype at = 0;
        for (const QString& part : expected) {
            const qsizetype found = text.indexOf(part, at);
            if (found < 0)
                return part;
            at = found + part.size();
        }
        return {};
    }

    static QString pdfText(Poppler::Document& document)
    {
        QString text;
        for (int i = 0; i < document.numPages(); ++i)
            text += document.page(i)->text(QRectF()) + "\n";
        // Lines of a paragraph join with a line break; compare words with single spaces.
        return text.replace(QRegularExpression("\\s+"), " ");
    }

    QString make(const QString& fileName, const ReviewReport::Options& options = {}, int cancelAfterTitles = -1,
                 bool* cancelled = nullptr)
    {
        // The exporter reports into a local flag, so callers that do not care about cancelling can
        // leave the pointer null. The result is the failure text, empty on success.
        ScriptedProgress progress(cancelAfterTitles);
        bool wasCancelled = false;
        const QString failure = ReviewReportExporter::make(contents(options), path(fileName), progress, &wasCancelled);
        if (cancelled)
            *cancelled = wasCancelled;
        return failure;
    }

    MoviePtr numbered;
    MoviePtr timecoded;
    MoviePtr unmarked;
};

TEST_F(ReviewReportTest, ThePdfHoldsEveryTextInOrderAndTheStrokeOnItsStill)
{
    // The dark appearance's light text must not reach the paper.
    const QPalette appearance = QGuiApplication::palette();
    QPalette dark = appearance;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    const QString failure = make("review.pdf");
    // The palette belongs to the whole application. It is put back before the first assertion,
    // because a failed ASSERT would leave the test with the dark one still set for those that
    // follow.
    QGuiApplication::setPalette(appearance);
    ASSERT_EQ(failure, "");
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path("review.pdf"));
    ASSERT_TRUE(document && !document->isLocked());
    const QString text = pdfText(*document);
    EXPECT_EQ(firstMissingInOrder(text, expectedTexts()).toStdString(), "") << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of " + QString::number(document->numPages()))) << text.toStdString();
    // An item that fits on a page is not split: its name and its bookmark share one.
    const auto pageOf = [&document](const QString& part) {
        for (int i = 0; i < document->numPages(); ++i)
            if (document->page(i)->text(QRectF()).contains(part))
                return i;
        return -1;
    };
    // Page indexes count from 0 and -1 means not found, so this asks for the second page or a
    // later one. It also keeps the next comparison from passing with -1 on both sides.
    EXPECT_GE(pageOf("Flash frame"), 1);
    EXPECT_EQ(pageOf(timecoded->filenameString()), pageOf("Flash frame"));

    // The sky bookmark's still: the black picture, lifted by the grade, with the red stroke
    // across its middle, placed where the picture is.
    const QImage page = document->page(0)->renderToImage(72, 72);
    ASSERT_FALSE(page.isNull());
    // The first run of rows mostly covered by something other than paper.
    QRect picture;
    // A row belongs to the picture when more than half of its pixels are darker than 200. A bare
    // row after 20 or fewer such rows throws the run away, so a thin band is not taken for the
    // still; after more than 20 it ends the search.
    for (int y = 0; y < page.height(); ++y) {
        int covered = 0;
        for (int x = 0; x < page.width(); ++x)
            covered += qGray(page.pixel(x, y)) < 200;
        if (covered > page.width() / 2)
            picture |= QRect(0, y, page.width(), 1);
        else if (picture.height() > 20)
            break;
        else
            picture = QRect();
    }
    ASSERT_GT(picture.height(), 100) << "a still as wide as the text";
    // White text from the dark palette would leave no dark pixel in the rows above the still.
    int darkest = 255;
    for (int y = 0; y < picture.top(); ++y)
        for (int x = 0; x < page.width(); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    EXPECT_LT(darkest, 60) << "dark text above the still";
    // The left and right edges are looked for two rows below the top, clear of a first row that
    // may be blended with the paper.
    int left = 0;
    while (left < page.width() && qGray(page.pixel(left, picture.top() + 2)) > 200)
        ++left;
    int right = page.width() - 1;
    while (right > 0 && qGray(page.pixel(right, picture.top() + 2)) > 200)
        --right;
    const QRect still(QPoint(left, picture.top()), QPoint(right, picture.bottom()));
    // A quarter of the way across is column 24 of 96, which lies on the stroke that runs from 10
    // to 86.
    const QRgb middle = page.pixel(still.left() + still.width() / 4, still.center().y());
    EXPECT_GT(qRed(middle), 200) << "the stroke at the middle row";
    EXPECT_LT(qGreen(middle), 90);
    EXPECT_LT(qBlue(middle), 90);
    const QRgb corner = page.pixel(still.left() + 3, still.top() + 3);
    // Equal red and green mean a grey pixel, which the red stroke would not give.
    EXPECT_EQ(qRed(corner), qGreen(corner)) << "no stroke at the corner";
    EXPECT_GT(qGreen(corner), 60) << "the black lifted by the grade";
}

TEST_F(ReviewReportTest, TheHtmlHoldsTheSameTextsAndLinksToItsStills)
{
    // The space in the name makes the links to the stills need percent encoding.
    ASSERT_EQ(make("Reel 1.html"), "");
    const QString html = QString::fromUtf8([&] {
        QFile file(path("Reel 1.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    QString text = html;
    // Tags go before the entities are decoded; the other way round, the note's "<fine>" would be
    // removed as a tag. The ampersand is decoded last, so that its result is not read as the start
    // of another entity.
    text.remove(QRegularExpression("<[^>]*>"));
    text.replace("&nbsp;", " ").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    text.replace(QRegularExpression("\\s+"), " ");
    EXPECT_EQ(firstMissingInOrder(text, expectedTexts()).toStdString(), "") << text.toStdString();
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
    // The colour 200, 0, 0 is c80000 in hexadecimal, and the span must end where the bold run of
    // 11 characters does.
    EXPECT_TRUE(html.contains("<span style=\"font-weight:bold;color:#c80000\">Fix the sky</span>"));

    const QRegularExpression image("<img src=\"([^\"]+)\"");
    QStringList links;
    // The encoding is undone so that the link can be compared with, and opened as, a file name.
    for (auto it = image.globalMatch(html); it.hasNext();)
        links << QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
    EXPECT_EQ(links.size(), 3) << "one still per bookmark";
    for (const QString& link : links) {
        EXPECT_TRUE(link.startsWith("Reel 1_stills/")) << link.toStdString();
        // Links are relative to the folder of the report, which lets the two be moved together.
        const QImage still(QDir(path(".")).filePath(link));
        EXPECT_EQ(still.width(), 1280) << link.toStdString();
    }
    // Hidden entries are listed as well, so a leftover working file or folder is noticed even
    // under a dotted name.
    const QStringList left = QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.filter("partial").size() + left.filter("previous").size(), 0) << left.join(", ").toStdString();
}

TEST_F(ReviewReportTest, OptionsChooseTheStillsAndTheItems)
{
    ReviewReport::Options options;
    options.itemsWithoutBookmarks = false;
    options.stills = false;
    ASSERT_EQ(make("short.html", options), "");
    QFile file(path("short.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(html.contains("unmarked.mp4"));
    EXPECT_FALSE(html.contains("<img"));
    // This also holds when the folder was never made.
    EXPECT_TRUE(QDir(path("short_stills")).isEmpty());

    options.bookmarkFrame = ReviewReport::middleFrameChoice;
    // The options still leave out items without bookmarks, so two of the three remain. The still's
    // frame is worked out here although stills are switched off.
    const ReviewReport::Contents middle = contents(options);
    ASSERT_EQ(middle.items.size(), 2);
    EXPECT_EQ(middle.items.at(0).bookmarks.at(0).stillFrame, 15) << "the sky bookmark, 10 to 20";
    EXPECT_EQ(middle.items.at(0).bookmarks.at(1).stillFrame, 50);
}

TEST_F(ReviewReportTest, ACancelledOrFailedReportLeavesNothing)
{
    struct Case {
        const char* file;
        int cancelAfterTitles;
    };
    // Cancelled while the stills are made, and while the file is written.
    for (const Case& c : {Case {"a.pdf", 1}, Case {"b.pdf", 2}, Case {"c.html", 1}, Case {"d.html", 2}}) {
        bool cancelled = false;
        EXPECT_NE(make(c.file, {}, c.cancelAfterTitles, &cancelled), "") << c.file;
        EXPECT_TRUE(cancelled) << c.file;
    }
    const QString missing = "no/such/folder/report.pdf";
    // Starts as true to show that make() overwrites it: a write that fails is not to be reported
    // as a cancel.
    bool cancelled = true;
    EXPECT_NE(make(missing, {}, -1, &cancelled), "");
    EXPECT_FALSE(cancelled);
    // The list is of the whole test folder, so a stills folder or a half-written report would show
    // up as an entry that is not allowed below.
    const QStringList left = QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : left)
        EXPECT_TRUE(entry == "settings" || entry == "support" || entry == "fallback" || entry == "Reel 1")
            << entry.toStdString();
}

TEST_F(ReviewReportTest, TheMenuCommandAsksForOptionsAndWhereAndReportsAFailureNamingTheFile)
{
    ReviewReportExporter exporter(session, interaction);
    // Cancelling the options writes nothing and asks nothing more.
    exporter.exportReviewReport(Sender {});
    // No answer was queued for the options, which counts as cancelling them.
    ASSERT_EQ(interaction.optionsRequests.size(), 1);
    EXPECT_TRUE(interaction.saveRequests.isEmpty());

    const QString target = path("menu.pdf");
    // The answers go by position: 1 is the still width, 3 the choice of bookmark frame and 4 the
    // items without bookmarks, as the settings checked below show. Reordering the options means
    // changing these numbers.
    interaction.optionsAnswers.enqueue([](QList<Interaction::Option>& options) {
        options[1].value = 640;
        options[3].selected = 1;
        options[4].checked = false;
        return true;
    });
    interaction.saveAnswers.enqueue(Interaction::SaveResult {target, 0});
    exporter.exportReviewReport(Sender {});
    EXPECT_TRUE(QFileInfo(target).isFile());
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests.first().choiceTitles, QStringList({"PDF", "HTML"}));
    EXPECT_TRUE(interaction.alerts.isEmpty());
    // The options are kept for the next report.
    EXPECT_EQ(Settings::reportStillWidth.value(), 640);
    EXPECT_EQ(Settings::reportBookmarkFrame.value(), "Middle Frame");
    EXPECT_FALSE(Settings::reportItemsWithoutBookmarks.value());
    // A new request built from the settings has to show the values given last time.
    const QList<Interaction::Option> shown = ReviewReportExporter::optionsRequest(ReviewReport::Options::fromSettings()).options;
    EXPECT_EQ(shown.at(1).value, 640);
    EXPECT_EQ(shown.at(3).selected, 1);

    interaction.optionsAnswers.enqueue([](QList<Interaction::Option>&) { return true; });
    // Choice 1 is HTML in the list of titles above. The format is expected to be kept even though
    // this write fails.
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("gone/menu.html"), 1});
    exporter.exportReviewReport(Sender {});
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "\"menu.html\" could not be written.");
    EXPECT_EQ(Settings::reportFormat.value(), "HTML");

    // With nothing selected there is no playlist to report on, so an alert takes the place of a
    // report.
    session.playlistArrayController().setSelectedObjects({});
    exporter.exportReviewReport(Sender {});
    ASSERT_EQ(interaction.alerts.size(), 2);
    EXPECT_EQ(interaction.alerts.last().message, "Select the playlists to report on");

    // A playlist with nothing to report asks for no file.
    addPlaylist("Empty", QList<MoviePtr> {});
    interaction.optionsAnswers.enqueue([](QList<Interaction::Option>&) { return true; });
    // Earlier calls have already made save requests, so what matters is that the number does not
    // grow.
    const qsizetype asked = interaction.saveRequests.size();
    exporter.exportReviewReport(Sender {});
    ASSERT_EQ(interaction.alerts.size(), 3);
    EXPECT_EQ(interaction.alerts.last().message, "No movies found to export");
    EXPECT_EQ(interaction.saveRequests.size(), asked);
}

TEST_F(ReviewReportTest, MediaThatCannotGiveAStillIsNamedAndTheRestIsReported)
{
    // One item's file is gone; a bookmark of another lies past its last frame.
    timecoded->setFilepathString(path("gone/timecode-25.mov"));
    // The start timecode cannot be read from a file that is gone, so the bookmark carries its own
    // timecodes for the report to fall back on.
    timecoded->mutableBookmarkStore().first()->setFirstTC("10:00:00:04");
    timecoded->mutableBookmarkStore().first()->setLastTC("10:00:00:08");
    // The item has 100 frames, so a still of frame 140 cannot be made, but the bookmark's text
    // must still be reported.
    numbered->mutableBookmarkStore() << bookmark(140, 150, "Past the end", "");
    ASSERT_EQ(make("partial.html"), "");
    QFile file(path("partial.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("The media file is missing.")) << html.toStdString();
    EXPECT_TRUE(html.contains("Frame 140 cannot be decoded (the media has 100 frames).")) << html.toStdString();
    EXPECT_TRUE(html.contains("10:00:00:04 - 10:00:00:08")) << "the bookmark's own timecodes";
    EXPECT_TRUE(html.contains("Past the end"));
    // Of the four bookmarks, one is on the missing file and one past the end, which leaves those
    // at 10 to 20 and at 50.
    EXPECT_EQ(QDir(path("partial_stills")).entryList(QDir::Files).size(), 2) << "the two stills that could be made";
}

TEST_F(ReviewReportTest, NotesLongerThanAPageRunOnOverTheNextPages)
{
    // Numbered lines make it possible to tell which one was lost or repeated where a page ends.
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Long note line %1.").arg(i);
    numbered->setNotes2(RichText(lines.join('\n')));
    ASSERT_EQ(make("long.pdf"), "");
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path("long.pdf"));
    ASSERT_TRUE(document);
    const QString text = pdfText(*document);
    for (const QString& line : std::as_const(lines))
        EXPECT_EQ(text.count(line + " "), 1) << line.toStdString();
    // What follows the long note must still come after it, in its usual order.
    EXPECT_EQ(firstMissingInOrder(text, {"Long note line 200.", "Sky too bright", "Flash frame"}).toStdString(), "");
}

TEST_F(ReviewReportTest, StillsGoThroughEachItemsColourChainWhileColourManagementIsOn)
{
    QString error;
    ColourManagement management;
    ASSERT_TRUE(management.load(ColourTestConfiguration::write(path("colour")), &error)) << error.toStdString();
    numbered->setColourSpace("log");
    ReviewReport::Options options;
    // The options hold just a pointer, so management has to outlive them, and switching it off
    // further down affects the next contents() without setting the options again.
    options.colour = &management;
    const ReviewReport::Contents managed = contents(options);
    ASSERT_FALSE(managed.items.isEmpty());
    int stills = 0;
    for (const ReviewReport::ItemEntry& item : managed.items)
        for (const ReviewReport::BookmarkEntry& bookmark : item.bookmarks) {
            ASSERT_TRUE(bookmark.composition.colour) << item.fileName.toStdString();
            // Only the first item was given the "log" space, and the other is expected in
            // "linear". The third item shares the first one's path but has no bookmarks, so it
            // never gets here.
            EXPECT_EQ(bookmark.composition.colour->inputSpace(), item.path == numbered->filepathString() ? "log" : "linear");
            ++stills;
        }
    // Without this, contents with no bookmarks would pass, since the loops would check nothing.
    EXPECT_GT(stills, 0);

    management.setOn(false);
    // The items are a member of a returned temporary, which the range-based loop keeps alive until
    // it ends.
    for (const ReviewReport::ItemEntry& item : contents(options).items)
        for (const ReviewReport::BookmarkEntry& bookmark : item.bookmarks)
            EXPECT_FALSE(bookmark.composition.colour) << "switched off: as encoded";
}

TEST_F(ReviewReportTest, AnItemComparedAsAHasTheComparesStillsAndNamesB)
{
    // B is the same picture ungraded, so A's brightened black and B's black tell the sides apart.
    unmarked->setMMovieFPS(24);
    unmarked->setMMovieDurationFrames(100);
    CompareChoice wipe;
    wipe.item = numbered;
    wipe.other = unmarked;
    wipe.layout = "wipe";
    // The divider is a fraction of the width, so the sample at 0.2 falls on A's side and the one
    // at 0.4 on B's.
    wipe.divider = 0.3;
    CompareChoice sideBySide = wipe;
    sideBySide.layout = "side-by-side";
    struct Case {
        const char* what;
        std::optional<CompareChoice> choice;
        // Fractions of the still's width sampled near its top, and whether each shows A.
        QList<std::pair<double, bool>> samples;
        // With 2, the still is two pictures of the chosen width with a gutter between them: 2 *
        // 320 plus the gutter.
        int widthFactor;
    };
    const Case cases[] = {
        {"no compare: unchanged", std::nullopt, {{0.05, true}, {0.95, true}}, 1},
        {"a wipe at the stored divider", wipe, {{0.2, true}, {0.4, false}, {0.95, false}}, 1},
        {"side by side, each in its half", sideBySide, {{0.05, true}, {0.45, true}, {0.55, false}, {0.95, false}}, 2},
    };
    ReviewReport::Options options;
    options.stillWidth = 320;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReviewReport::Contents report = ReviewReport::contents("Dailies", session.playlists(), options,
                                                                     QDateTime(QDate(2026, 12, 31), QTime(9, 30)), c.choice);
        ASSERT_EQ(report.items.size(), 3);
        const ReviewReport::ItemEntry& a = report.items.at(0);
        ASSERT_EQ(a.path, numbered->filepathString());
        EXPECT_EQ(a.compared.has_value(), c.choice.has_value());
        if (a.compared) {
            EXPECT_EQ(a.compared->fileName, "unmarked.mp4");
        }
        EXPECT_FALSE(report.items.at(1).compared) << "only A is reported as compared";
        const std::optional<QList<ReviewReport::ItemMedia>> media = ReviewStills::render(report, {}, {});
        // The dereferences below need a value, so the test stops here if render() gives none.
        ASSERT_TRUE(media);
        EXPECT_TRUE(media->at(0).problem.isEmpty()) << media->at(0).problem.toStdString();
        ASSERT_EQ(media->at(0).stills.size(), 2);
        // The stills are JPEG data, whose pixel values are not exact, so greys are compared with
        // limits: above 40 for A and below 20 for B.
        const QImage still = QImage::fromData(media->at(0).stills.at(0), "jpeg");
        ASSERT_FALSE(still.isNull());
        EXPECT_EQ(still.width(), c.widthFactor == 1 ? 320 : 2 * 320 + CompareGeometry::gutter);
        for (const auto& [x, showsA] : c.samples) {
            // A tenth of the way down lies above the red stroke at half height, so only the
            // background of the frames is measured.
            const int grey = qGray(still.pixel(int(x * still.width()), still.height() / 10));
            if (showsA) {
                EXPECT_GT(grey, 40) << "A's graded black at " << x;
            } else {
                EXPECT_LT(grey, 20) << "B's black at " << x;
            }
        }
        const QString html = ReviewReportHtml::document(report, *media, path("report.html"));
        // The same rendered media goes into the HTML, where the heading may appear only if a
        // comparison was chosen.
        EXPECT_EQ(html.contains("Compared With"), c.choice.has_value());
    }
}
