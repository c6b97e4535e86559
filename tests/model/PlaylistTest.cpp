/*
 * Checks a playlist's starting values and that updateCount turns the number of movies into display
 * text, which is separate from the numeric count.
 */
#include "model/Playlist.h"

#include <gtest/gtest.h>

TEST(PlaylistTest, NewPlaylistDefaults)
{
    Playlist p;
    EXPECT_EQ(p.name(), "Untitled Playlist");
    EXPECT_EQ(p.playlistType(), "playlist");
    EXPECT_EQ(p.status(), 0);
    EXPECT_EQ(p.isDivider(), false);
    EXPECT_EQ(p.count(), 0u);
    EXPECT_FALSE(p.directoryPath().isValid());
    p.updateCount();
    // An empty playlist shows no number at all rather than "0".
    EXPECT_EQ(p.itemCount(), "");
}

TEST(PlaylistTest, UpdateCountWritesThePlainNumber)
{
    Playlist p;
    for (int i = 0; i < 12; ++i)
        p.mutableMovieList() << std::make_shared<Movie>();
    p.updateCount();
    EXPECT_EQ(p.itemCount(), "12");
    EXPECT_EQ(p.count(), 12u);
}
