/*
 * Checks what a Movie learns about its media file, using small generated clips with known
 * contents. Creating a movie starts asynchronous requests for properties and a thumbnail, so the
 * tests wait on AssetRequests before they read results. A second route, loadQTMovie, computes
 * properties directly and marks the item visited, after which they are left alone. The text
 * helpers that format rates, durations and sizes are tested first, without any media.
 */
#include "model/AssetRequests.h"
#include "model/MediaPropertyTexts.h"
#include "model/Movie.h"
#include "platform/settings/Settings.h"
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"

#include <QFile>

using Kind = GeneratedMedia::Kind;

TEST(MediaPropertyTextsTest, FrameRatesNormalise)
{
    // Rates close to a usual one snap to it, such as 24.2 to 24 and 25.3 to 25, whereas 24.5 and
    // 25.5 are far enough away to stay. 23.976 becomes 23.98, but 23.989 and 23.99 pass through
    // unchanged.
    const struct {
        float in;
        float out;
    } cases[] = {
        {23.976f, 23.98f}, {29.97002997f, 29.97f}, {24.2f, 24.0f}, {25.3f, 25.0f}, {59.94f, 59.94f},
        {23.989f, 23.989f}, {23.99f, 23.99f}, {24.5f, 24.5f}, {25.5f, 25.5f}, {30.0f, 30.0f}, {50.0f, 50.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MediaPropertyTexts::normaliseFrameRate(c.in), c.out) << c.in;
    EXPECT_EQ(QString::asprintf("%.2f", MediaPropertyTexts::normaliseFrameRate(23.976f)), "23.98");
}

TEST(MediaPropertyTextsTest, DurationAndSizeTexts)
{
    // Fractions of a second are cut off, not rounded, so 65.9 shows as 01:05. Hours appear only
    // when needed, and without a leading zero: 3723 is 3600 + 2 x 60 + 3.
    EXPECT_EQ(MediaPropertyTexts::durationText(65.9f), "01:05");
    EXPECT_EQ(MediaPropertyTexts::durationText(3723.0f), "1:02:03");
    EXPECT_EQ(MediaPropertyTexts::durationText(0.0f), "00:00");
    // The size is in megabytes with one decimal and carries no unit.
    EXPECT_EQ(MediaPropertyTexts::fileSizeText(1234567), "1.2");
    EXPECT_EQ(MediaPropertyTexts::fileSizeText(0), "0.0");
}

// Registers the default settings for each test after the base class has set up its environment, so
// that movies are created with those defaults in place.
class MediaPropertiesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    }
    // Returns null when no file of this kind is available, so callers check the pointer before
    // using it. Waiting here means the returned movie already has its properties and thumbnail.
    MoviePtr created(Kind kind)
    {
        const QString file = GeneratedMedia::path(kind);
        if (file.isEmpty())
            return nullptr;
        MoviePtr movie = Movie::initWithString(file);
        AssetRequests::shared().waitForAll();
        return movie;
    }
};

TEST_F(MediaPropertiesTest, NewItemsLearnPropertiesAndAThumbnailAsynchronously)
{
    const MoviePtr movie = created(Kind::H264BFrames);
    ASSERT_TRUE(movie);
    EXPECT_FLOAT_EQ(movie->mMovieFPS(), 24.0f);
    EXPECT_EQ(movie->frameRateText(), "24.00");
    // 48 frames at 24 fps last two seconds, which is the 00:02 expected below.
    EXPECT_EQ(movie->mMovieDurationFrames(), 48);
    EXPECT_EQ(movie->durationText(), "00:02");
    EXPECT_FALSE(movie->mMovieResolutionString().isEmpty());
    EXPECT_GT(movie->mMovieAspectRatio(), 0.0f);
    EXPECT_FALSE(movie->thumbnail().isNull());
    // The thumbnail has to fit a box of 100 by 56; the exact size depends on the shape of the
    // picture.
    EXPECT_LE(movie->thumbnail().width(), 100);
    EXPECT_LE(movie->thumbnail().height(), 56);
    EXPECT_EQ(movie->creatingThumbnailText(), "");
    EXPECT_EQ(movie->mAVAsset(), nullptr) << "the asset is released after the thumbnail";
    EXPECT_FALSE(movie->mMovieHasBeenVisited()) << "only the movie side marks an item visited";
    EXPECT_EQ(movie->audioCodec(), "none") << "it has no sound";
}

// What the item information shows of each kind of file, from the engine.
TEST_F(MediaPropertiesTest, CodecFieldsComeFromTheEngine)
{
    // Both rows are needed because a file without sound must give "none" in all three audio
    // fields, not empty text or the "unknown" a movie has before it is examined.
    const struct {
        Kind kind;
        const char* video;
        const char* audio;
        const char* channels;
        const char* rate;
    } cases[] = {
        {Kind::WithAudio, "H.264 (High), yuv420p, 8-bit", "AAC (LC)", "1 (mono)", "44100 Hz"},
        {Kind::ProRes, "Apple ProRes (Proxy), yuv422p10le, 10-bit", "none", "none", "none"},
    };
    for (const auto& c : cases) {
        const MoviePtr movie = created(c.kind);
        ASSERT_TRUE(movie);
        EXPECT_EQ(movie->videoCodec(), c.video);
        EXPECT_EQ(movie->audioCodec(), c.audio);
        EXPECT_EQ(movie->audioChannelCount(), c.channels);
        EXPECT_EQ(movie->audioSampleRate(), c.rate);
    }
}

