/*
 * Runs searches over a small session and follows the result into the match count, the list of
 * playlists with matches and the selection. A search selects a match at once, and next and
 * previous then walk the matches across playlists in a ring. Those steps depend on the search text
 * being the one last searched for. The fixture's window stands in for the real one and records
 * what the panel asks of it.
 */
#include "library/Finder.h"
#include "platform/settings/Settings.h"
#include "support/SessionFixture.h"

class FinderTest : public SessionFixture {
protected:
    // Playlists 0 "a" (one match, last), 1 divider, 2 "b" (no match), 3 smartlist
    // holding a match that is never searched, 4 "c" (two matches).
    void SetUp() override
    {
        // The base has to be set up before playlists can be added to its session.
        SessionFixture::SetUp();
        addPlaylist("a", QStringList {"x.mov", "y.mov", "shot_1.mov"});
        PlaylistPtr divider = addPlaylist("==================");
        divider->setPlaylistType(Playlist::kindDivider);
        addPlaylist("b", QStringList {"z.mov"});
        PlaylistPtr smart = addPlaylist("s", QStringList {"shot_s.mov"});
        smart->setPlaylistType(Playlist::kindSmartlist);
        addPlaylist("c", QStringList {"SHOT_2.mov", "w.mov", "shot_3.mov"});
        // Adding playlists may move the selection, so each test is started from the first one.
        session.playlistArrayController().setSelectionIndex(0);
    }

    // Setting the text does not search by itself; the second call does, as when the user confirms
    // the field.
    void find(const QString& text)
    {
        finder.setFindString(text);
        finder.addItemsToFoundArray(Sender::none());
    }
    // Gives playlist and file name together, as a step can change both; the name is empty when no
    // item is selected.
    QString selected() const
    {
        const MoviePtr movie = session.movieArrayController().firstSelectedObject();
        return session.selectedPlaylist()->name() + "/" + (movie ? movie->filenameString() : QString());
    }

    Finder finder {session, window};
};

TEST_F(FinderTest, FindCountsMatchesAndListsOrdinaryPlaylistsByShownIndex)
{
    find("shot");
    EXPECT_EQ(finder.foundText(), "3 Matches");
    // The indexes count the divider and the smartlist, so "c" is 4. The match in the smartlist is
    // left out, and SHOT_2.mov shows that case is ignored.
    EXPECT_EQ(finder.foundPlaylists(), QList<int>({0, 4}));
    EXPECT_EQ(finder.foundMovieObjects().size(), 3);
    EXPECT_EQ(finder.foundMovies().first(), path("a/shot_1.mov"));
    EXPECT_EQ(selected(), "a/shot_1.mov");

    find("z.mov");
    EXPECT_EQ(finder.foundText(), "1 Match");
    EXPECT_EQ(selected(), "b/z.mov");

    find("nothing");
    EXPECT_EQ(finder.foundText(), "No Matches Found");
    EXPECT_TRUE(finder.foundMovieObjects().isEmpty());
    // A search without matches leaves the selection where the last one put it.
    EXPECT_EQ(selected(), "b/z.mov");

    find("");
    EXPECT_EQ(finder.foundText(), "");
}

TEST_F(FinderTest, ScopeDecidesWhetherFolderNamesMatch)
{
    const struct {
        const char* scope;
        const char* foundText;
    } cases[] = {
        {"Search Filepaths & Names", "3 Matches"},
        {"Search Filenames", "No Matches Found"},
    };
    for (const auto& c : cases) {
        Settings::findInputScope.set(c.scope);
        // No file name contains "/c/", but the paths of the three files in folder c do, w.mov
        // included.
        find("/c/");
        EXPECT_EQ(finder.foundText(), c.foundText) << c.scope;
    }
}

TEST_F(FinderTest, NextAndPreviousStepAcrossPlaylistsAndWrap)
{
    find("shot");
    // The search already selected a/shot_1.mov, so the first step leads to playlist "c"; the third
    // wraps from the last match to the first.
    const QStringList forward {"c/SHOT_2.mov", "c/shot_3.mov", "a/shot_1.mov", "c/SHOT_2.mov"};
    for (const QString& expected : forward) {
        finder.selectNextFoundMovie(Sender::none());
        EXPECT_EQ(selected(), expected);
    }
    // Starts from c/SHOT_2.mov, where the forward walk ended, and wraps at its second step.
    const QStringList backward {"a/shot_1.mov", "c/shot_3.mov", "c/SHOT_2.mov", "a/shot_1.mov"};
    for (const QString& expected : backward) {
        finder.selectPreviousFoundMovie(Sender::none());
        EXPECT_EQ(selected(), expected);
    }
}

TEST_F(FinderTest, EditedFieldDisablesStepping)
{
    find("shot");
    // The text now differs from what was searched, so the found list no longer belongs to it and
    // both steps do nothing.
    finder.setFindString("shot_3");
    finder.selectNextFoundMovie(Sender::none());
    finder.selectPreviousFoundMovie(Sender::none());
    EXPECT_EQ(selected(), "a/shot_1.mov");
    // A change of scope makes the old results meaningless, so the text and the matches are
    // cleared.
    finder.setFindScope(Sender::none());
    EXPECT_TRUE(finder.findString().isEmpty());
    EXPECT_TRUE(finder.foundMovieObjects().isEmpty());
}

TEST_F(FinderTest, ThePanelOpensOverAVisibleWindowAndShowsEveryChange)
{
    window.visible = false;
    finder.showFindPanel(Sender::none());
    EXPECT_FALSE(window.findPanelVisible);

    window.visible = true;
    finder.setFindString("old");
    finder.showFindPanel(Sender::none());
    EXPECT_TRUE(window.findPanelVisible);
    EXPECT_TRUE(finder.findString().isEmpty()) << "a panel opens empty";

    // Taken after the panel has opened, so that its opening does not count as a refresh caused by
    // the search.
    const int refreshes = window.findPanelRefreshes;
    find("shot");
    EXPECT_GT(window.findPanelRefreshes, refreshes);
    EXPECT_GT(window.scrollRequests, 0) << "the match is scrolled into view";

    finder.showFindPanel(Sender::none());
    EXPECT_FALSE(window.findPanelVisible) << "the command closes an open panel";
}
