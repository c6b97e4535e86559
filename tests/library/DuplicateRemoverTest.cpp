/*
 * Checks which items count as duplicates, which of a group survives, and what the user is asked
 * first. A helper fills a playlist with files whose names may repeat, another queues the answer
 * and runs the removal, and the tests compare the list that remains. Matching goes by file name,
 * over the items currently shown.
 */
#include "support/MainWindowFixture.h"

#include "library/DuplicateRemover.h"
#include "library/ItemFilter.h"

class DuplicateRemoverTest : public MainWindowFixture {
protected:
    // One playlist of items from different folders; names may repeat.
    PlaylistPtr reelOf(const QStringList& names)
    {
        PlaylistPtr reel = addPlaylist("reel");
        int folder = 0;
        // Each file gets its own folder, f0, f1 and so on, so equal names do not collide on disk.
        for (const QString& name : names)
            reel->mutableMovieList() << Movie::initWithString(makeFile(QString("f%1/%2").arg(folder++).arg(name), 1));
        // The items went straight into the playlist, so the shown list has to be rebuilt before
        // the removal can see them.
        controller->session().movieArrayController().rearrangeObjects();
        return reel;
    }
    // The answer is a button index, and the place of Cancel varies: 1 when no duplicate is
    // modified, 2 when the keep button is offered as well.
    void remove(int answer)
    {
        interaction.alertAnswers.enqueue(answer);
        controller->duplicateRemover().removeDuplicateItems(Sender::none());
    }
};

TEST(DuplicateMessages, CountsOfDuplicatesAndModifiedOnes)
{
    const struct {
        qsizetype d, m;
        const char* text;
    } cases[] = {
        {1, 0, "1 duplicate found."},
        {3, 0, "3 duplicates found."},
        {1, 1, "1 duplicate found. 1 is modified."},
        {4, 1, "4 duplicates found. 1 is modified."},
        {5, 2, "5 duplicates found. 2 are modified."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateRemover::message(c.d, c.m), c.text);
}

TEST_F(DuplicateRemoverTest, TheWorkedOnItemStays)
{
    // Names compare with case, so A.mov stands alone. The other three form one group, which makes
    // two duplicates; the item with notes survives although it is second.
    PlaylistPtr reel = reelOf({"a.mov", "a.mov", "a.mov", "A.mov"});
    MoviePtr noted = reel->movieList().at(1);
    noted->setNotesIcon(Movie::notesIconImage);
    remove(1);
    EXPECT_EQ(interaction.alerts.first().message, "2 duplicates found.");
    EXPECT_EQ(interaction.alerts.first().buttons, QStringList({"Remove All Duplicates", "Cancel"}));
    EXPECT_EQ(reel->movieList().size(), 4) << "Cancel";
    remove(0);
    EXPECT_EQ(reel->movieList(), QList<MoviePtr>({noted, reel->movieList().last()}));
}

TEST_F(DuplicateRemoverTest, ModifiedDuplicatesAreKeptOnRequest)
{
    // Both a.mov items are modified, so one of them is a modified duplicate. Of the b.mov pair the
    // flagged one is kept and the plain one is the duplicate: two in all, one modified.
    PlaylistPtr reel = reelOf({"a.mov", "a.mov", "b.mov", "b.mov"});
    for (int i : {0, 1})
        reel->movieList().at(i)->setBookmarkIcon(Movie::bookmarkIconImage);
    reel->movieList().at(3)->setFlag(Movie::flagImageName(901));

    remove(2);
    EXPECT_EQ(interaction.alerts.last().message, "2 duplicates found. 1 is modified.");
    EXPECT_EQ(interaction.alerts.last().buttons,
              QStringList({"Remove All Duplicates", "Keep Modified Duplicates", "Cancel"}));
    EXPECT_EQ(reel->movieList().size(), 4);

    // Keeping modified duplicates removes just the plain b.mov.
    remove(1);
    EXPECT_EQ(names(reel->movieList()), QStringList({"a.mov", "a.mov", "b.mov"}));
    EXPECT_FALSE(reel->movieList().last()->flag().isEmpty()) << "a flag alone makes an item modified";
}

TEST_F(DuplicateRemoverTest, NoDuplicatesAndHiddenItems)
{
    PlaylistPtr reel = reelOf({"a.mov", "b.mov"});
    remove(0);
    EXPECT_EQ(interaction.alerts.last().message, "No duplicates found");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList {"Okay"});

    reel->mutableMovieList() << Movie::initWithString(makeFile("g/a.mov", 1));
    reel->mutableMovieList().last()->setFilenameString("a.mov");
    // The path lacks "/f", so the filter hides this item although its name equals that of the
    // first.
    reel->mutableMovieList().last()->setFilepathString("/elsewhere/a.mov");
    controller->itemFilter().searchFieldDidChange("/f");
    remove(0);
    EXPECT_EQ(reel->movieList().size(), 3) << "the hidden item is neither compared nor removed";
}

TEST_F(DuplicateRemoverTest, ARecordStandingTwiceKeepsOneOccurrence)
{
    PlaylistPtr reel = reelOf({"a.mov", "b.mov"});
    MoviePtr a = reel->movieList().first();
    a->addICount();
    // The list is now a, b, a with one record at both ends. Removal has to drop one position, not
    // the record itself, and lower the instance count to match.
    reel->mutableMovieList() << a;
    controller->session().movieArrayController().rearrangeObjects();
    remove(0);
    EXPECT_EQ(reel->movieList(), QList<MoviePtr>({a, reel->movieList().at(1)}));
    EXPECT_EQ(a->iCount(), 0);
}
