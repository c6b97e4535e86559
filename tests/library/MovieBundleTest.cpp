/*
 * Exports one item as a .trm bundle, a folder holding data.trs and a copy of the media, and opens
 * such bundles again. SetUp makes a clip with notes, flag, exposure, a bookmark and drawings and
 * selects it, because the exporter works on the current selection. Most tests export through
 * exportTo and then look at the folder, import it into another playlist, or damage something and
 * check the alert. The data file keeps the path of the original media, and the importer is what
 * points the opened item at the copy.
 */
#include "library/MovieBundleExporter.h"
#include "library/MovieBundleImporter.h"
#include "app/PlaylistController.h"
#include "session/SessionFile.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "support/ControllerFixture.h"

#include <QDir>
#include <QFile>

class MovieBundleTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        QDir().mkpath(path("media"));
        QFile file(path("media/clip.mov"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes the numbers 0 to 4999, each followed by a space, 23890 bytes in all. The content
        // differs from place to place, so a shortened or misplaced copy would not compare equal.
        for (int i = 0; i < 5000; ++i)
            file.write(QByteArray::number(i) + ' ');
        // Closing flushes the buffered bytes, so the file is complete before the item is made from
        // it.
        file.close();

        clip = Movie::initWithString(path("media/clip.mov"));
        clip->setNotes(RichText("Grade warmer"));
        clip->setNotes2(RichText("Second pass"));
        clip->setFlagString("904");
        clip->setFlag(Movie::flagImageName(904));
        clip->setExposure(0.5);
        // The bookmark starts at frame 12 and is 6 frames long, so its last frame is 12 + 6 - 1 =
        // 17, the value checked after import.
        BookmarkPtr b = Bookmark::initWithFirstFrame(12, 6, 24);
        b->setFirstTC("00:00:00:11");
        b->setOverlayString("boom in frame");
        b->mutableDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(10, 20), QPointF(30, 40)}};
        clip->mutableBookmarkStore() << b;
        clip->mutableMovieDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1, 1)}};
        clip->setSortOrder(1);

        auto playlist = Playlist::create();
        playlist->mutableMovieList() << clip;
        // The order counts: the playlist has to be in the session before it can be selected, and
        // it has to be selected before index 0 can refer to the clip.
        controller->session().playlistArrayController().addObject(playlist);
        controller->session().playlistArrayController().setSelectedObjects({playlist});
        controller->session().movieArrayController().setSelectionIndex(0);
    }

    // Queues the answer for the save dialog and then runs the export. The path is returned whether
    // or not the export worked, so failure tests can use it as well.
    QString exportTo(const QString& bundleName)
    {
        const QString bundle = path(bundleName);
        interaction.saveAnswers.enqueue(Interaction::SaveResult {bundle, 0});
        controller->movieBundleExporter().exportTMB(Sender::none());
        return bundle;
    }

    // A file that cannot be opened gives an empty array, the same result as an empty file.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    MoviePtr clip;
};

TEST_F(MovieBundleTest, ExportWritesTheDataFileAndAByteCopyOfTheMedia)
{
    const QString bundle = exportTo("clip.trm");

    ASSERT_EQ(interaction.saveRequests.size(), 1);
    const auto& request = interaction.saveRequests.first();
    EXPECT_EQ(request.title, "Export Tellreel Movie");
    EXPECT_EQ(request.prompt, "Export");
    EXPECT_EQ(request.fileName, "clip.trm");
    EXPECT_EQ(request.allowedExtensions, QStringList {"trm"});
    EXPECT_EQ(interaction.progressTitles, QStringList {"Exporting Tellreel Movie"});
    EXPECT_FALSE(interaction.progressVisible);
    EXPECT_TRUE(interaction.alerts.isEmpty());

    const QStringList entries = QDir(bundle).entryList(QDir::Files);
    EXPECT_TRUE(entries.contains("data.trs") && entries.contains("clip.mov")) << entries.join(", ").toStdString();
    EXPECT_EQ(contents(bundle + "/clip.mov"), contents(path("media/clip.mov")));

    // The archive is decoded directly here, so the classes are registered first to let the stored
    // movie come back as a Movie object.
    SessionFile::registerClasses();
    const QVariantMap root = KeyedUnarchiver::unarchiveObjectWithFile(bundle + "/data.trs").toMap();
    EXPECT_EQ(root.keys(), QStringList {"movie"});
    const MoviePtr archived = archivableCast<Movie>(root.value("movie"));
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->filepathString(), path("media/clip.mov")) << "the archive still names the original media";
}

