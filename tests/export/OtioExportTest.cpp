/*
 * Exports one playlist as an OpenTimelineIO file in two ways, through the exporter behind the menu
 * command and through trtool on a saved session, and holds both files to the same
 * expectTimeline(). SetUp() builds the two items and their bookmarks, read() parses an exported
 * file, and expectRange() compares a start, a duration and a rate in frames. The trtool test also
 * makes a PDF report and checks the status and message of refused report commands.
 */
#include "export/OtioExporter.h"
#include "session/SessionFile.h"
#include "support/GeneratedMedia.h"
#include "support/SessionFixture.h"
#include "support/TrtoolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// The OpenTimelineIO timeline of a playlist: a 24 fps item with two bookmarks
// and a flag, and a 25 fps item whose timecode track starts at 10:00:00:00.
class OtioExportTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        numbered = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        // This item is told its rate and length, while the timecoded one below is not, so that its
        // values have to come from the media file.
        numbered->setMMovieFPS(24);
        numbered->setMMovieDurationFrames(100);
        numbered->setFlagString("901");
        numbered->setNotes(RichText("Fix the sky"));
        // The later bookmark is stored first, yet the markers are expected with "Sky" first, so
        // the export has to order them by frame.
        numbered->mutableBookmarkStore() << bookmark(50, 50, "Logo", "") << bookmark(10, 20, "Sky", "Too bright");
        timecoded = Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Timecode25));
        timecoded->setFlagString("907");
        timecoded->mutableBookmarkStore() << bookmark(5, 9, "Flash frame", "Vendor to fix");
        playlist = addPlaylist("Reel 1", QList<MoviePtr> {numbered, timecoded});
    }

    static BookmarkPtr bookmark(qint64 first, qint64 last, const QString& description, const QString& note)
    {
        // Both ends are included, so 10 to 20 is 11 frames. The rate is 24 even for the bookmark
        // on the 25 fps item, whose marker is still expected at 25.
        BookmarkPtr b = Bookmark::initWithFirstFrame(first, last - first + 1, 24);
        b->setOverlayString(description);
        b->setOverlayString2(note);
        return b;
    }

    static QJsonObject read(const QString& file)
    {
        QFile f(file);
        // An empty object makes expectTimeline() fail on its first checks, so a missing export is
        // reported there.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }

    static void expectRange(const QJsonValue& range, double start, double duration, double rate)
    {
        EXPECT_EQ(range["OTIO_SCHEMA"].toString(), "TimeRange.1");
        EXPECT_EQ(range["start_time"]["OTIO_SCHEMA"].toString(), "RationalTime.1");
        EXPECT_DOUBLE_EQ(range["start_time"]["value"].toDouble(), start);
        EXPECT_DOUBLE_EQ(range["start_time"]["rate"].toDouble(), rate);
        EXPECT_DOUBLE_EQ(range["duration"]["value"].toDouble(), duration);
        EXPECT_DOUBLE_EQ(range["duration"]["rate"].toDouble(), rate);
    }

    // The timeline's one track holds a clip per item with a marker per bookmark.
    void expectTimeline(const QJsonObject& timeline)
    {
        EXPECT_EQ(timeline["OTIO_SCHEMA"].toString(), "Timeline.1");
        EXPECT_EQ(timeline["name"].toString(), "Reel 1");
        const QJsonObject stack = timeline["tracks"].toObject();
        EXPECT_EQ(stack["OTIO_SCHEMA"].toString(), "Stack.1");
        // A failed ASSERT returns from this function only, which is why it must be void; the
        // calling test carries on after it.
        ASSERT_EQ(stack["children"].toArray().size(), 1);
        const QJsonObject track = stack["children"][0].toObject();
        EXPECT_EQ(track["OTIO_SCHEMA"].toString(), "Track.1");
        EXPECT_EQ(track["kind"].toString(), "Video");
        const QJsonArray clips = track["children"].toArray();
        ASSERT_EQ(clips.size(), 2);

        const QJsonObject first = clips[0].toObject();
        EXPECT_EQ(first["OTIO_SCHEMA"].toString(), "Clip.2");
        EXPECT_EQ(first["name"].toString(), numbered->filenameString());
        // The references are a map, and the clip itself names the key of the one in use.
        const QJsonObject reference = first["media_references"][first["active_media_reference_key"].toString()].toObject();
        EXPECT_EQ(reference["OTIO_SCHEMA"].toString(), "ExternalReference.1");
        EXPECT_EQ(reference["target_url"].toString(), QUrl::fromLocalFile(numbered->filepathString()).toString());
        expectRange(reference["available_range"], 0, 100, 24);
        EXPECT_EQ(first["metadata"]["tellreel"]["flag"].toString(), "901");
        EXPECT_EQ(first["metadata"]["tellreel"]["flag_label"].toString(), "Approved");
        EXPECT_EQ(first["metadata"]["tellreel"]["notes"].toString(), "Fix the sky");
        const QJsonArray markers = first["markers"].toArray();
        ASSERT_EQ(markers.size(), 2);
        EXPECT_EQ(markers[0]["OTIO_SCHEMA"].toString(), "Marker.2");
        EXPECT_EQ(markers[0]["name"].toString(), "Sky");
        EXPECT_EQ(markers[0]["color"].toString(), "GREEN");
        EXPECT_EQ(markers[0]["metadata"]["tellreel"]["note"].toString(), "Too bright");
        // Bookmark frames count from 1 and the range from 0, so 10 to 20 becomes start 9 with
        // duration 20 - 10 + 1 = 11.
        expectRange(markers[0]["marked_range"], 9, 11, 24);
        expectRange(markers[1]["marked_range"], 49, 1, 24);

        // Rate and length from the file; the range starts at 10:00:00:00 at 25 fps.
        const QJsonObject second = clips[1].toObject();
        const QJsonValue secondReference = second["media_references"]["DEFAULT_MEDIA"];
        // Ten hours at 25 fps are 10 * 3600 * 25 = 900000 frames, where the media's own timecode
        // begins.
        expectRange(secondReference["available_range"], 900000, 25, 25);
        EXPECT_EQ(second["metadata"]["tellreel"]["source_timecode"].toString(), "10:00:00:00");
        ASSERT_EQ(second["markers"].toArray().size(), 1);
        // Marker ranges use the same timecode as the media: frame 5 is 900000 + 5 - 1 = 900004,
        // and 5 to 9 is 5 frames.
        expectRange(second["markers"][0]["marked_range"], 900004, 5, 25);
        EXPECT_EQ(second["markers"][0]["color"].toString(), "RED") << "grey has no marker colour";
    }

    MoviePtr numbered;
    MoviePtr timecoded;
    PlaylistPtr playlist;
};

