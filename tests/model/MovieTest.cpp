/*
 * Checks the state a Movie holds apart from its media: starting values, instance count, list icons
 * and how it finds its file again. Icons are stored names, brought up to date by the matching
 * display method, so the tests change the state, call that method and then read the name. Finding
 * the file depends on a setting: normally a stored reference follows the file when it is renamed,
 * while network mode relies on the path alone. A failed search also changes the item's text and
 * colour.
 */
#include "model/Movie.h"
#include "platform/settings/Settings.h"
#include "support/TestEnvironment.h"

#include <QFile>

// Default settings are registered before each test, because creating a movie and looking for its
// file can depend on them.
class MovieTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    }
};

TEST_F(MovieTest, CreationFromAPathStartsWithTheDocumentedValues)
{
    const QString file = makeFile("shots/clip.mov", 10);
    const MoviePtr movie = Movie::initWithString(file);
    // The name is only the last part of the path, while the path and the URL both keep the folder.
    EXPECT_EQ(movie->filenameString(), "clip.mov");
    EXPECT_EQ(movie->filepathString(), file);
    EXPECT_EQ(movie->filepathURL(), QUrl::fromLocalFile(file));
    // The reference is taken at creation, while the file exists; the rename test further down
    // depends on it.
    EXPECT_FALSE(movie->filepathBookmarkData().isEmpty());
    EXPECT_EQ(movie->flagString(), "900");
    EXPECT_TRUE(movie->flag().isEmpty());
    EXPECT_EQ(movie->sortOrder(), 99999);
    EXPECT_EQ(movie->mThumbnailFrame(), -1);
    EXPECT_EQ(movie->iCount(), 0);
    EXPECT_EQ(movie->mLastFrameVisited(), (Movie::TimeValue {0, 600, 0}));
    EXPECT_EQ(movie->grabIcon(), "tr-grabIcon-01.png");
    EXPECT_EQ(movie->statusColour(), QColor(Qt::white));
    // Before the file has been examined the audio fields say "unknown", which is distinct from
    // "none" for a file without sound.
    EXPECT_EQ(movie->audioCodec(), "unknown");
    EXPECT_EQ(movie->audioSampleRate(), "unknown");
    // The store exists from the start, though empty, so bookmarks can be added without creating it
    // first.
    EXPECT_TRUE(movie->hasBookmarkStore());
    EXPECT_TRUE(movie->bookmarkStore().isEmpty());
    EXPECT_TRUE(movie->hasMovieBookmarkArray());
    EXPECT_TRUE(movie->applyGrade());
    EXPECT_DOUBLE_EQ(movie->contrast(), 1.0);
    EXPECT_DOUBLE_EQ(movie->brightness(), 0.0);
    EXPECT_TRUE(movie->gradeIcon().isEmpty());
    EXPECT_EQ(movie->mMovieDurationFrames(), 0);
    EXPECT_FALSE(movie->movieAspectRatio().isValid());
}

TEST_F(MovieTest, InstanceCountDrivesTheInstanceIcon)
{
    const MoviePtr movie = Movie::initWithString(makeFile("a.mov"));
    movie->addICount();
    movie->addICount();
    movie->removeICount();
    // Two added and one removed leaves 1, and one instance is enough to show the icon.
    EXPECT_EQ(movie->iCount(), 1);
    EXPECT_EQ(movie->instanceIcon(), "copy 03 white.png");
    movie->removeICount();
    EXPECT_EQ(movie->iCount(), 0);
    EXPECT_TRUE(movie->instanceIcon().isEmpty());
    // The count stops at 0. If it went to -1, the next added instance would only bring it back to
    // 0 and show no icon.
    movie->removeICount();
    EXPECT_EQ(movie->iCount(), 0);
}

