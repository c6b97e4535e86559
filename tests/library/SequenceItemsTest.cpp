/*
 * Puts numbered frames on disk, adds them through the controller's MediaAdder and checks the
 * single playlist item that stands for each run of frames. The item keeps the path of its first
 * frame, while its shown name carries the range, and the later tests build on that split: a
 * session stores the first frame, and gathering and bundling expand it to all frames again. The
 * treatNumberedStillsAsSequences setting decides how files are grouped when added and how a stored
 * item opens. Dialog answers are queued on the interaction before the call that asks for them.
 */
#include "library/MediaAdder.h"
#include "library/MediaGatherer.h"
#include "library/MovieBundleExporter.h"
#include "library/Relinker.h"
#include "platform/media/MediaMovie.h"
#include "session/SessionFile.h"
#include "support/GeneratedMedia.h"
#include "platform/files/LocationReference.h"
#include "support/MainWindowFixture.h"

#include <QDir>
#include <QFile>

// Numbered stills as items: adding, naming, sessions, gathering, bundles, relinking.
class SequenceItemsTest : public MainWindowFixture {
protected:
    // Empty frames are enough where nothing is decoded.
    QStringList makeFrames(const QString& folder, const QString& stem, int from, int to, const QString& extension)
    {
        QStringList files;
        // The number is padded to four digits, so frame 998 of "shot_020." becomes
        // "shot_020.0998.dpx" and sorts before 1003.
        for (int n = from; n <= to; ++n)
            files << makeFile(QStringLiteral("%1/%2%3%4").arg(folder, stem).arg(n, 4, 10, QLatin1Char('0')).arg(extension), 1);
        return files;
    }
    // Real PNG frames, for what plays.
    QStringList makePngFrames(const QString& folder, int from, int count)
    {
        QDir().mkpath(path(folder));
        // One pattern serves both ffmpeg, which writes the files, and asprintf below, which lists
        // them, so the two agree on names. The folder path must therefore hold no percent sign.
        const QString pattern = path(folder) + "/plate.%04d.png";
        // A failed ffmpeg run yields an empty list, so a caller has to check the size before it
        // indexes the frames.
        if (!GeneratedMedia::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=24", "-frames:v",
                                        QString::number(count), "-start_number", QString::number(from), pattern}))
            return {};
        QStringList files;
        for (int n = from; n < from + count; ++n)
            files << QString::asprintf(pattern.toUtf8().constData(), n);
        return files;
    }
};

TEST_F(SequenceItemsTest, AFolderOfSequencesAddsOneItemPerSequenceAndTheSettingOffOnePerFile)
{
    // With sequences on, the three runs of frames and the two movies make five items. The movies
    // are numbered too, yet stay separate, because grouping is for stills.
    makeFrames("shots/a", "shot_010_comp_v003.", 1001, 1096, ".exr");
    makeFrames("shots/a", "shot_020.", 998, 1003, ".dpx");
    makeFile("shots/a/lone.1001.exr", 1);
    makeFile("shots/a/take.0001.mov", 1);
    makeFile("shots/a/take.0002.mov", 1);
    makeFrames("shots/b", "bg_", 1, 3, ".png");
    const struct {
        bool sequences;
        qsizetype count;
        QStringList someNames;
    } cases[] = {
        {true, 5, {"shot_010_comp_v003.[1001-1096].exr", "shot_020.[0998-1003].dpx", "bg_[0001-0003].png",
                   "take.0001.mov", "take.0002.mov"}},
        {false, 2, {"take.0001.mov", "take.0002.mov"}},  // stills are not accepted by default
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh fixture, so items added by the case before do not count.
        // The setting is written after it and before the folder is added.
        SetUp();
        Settings::treatNumberedStillsAsSequences.set(c.sequences);
        PlaylistPtr playlist = addPlaylist("reel", QStringList {});
        controller->mediaAdder().addMediaFoldersToSelectedPlaylist({path("shots")});
        const QStringList added = names(playlist->movieList());
        EXPECT_EQ(added.size(), c.count) << added.join(", ").toStdString();
        for (const QString& name : c.someNames)
            EXPECT_TRUE(added.contains(name)) << name.toStdString();
        EXPECT_FALSE(added.contains("lone.1001.exr")) << "a lone numbered still is a still";
    }
    // With stills accepted and grouping off, the same folder "b" gives one item per frame instead
    // of "bg_[0001-0003].png".
    Settings::allowImageFiles.set(true);
    Settings::treatNumberedStillsAsSequences.set(false);
    PlaylistPtr playlist = addPlaylist("stills", QStringList {});
    controller->mediaAdder().addMediaFoldersToSelectedPlaylist({path("shots/b")});
    QStringList stills = names(playlist->movieList());
    // Sorted because the order in which a folder is added is not what is tested.
    stills.sort();
    EXPECT_EQ(stills, (QStringList {"bg_0001.png", "bg_0002.png", "bg_0003.png"}));
}

TEST_F(SequenceItemsTest, AnyFrameAddedAddsTheSequenceStoredAsItsFirstFrame)
{
    const QStringList frames = makeFrames("plates", "bg.", 1, 5, ".exr");
    PlaylistPtr playlist = addPlaylist("reel", QStringList {});
    // Frames 4 and 2 are given, neither of them the first, so the item has to find frame 1 and the
    // full range 1 to 5 on disk.
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({frames[3], frames[1]});
    ASSERT_EQ(playlist->movieList().size(), 1) << "two frames of one sequence make one item";
    const MoviePtr item = playlist->movieList().first();
    EXPECT_EQ(item->filenameString(), "bg.[0001-0005].exr");
    EXPECT_EQ(item->filepathString(), frames.first());
    // The search name is that of a real file, not the range, since a search on disk could not
    // match "[0001-0005]".
    EXPECT_EQ(item->searchName(), "bg.0001.exr");
    EXPECT_EQ(LocationReference::resolve(item->filepathBookmarkData()), frames.first());
}