TEST_F(MediaPropertiesTest, ThumbnailChoicesSetTheThumbnailFrame)
{
    const MoviePtr movie = created(Kind::ProRes);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->mThumbnailFrame(), -1) << "the middle frame leaves it unset";
    const QImage middle = movie->thumbnail();

    // An image already exists from creation, so this request has no effect unless forced. The
    // unchanged -1 shows that it was not carried out.
    movie->createThumbnailWithAVAssetForFrame("Second Frame", false);
    AssetRequests::shared().waitForAll();
    EXPECT_EQ(movie->mThumbnailFrame(), -1) << "without force an existing thumbnail stays";

    movie->createThumbnailWithAVAssetForFrame("First Frame", true);
    AssetRequests::shared().waitForAll();
    // The thumbnail frame is counted from 1, which leaves -1 free to mean that none was chosen.
    EXPECT_EQ(movie->mThumbnailFrame(), 1);
    EXPECT_NE(movie->thumbnail(), middle);
}

TEST_F(MediaPropertiesTest, TheMovieSideComputesPropertiesOnce)
{
    const MoviePtr movie = created(Kind::H264BFrames);
    ASSERT_TRUE(movie);
    ASSERT_TRUE(movie->loadQTMovie());
    EXPECT_TRUE(movie->mMovieHasBeenVisited());
    EXPECT_EQ(movie->mMovieDurationFrames(), 48);
    EXPECT_GT(movie->mMovieWidth(), 0);
    EXPECT_GT(movie->mMovieTimeValuePerStep(), 0);
    // The adjusted duration must be a whole number of steps, here exactly 48, so that stepping
    // frame by frame ends on the end of the movie. The product is widened to 64 bits to keep it
    // from overflowing.
    EXPECT_EQ(int64_t(movie->mMovieTimeValuePerStep()) * 48, movie->mMovieAdjustedDurationTimeValue());
    EXPECT_FLOAT_EQ(movie->mMovieFPS(), 24.0f);
    EXPECT_FALSE(movie->isOneFrame());

    // 7 is a value the clip could not produce; if the properties were computed again it would turn
    // back into 48.
    movie->setMMovieDurationFrames(7);
    movie->loadQTMovieProperties();
    EXPECT_EQ(movie->mMovieDurationFrames(), 7) << "visited items keep their properties";
}

TEST_F(MediaPropertiesTest, StillsAndPdfPagesAreOneFrameItems)
{
    for (Kind kind : {Kind::Png, Kind::Pdf}) {
        const MoviePtr movie = created(kind);
        ASSERT_TRUE(movie);
        ASSERT_TRUE(movie->loadQTMovie());
        // Neither kind has a running time, yet the duration must be 1 and not 0, as 0 is what an
        // unreadable file has.
        EXPECT_EQ(movie->mMovieDurationFrames(), 1);
        EXPECT_TRUE(movie->isOneFrame());
    }
}

TEST_F(MediaPropertiesTest, UnreadableFilesKeepEmptyProperties)
{
    // This file exists but holds no media, so the requests finish with a failure. The movie object
    // itself is still created, with zero duration and a text in place of the picture.
    const QString junk = makeFile("junk.mov", 4096);
    const MoviePtr movie = Movie::initWithString(junk);
    AssetRequests::shared().waitForAll();
    EXPECT_EQ(movie->mMovieDurationFrames(), 0);
    EXPECT_TRUE(movie->thumbnail().isNull());
    EXPECT_EQ(movie->creatingThumbnailText(), "No QT Thumbnail");

    // A path with no file behind it also yields a movie, and no asset may be left on it once the
    // requests are done.
    const MoviePtr missing = Movie::initWithString(path("nowhere.mov"));
    AssetRequests::shared().waitForAll();
    EXPECT_TRUE(missing->thumbnail().isNull());
    EXPECT_EQ(missing->mAVAsset(), nullptr);
}

TEST_F(MediaPropertiesTest, SourceTimecodeComesFromTheTimecodeTrack)
{
    const MoviePtr withTimecode = created(Kind::Timecode25);
    ASSERT_TRUE(withTimecode);
    // The result is optional because a clip need not have a timecode track, as the last case of
    // this test shows.
    const auto first = withTimecode->readFirstSourceTimecode();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->hours, 10);
    EXPECT_EQ(first->minutes, 0);
    EXPECT_EQ(first->frames, 0);

    const MoviePtr dropFrame = created(Kind::TimecodeDropFrame);
    ASSERT_TRUE(dropFrame);
    const auto df = dropFrame->readFirstSourceTimecode();
    ASSERT_TRUE(df.has_value());
    EXPECT_EQ(df->hours, 1);

    const MoviePtr without = created(Kind::H264BFrames);
    EXPECT_FALSE(without->readSourceTimecodes().has_value());
}