TEST_F(MovieTest, StateIconsFollowTheirRules)
{
    const MoviePtr movie = Movie::initWithString(makeFile("a.mov"));
    movie->displayNotesIcon();
    EXPECT_TRUE(movie->notesIcon().isEmpty());
    // A note in the second field alone is enough to bring up the icon.
    movie->setNotes2(RichText("check the sky"));
    movie->displayNotesIcon();
    EXPECT_EQ(movie->notesIcon(), "tr-notesActive-03.png");

    movie->displayBookmarkIcon();
    EXPECT_TRUE(movie->bookmarkIcon().isEmpty());
    movie->mutableBookmarkStore() << Bookmark::initWithFirstFrame(1, 1, 24) << Bookmark::initWithFirstFrame(5, 1, 24);
    movie->displayBookmarkIcon();
    EXPECT_EQ(movie->bookmarkIcon(), "bookmark_on.png");

    // Item-level strokes do not count; only a bookmark's strokes do.
    movie->mutableMovieDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1, 2)}};
    movie->displayDrawingIcon();
    EXPECT_TRUE(movie->drawingIcon().isEmpty());
    // The stroke goes into the second of two bookmarks, so looking at the first one only would
    // miss it.
    movie->bookmarkStore().at(1)->mutableDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1, 2)}};
    movie->displayDrawingIcon();
    EXPECT_EQ(movie->drawingIcon(), "tr-brushActive-01.png");

    // With the bookmarks their strokes go too. The movie's own stroke is still there, and the icon
    // must stay off regardless.
    movie->removeAllBookmarks();
    movie->displayDrawingIcon();
    EXPECT_TRUE(movie->drawingIcon().isEmpty());
}

TEST_F(MovieTest, GradeIconShowsForAnyValueOffNeutral)
{
    const MoviePtr movie = Movie::initWithString(makeFile("a.mov"));
    // Bypass is switched on while all values are neutral. There is nothing to bypass, so
    // refreshing the icon sets applyGrade back to true.
    movie->setApplyGrade(false);
    movie->displayGradeIcon();
    EXPECT_TRUE(movie->applyGrade()) << "neutral values turn the bypass off";
    movie->setGamma(1.2);
    // Now that gamma is 1.2 the bypass has something to act on and must be kept. The icon reports
    // that a grade exists, not that it is being applied.
    movie->setApplyGrade(false);
    movie->displayGradeIcon();
    EXPECT_EQ(movie->gradeIcon(), "tr-levelsActive-01.png");
    EXPECT_FALSE(movie->applyGrade());
}

TEST_F(MovieTest, FileIsFoundFollowsARenameThroughItsReference)
{
    // Set explicitly, since the reference is consulted only with network mode off.
    Settings::networkMode.set(false);
    const QString original = makeFile("shots/take1.mov", 5);
    const MoviePtr movie = Movie::initWithString(original);
    // The rename comes after the movie was created, so the stored path is out of date and only the
    // reference still leads to the file.
    ASSERT_TRUE(QFile::rename(original, path("shots/take1_v2.mov")));

    // This call does more than answer: on success it also writes the new name and path into the
    // movie, as the next lines check.
    EXPECT_TRUE(movie->fileIsFound());
    EXPECT_EQ(movie->filenameString(), "take1_v2.mov");
    EXPECT_EQ(movie->filepathString(), path("shots/take1_v2.mov"));
    EXPECT_EQ(movie->creatingThumbnailText(), "");

    ASSERT_TRUE(QFile::remove(path("shots/take1_v2.mov")));
    // With the file deleted the reference leads nowhere, so the item is marked through its text
    // and colour.
    EXPECT_FALSE(movie->fileIsFound());
    EXPECT_EQ(movie->creatingThumbnailText(), "File Not    Found");
    EXPECT_EQ(movie->statusColour(), Movie::missingColour);
    EXPECT_EQ(movie->filenameString(), "take1_v2.mov") << "a missing item keeps its last known name";
}

TEST_F(MovieTest, NetworkModeIgnoresTheReferenceAndAsksThePath)
{
    Settings::networkMode.set(true);
    const QString original = makeFile("b.mov", 5);
    const MoviePtr movie = Movie::initWithString(original);
    // A reference that cannot be resolved would fail the search if it were used. Success here
    // shows that only the path was asked.
    movie->setFilepathBookmarkData(QByteArray("not a reference"));
    EXPECT_TRUE(movie->fileIsFound());

    ASSERT_TRUE(QFile::rename(original, path("b_moved.mov")));
    EXPECT_FALSE(movie->fileIsFound()) << "a renamed file is not followed by path";
    EXPECT_EQ(movie->creatingThumbnailText(), "File Not    Found");
}
