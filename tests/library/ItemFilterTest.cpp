/*
 * Checks which items each filter menu choice and the search field leave shown, and what title the
 * filter button takes. SetUp fills one playlist with eight items, six of which carry one
 * distinguishing mark each, so a filter result can be predicted by file name. The tests then drive
 * the item filter, the search field or the playlist selection through the controller and read back
 * the shown names and the button text. Filter, search field and button are treated as one state:
 * changing the filter through one of them has to update the others.
 */
#include "support/MainWindowFixture.h"

#include "app/MainWindow.h"
#include "library/ItemFilter.h"

#include <QLineEdit>
#include <QPushButton>

class ItemFilterTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The order matters, because the marks below are set by index. Items 1 to 6 get one mark
        // each, while plain.mov and Café.mov stay unmarked and so turn up only in the "without"
        // results.
        PlaylistPtr reel = addPlaylist("reel", {"plain.mov", "flagged.mov", "noted.mov", "drawn.mov", "marked.mov",
                                                "graded.mov", "gone.mov", "Café.mov"});
        const auto& items = reel->movieList();
        items.at(1)->setFlagString("905");
        items.at(1)->setFlag(Movie::flagImageName(905));
        items.at(2)->setNotesIcon(Movie::notesIconImage);
        items.at(3)->setDrawingIcon(Movie::drawingIconImage);
        items.at(4)->setBookmarkIcon(Movie::bookmarkIconImage);
        items.at(5)->setGradeIcon(Movie::gradeIconImage);
        items.at(6)->setCreatingThumbnailText(Movie::fileNotFoundText);
    }
    QString buttonTitle() const { return controller->window()->moreFiltersButton()->text(); }
};

TEST_F(ItemFilterTest, MenuChoicesKeepTheirItemsAndNameTheButton)
{
    const QStringList everything {"plain.mov", "flagged.mov", "noted.mov", "drawn.mov",
                                  "marked.mov", "graded.mov", "gone.mov", "Café.mov"};
    // Copies the full list before removing the name, so the order stays as in the playlist and
    // `everything` is unchanged for the next case.
    auto allBut = [&everything](const QString& name) {
        QStringList rest = everything;
        rest.removeOne(name);
        return rest;
    };
    // Tag 901 is a flag no item carries, so its kept list is empty although the button still reads
    // "Flagged", just as for 905.
    const struct {
        Sender item;
        QStringList kept;
        const char* button;
    } cases[] = {
        {Sender::withTag(905), {"flagged.mov"}, "Flagged"},
        {Sender::withTag(901), {}, "Flagged"},
        {Sender::withTitle("Unflagged"), allBut("flagged.mov"), "Unflagged"},
        {Sender::withTitle("Any Flag"), {"flagged.mov"}, "Any Flag"},
        {Sender::withTitle("With Notes"), {"noted.mov"}, "Notes"},
        {Sender::withTitle("Without Notes"), allBut("noted.mov"), "No Notes"},
        {Sender::withTitle("With Drawings"), {"drawn.mov"}, "Drawings"},
        {Sender::withTitle("Without Drawings"), allBut("drawn.mov"), "No Drawings"},
        {Sender::withTitle("With Bookmarks"), {"marked.mov"}, "BMs"},
        {Sender::withTitle("Without Bookmarks"), allBut("marked.mov"), "No BMs"},
        {Sender::withTitle("With Colour Correction"), {"graded.mov"}, "CCs"},
        {Sender::withTitle("Without Colour Correction"), allBut("graded.mov"), "No CCs"},
        {Sender::withTitle("Missing"), {"gone.mov"}, "Missing"},
        {Sender::withTitle("Not Missing"), allBut("gone.mov"), "Not Missing"},
        {Sender::withTitle("Show All"), everything, "More Filters"},
    };
    for (const auto& c : cases) {
        // Text is put in the field before each choice so that the last check of the loop proves
        // the menu choice cleared it. An untouched field would pass without showing anything.
        controller->window()->movielistSearchField()->setText("mov");
        controller->itemFilter().setMovieFilter(c.item);
        EXPECT_EQ(shownNames(), c.kept) << c.item.title.toStdString() << c.item.tag;
        EXPECT_EQ(buttonTitle(), c.button) << c.item.title.toStdString();
        EXPECT_TRUE(controller->window()->movielistSearchField()->text().isEmpty());
    }
}

TEST_F(ItemFilterTest, SearchFieldIgnoresCaseAndDiacriticsAndResetsTheButton)
{
    controller->itemFilter().setMovieFilter(Sender::withTitle("With Notes"));
    // Café.mov has no notes, so it can only appear if typing replaces the notes filter instead of
    // narrowing it further.
    controller->window()->movielistSearchField()->setText("CAFE");
    EXPECT_EQ(shownNames(), QStringList {"Café.mov"});
    EXPECT_EQ(buttonTitle(), "More Filters");
    controller->window()->movielistSearchField()->clear();
    EXPECT_EQ(shownNames().size(), 8);
}

TEST_F(ItemFilterTest, SelectingAnotherPlaylistRemovesTheFilter)
{
    controller->itemFilter().setMovieFilter(Sender::withTitle("With Notes"));
    addPlaylist("other", {"one.mov"});
    // Index 0 is the playlist from SetUp. Its full count of 8 shows that the notes filter did not
    // survive the change of selection; with the filter kept, one item would be shown.
    controller->session().playlistArrayController().setSelectionIndex(0);
    EXPECT_EQ(shownNames().size(), 8);
    EXPECT_EQ(buttonTitle(), "More Filters");
}
