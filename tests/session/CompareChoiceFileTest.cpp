#include "session/SessionFile.h"
#include "support/TestEnvironment.h"

// The compare of two items rides along in the session as one extra root key:
// its items are the playlists' own records, and a session without the key,
// or with one that names items it does not hold, reads as before.
class CompareChoiceFileTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        playlist = Playlist::create();
        playlist->setName("Versions");
        for (const char* name : {"/shots/v002.mov", "/shots/v003.mov"})
            playlist->mutableMovieList() << Movie::initWithString(name);
    }
    PlaylistPtr playlist;
};

TEST_F(CompareChoiceFileTest, TheChoiceIsReadBackOnTheSameRecords)
{
    CompareChoice choice;
    choice.item = playlist->movieList().at(1);
    choice.other = playlist->movieList().at(0);
    choice.layout = "side-by-side";
    choice.divider = 0.3;
    choice.gain = 8;
    choice.alignByTimecode = true;
    QString error;
    ASSERT_TRUE(SessionFile::writeSession(path("compare.trs"), {playlist}, &error, choice)) << error.toStdString();
    const auto contents = SessionFile::read(path("compare.trs"), &error);
    ASSERT_TRUE(contents) << error.toStdString();
    ASSERT_TRUE(contents->compare);
    ASSERT_EQ(contents->playlists.size(), 1);
    EXPECT_EQ(contents->compare->item, contents->playlists.first()->movieList().at(1)) << "one record, not a copy";
    EXPECT_EQ(contents->compare->other, contents->playlists.first()->movieList().at(0));
    EXPECT_EQ(contents->compare->layout, "side-by-side");
    EXPECT_DOUBLE_EQ(contents->compare->divider, 0.3);
    EXPECT_DOUBLE_EQ(contents->compare->gain, 8);
    EXPECT_TRUE(contents->compare->alignByTimecode);
    EXPECT_EQ(contents->playlists.first()->movieList().at(1)->bookmarkStore().size(), 0) << "the items are unchanged";
}

TEST_F(CompareChoiceFileTest, WithoutTheKeyOrWithItemsItDoesNotHoldTheSessionReadsAsBefore)
{
    QString error;
    ASSERT_TRUE(SessionFile::writeSession(path("plain.trs"), {playlist}, &error)) << error.toStdString();
    const auto plain = SessionFile::read(path("plain.trs"), &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->compare);
    EXPECT_EQ(plain->playlists.first()->movieList().size(), 2);

    // B is in no playlist of the file: the choice is dropped, the playlists stay.
    CompareChoice stray;
    stray.item = playlist->movieList().at(0);
    stray.other = Movie::initWithString("/elsewhere/v004.mov");
    ASSERT_TRUE(SessionFile::writeSession(path("stray.trs"), {playlist}, &error, stray)) << error.toStdString();
    const auto strayRead = SessionFile::read(path("stray.trs"), &error);
    ASSERT_TRUE(strayRead);
    EXPECT_FALSE(strayRead->compare);
    EXPECT_EQ(strayRead->playlists.first()->movieList().size(), 2);
}