TEST_F(SequenceItemsTest, ASessionStoresTheFirstFrameAsAStillAndTheSettingOffOpensItAsOne)
{
    // Real images are needed here because the item is loaded and its frames are counted. The files
    // run from 141 to 150.
    const QStringList frames = makePngFrames("plates", 141, 10);
    ASSERT_EQ(frames.size(), 10);
    // Index 4 is frame 145, inside the range. The duration stays 150 - 141 + 1 = 10 although nine
    // files are left.
    QFile::remove(frames[4]);
    PlaylistPtr playlist = addPlaylist("reel", QStringList {});
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({frames[2]});
    ASSERT_EQ(playlist->movieList().size(), 1);
    ASSERT_TRUE(playlist->movieList().first()->loadQTMovie());
    EXPECT_EQ(playlist->movieList().first()->mMovieDurationFrames(), 10) << "the gap counts";
    const QString sessionPath = path("sequence.trs");
    QString error;
    ASSERT_TRUE(SessionFile::writeSession(sessionPath, {playlist}, &error)) << error.toStdString();

    const struct {
        bool sequences;
        QString name;
        qint64 frames;
    } cases[] = {{true, "plate.[0141-0150].png", 10}, {false, "plate.0141.png", 1}};
    for (const auto& c : cases) {
        // Set before the read, because the same session file has to open either as ten frames or
        // as one still. The stored path is the first frame in both cases.
        Settings::treatNumberedStillsAsSequences.set(c.sequences);
        const auto contents = SessionFile::read(sessionPath, &error);
        ASSERT_TRUE(contents) << error.toStdString();
        const MoviePtr item = contents->playlists.first()->movieList().first();
        EXPECT_EQ(item->filepathString(), frames.first());
        ASSERT_TRUE(item->fileIsFound());
        EXPECT_EQ(item->filenameString(), c.name);
        ASSERT_TRUE(item->loadQTMovie());
        EXPECT_EQ(item->mQTMovie()->frameCount(), c.frames);
    }
}

TEST_F(SequenceItemsTest, GatheringAndBundlesCopyEveryFrame)
{
    const QStringList frames = makeFrames("plates", "bg.", 1, 4, ".dpx");
    PlaylistPtr playlist = addPlaylist("reel", QStringList {});
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({frames.first()});
    ASSERT_EQ(playlist->movieList().size(), 1);
    controller->session().movieArrayController().setSelectionIndexes({0});

    QDir().mkpath(path("gathered"));
    // Queued before the gatherer runs, as it takes its target folder from this answer.
    interaction.openAnswers.enqueue({path("gathered")});
    MediaGatherer gatherer(controller->session(), interaction);
    gatherer.gatherMediaFiles(Sender::withTitle("Gather Selected Media..."));
    EXPECT_TRUE(interaction.alerts.isEmpty());
    // The folder started empty, so the list must match exactly: four frames and nothing else,
    // though the item's path names one file.
    EXPECT_EQ(QDir(path("gathered")).entryList(QDir::Files, QDir::Name),
              (QStringList {"bg.0001.dpx", "bg.0002.dpx", "bg.0003.dpx", "bg.0004.dpx"}));

    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("bg.trm"), 0});
    controller->movieBundleExporter().exportTMB(Sender::none());
    const QStringList bundled = QDir(path("bg.trm")).entryList(QDir::Files, QDir::Name);
    // Checks that the frames are present rather than comparing the whole list, so other files in
    // the bundle do not fail the test.
    for (const QString frame : {"bg.0001.dpx", "bg.0002.dpx", "bg.0003.dpx", "bg.0004.dpx"})
        EXPECT_TRUE(bundled.contains(frame)) << frame.toStdString();
    EXPECT_EQ(MovieBundleExporter::mediaCopyName(*playlist->movieList().first()), "bg.0001.dpx");
}

TEST_F(SequenceItemsTest, TheFirstFramesNameFindsAMovedSequenceAndAGoneFirstFrameIsMissing)
{
    const QStringList frames = makeFrames("plates", "bg.", 1, 3, ".exr");
    PlaylistPtr playlist = addPlaylist("reel", QStringList {});
    controller->mediaAdder().addMediaFilesToSelectedPlaylist({frames.first()});
    const MoviePtr item = playlist->movieList().first();

    // Frames 2 and 3 are still in place, but the item's path is that of frame 1, and the item
    // counts as missing without it.
    ASSERT_TRUE(QFile::remove(frames.first()));
    EXPECT_FALSE(item->fileIsFound()) << "the first frame is gone";

    const QStringList moved = makeFrames("elsewhere/deep", "bg.", 1, 3, ".exr");
    // The folder chosen is the parent of the one that holds the frames, so relinking has to search
    // below it.
    interaction.openAnswers.enqueue({path("elsewhere")});
    controller->relinker().autolinkSelectedPlaylists(Sender::none());
    EXPECT_EQ(item->filepathString(), moved.first());
    EXPECT_EQ(item->filenameString(), "bg.[0001-0003].exr");
}