TEST_F(OtioExportTest, TheMenuCommandWritesTheSelectedPlaylist)
{
    OtioExporter exporter(session, interaction);
    // The command asks for the path while it runs, so the answer has to be queued before the call.
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("reel.otio"), 0});
    exporter.exportOpenTimelineIO(Sender {});
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests.first().fileName, "Reel 1.otio");
    expectTimeline(read(path("reel.otio")));

    // The folder "gone" is not there, so the write fails; the alert names the file without its
    // folder.
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("gone/reel.otio"), 0});
    exporter.exportOpenTimelineIO(Sender {});
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "\"reel.otio\" could not be written.");
}

TEST_F(OtioExportTest, TrtoolWritesTheSameTimelineAndTheReport)
{
    if (TrtoolRun::program().isEmpty())
        GTEST_SKIP() << "trtool is not built next to the tests";
    QString error;
    // The session holds the same playlist object the menu test exports, so expectTimeline()
    // applies unchanged.
    ASSERT_TRUE(SessionFile::writeSession(path("review.trs"), {playlist}, &error)) << error.toStdString();
    const auto run = [&](const QStringList& args, QString* errors) {
        QProcessEnvironment environment = TrtoolRun::environmentWithSettingsIn(path("config"));
        // This variable picks Qt's platform plugin. Without it trtool has to start on its own
        // choice and not on one inherited from the tests.
        environment.remove("QT_QPA_PLATFORM");
        const TrtoolRun::Result result = TrtoolRun::run(args, environment);
        *errors = result.errors;
        return result.exitCode;
    };
    QString errors;
    ASSERT_EQ(run({"export", "otio", path("review.trs"), "--playlist", "Reel 1", "-o", path("reel.otio")}, &errors), 0)
        << errors.toStdString();
    expectTimeline(read(path("reel.otio")));

    // The report with no display at all.
    ASSERT_EQ(run({"report", path("review.trs"), "--playlist", "Reel 1", "-o", path("reel.pdf"), "--width", "320",
                   "--ungraded"},
                  &errors),
              0)
        << errors.toStdString();
    QFile pdf(path("reel.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Only the signature at the start of a PDF is checked here, not its pages.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // A command line that is wrong in itself gives status 2; one that is well formed but cannot be
    // carried out gives 1.
    const struct {
        QStringList args;
        int status;
        const char* says;
    } refusals[] = {
        {{"report", path("review.trs"), "--playlist", "Reel 2", "-o", path("no.pdf")}, 1, "no playlist named \"Reel 2\""},
        {{"report", path("review.trs"), "--playlist", "Reel 1", "-o", path("no.pdf"), "--width", "0"}, 2,
         "--width takes a whole number"},
        {{"report", path("review.trs"), "-o", path("no.pdf")}, 2, "at least one --playlist"},
        {{"report", path("review.trs"), "--playlist", "Reel 1", "-o", path("gone/no.pdf")}, 1, "could not be written"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(run(refusal.args, &errors), refusal.status) << refusal.args.join(' ').toStdString();
        EXPECT_TRUE(errors.contains(refusal.says)) << errors.toStdString();
    }
    // Three of the refused commands name this file, and none of them may leave it behind.
    EXPECT_FALSE(QFileInfo::exists(path("no.pdf")));
}