TEST_F(MovieBundleTest, ABundleOpenedAgainGivesTheReviewDataPlayingFromTheCopy)
{
    const QString bundle = exportTo("clip.trm");
    // A second playlist is selected before the import, so the opened item lands there and can be
    // compared with the untouched original.
    auto other = Playlist::create();
    controller->session().playlistArrayController().addObject(other);
    controller->session().playlistArrayController().setSelectedObjects({other});

    controller->movieBundleImporter().addTRMFilesToSelectedPlaylist({bundle});
    ASSERT_EQ(other->movieList().size(), 1);
    const MoviePtr opened = other->movieList().first();
    EXPECT_NE(opened, clip);
    EXPECT_EQ(opened->filepathString(), QDir(bundle).filePath("clip.mov"));
    EXPECT_TRUE(opened->fileIsFound());
    // The path is checked again after fileIsFound(). The original media still exists, so a lookup
    // that went back to it would show up here as a changed path.
    EXPECT_EQ(opened->filepathString(), QDir(bundle).filePath("clip.mov")) << "its reference names the copy";
    EXPECT_EQ(opened->notes().text(), "Grade warmer");
    EXPECT_EQ(opened->notes2().text(), "Second pass");
    EXPECT_EQ(opened->flagString(), "904");
    EXPECT_EQ(opened->flag(), Movie::flagImageName(904));
    EXPECT_DOUBLE_EQ(opened->exposure(), 0.5);
    ASSERT_EQ(opened->bookmarkStore().size(), 1);
    const BookmarkPtr b = opened->bookmarkStore().first();
    EXPECT_EQ(b->firstFrame(), 12);
    EXPECT_EQ(b->lastFrame(), 17);
    EXPECT_EQ(b->overlayString(), "boom in frame");
    EXPECT_EQ(b->drawings().value("strokesArray").toList().size(), 1);
    EXPECT_EQ(opened->mMovieDrawings(), clip->mMovieDrawings());
    // SetUp never sets these three icons itself. They have to follow from the notes, bookmarks and
    // drawings the item carries.
    EXPECT_EQ(opened->notesIcon(), Movie::notesIconImage);
    EXPECT_EQ(opened->bookmarkIcon(), Movie::bookmarkIconImage);
    EXPECT_EQ(opened->drawingIcon(), Movie::drawingIconImage);
    EXPECT_EQ(opened->sortOrder(), 1);
    EXPECT_EQ(interaction.progressTitles.last(), "Adding Media Files...");
    EXPECT_FALSE(interaction.progressVisible);
}

TEST_F(MovieBundleTest, OpeningABundleFileIntoAnEmptySessionMakesAPlaylist)
{
    const QString bundle = exportTo("clip.trm");
    // With every playlist removed, the import has no selected target, so processFile has to make a
    // playlist of its own.
    controller->session().playlistArrayController().removeObjects(controller->session().playlists());
    EXPECT_TRUE(controller->processFile(bundle));
    ASSERT_EQ(controller->session().playlists().size(), 1);
    ASSERT_EQ(controller->session().playlists().first()->movieList().size(), 1);
    EXPECT_EQ(controller->session().playlists().first()->movieList().first()->notes().text(), "Grade warmer");
}

TEST_F(MovieBundleTest, ExportOverAnExistingBundleReplacesItsFiles)
{
    const QString bundle = exportTo("clip.trm");
    QFile media(path("media/clip.mov"));
    // The new content is 8 bytes, far shorter than the first version, so the comparison would also
    // fail if the tail of the old copy were left in the bundle.
    ASSERT_TRUE(media.open(QIODevice::WriteOnly | QIODevice::Truncate));
    media.write("new take");
    media.close();
    clip->setNotes(RichText("Changed"));

    exportTo("clip.trm");
    EXPECT_EQ(contents(bundle + "/clip.mov"), "new take");
    EXPECT_EQ(SessionFile::readMovieBundleData(bundle + "/data.trs", nullptr)->notes().text(), "Changed");
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

TEST_F(MovieBundleTest, CancelOrNoSelectionWritesNothingAndClosesTheProgressPanel)
{
    // The flag is set by hand so that finding it false afterwards proves the exporter closed the
    // panel. No save answer is queued, and the dialog then counts as cancelled.
    interaction.progressVisible = true;
    controller->movieBundleExporter().exportTMB(Sender::none());
    EXPECT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_FALSE(interaction.progressVisible);

    controller->session().movieArrayController().setSelectionIndexes({});
    interaction.progressVisible = true;
    controller->movieBundleExporter().launchExport(Sender::none());
    // The count is still the 1 from the cancelled export, so the second call returned before
    // asking for a file name.
    EXPECT_EQ(interaction.saveRequests.size(), 1) << "no dialog without a selected item";
    EXPECT_FALSE(interaction.progressVisible);
    EXPECT_EQ(QDir(path(".")).entryList({"*.trm"}), QStringList());
}

TEST_F(MovieBundleTest, FailuresAreReportedNamingTheFileAndTheReason)
{
    // A plain file already has the bundle's name, so the bundle folder cannot be made there.
    makeFile("in_the_way.trm", 1);
    exportTo("in_the_way.trm");
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "\"in_the_way.trm\" could not be written.");
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains("in the way"));

    interaction.alerts.clear();
    // Joined to the bundle folder, this name would lead to the folder next to it, which is why the
    // check below looks for escape.mov beside named.trm.
    clip->setFilenameString("../escape.mov");
    exportTo("named.trm");
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains("cannot name a file in the bundle"));
    EXPECT_FALSE(QFile::exists(path("escape.mov"))) << "the copy never lands outside the bundle";
    // The later steps use the same clip, so its usable name is restored before the next failure is
    // set up.
    clip->setFilenameString("clip.mov");

    interaction.alerts.clear();
    // With the media gone, the export reports the missing file but still leaves data.trs in the
    // bundle. The next step relies on that folder.
    QFile::remove(path("media/clip.mov"));
    const QString bundle = exportTo("gone.trm");
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "The media file of \"clip.mov\" could not be found.");
    EXPECT_TRUE(QFile::exists(bundle + "/data.trs"));

    interaction.alerts.clear();
    QFile damaged(bundle + "/data.trs");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text starts like a binary property list, but no valid content follows, so reading has to
    // fail on the body and not merely on an unknown header.
    damaged.write("bplist00 not really");
    damaged.close();
    // The item count is taken before the import, so the check shows that a bundle that cannot be
    // read adds no item to the list.
    const qsizetype before = controller->session().movieArrayController().arrangedObjects().size();
    controller->movieBundleImporter().addTRMFilesToSelectedPlaylist({bundle});
    EXPECT_EQ(controller->session().movieArrayController().arrangedObjects().size(), before);
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "The movie bundle could not be read.");
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains("data.trs"));
}
