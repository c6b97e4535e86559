/*
 * Drives the colour correction through its public actions and checks three results together: the
 * values on the items, the grade last given to the fake surface, and what the fake panel and host
 * were told. Actions are chosen by the sender, by tag for resets and by title for copy and paste.
 * Item 0 is current unless a test shows another one.
 */
#include "support/FakeGradingPanel.h"
#include "support/FakeViewerHost.h"
#include "tools/ColourCorrection.h"
#include "viewer/ViewerFeatureFixture.h"

// The colour correction on the viewer's state (four generated items, the
// first current with its movie open), with a fake picture and panel.
class ColourCorrectionTest : public ViewerFeatureFixture {
protected:
    void SetUp() override
    {
        ViewerFeatureFixture::SetUp();
        // Two more items, added to those of the base fixture, give pasting and applying to all
        // something beyond the current item to act on.
        for (int i = 0; i < 2; ++i)
            state.movieACContent() << Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        state.movieAC().rearrangeObjects();
        show(0);
    }
    const MoviePtr& current() { return state.mCurrentMovie(); }
    MoviePtr item(int index) { return state.movieAC().arrangedObjects().at(index); }
    void setValue(GradeValues::Value value, double v) { grade.setGradeValue(value, v); }

    // The fakes are declared before grade because members are constructed in this order and grade
    // is built from them.
    FakeGradeSurface surface;
    FakeGradingPanel panel;
    FakeViewerHost host;
    ColourCorrection grade {state, session, surface, panel, host};
};

TEST_F(ColourCorrectionTest, EachValueChangesTheChainAndTheResetsRestoreNeutral)
{
    using Value = GradeValues::Value;
    setValue(Value::Exposure, 1.0);
    setValue(Value::Contrast, 1.4);
    setValue(Value::Brightness, 0.2);
    setValue(Value::Gamma, 2.0);
    setValue(Value::Red, 1.1);
    ASSERT_TRUE(surface.shown);
    // The arguments run exposure, contrast, saturation, gamma, brightness, then red, green and
    // blue. Saturation, green and blue were not touched and stay at 1.
    EXPECT_EQ(*surface.shown, PictureGrade::fromValues(1.0, 1.4, 1.0, 2.0, 0.2, 1.1, 1.0, 1.0));
    EXPECT_EQ(current()->pictureGrade(), *surface.shown);
    EXPECT_EQ(current()->gradeIcon(), Movie::gradeIconImage);
    EXPECT_EQ(panel.values.gamma, 2.0);
    // Five values were changed but only one refresh is expected, because the icon appears once,
    // with the first value that is not neutral.
    EXPECT_EQ(host.listRefreshes, 1) << "the lists redraw when the icon appears";

    // Tag 103 resets brightness alone and 102 contrast alone; exposure and gamma must survive
    // both. Tag 100 further down resets everything.
    grade.setGrade(Sender::withTag(103));
    EXPECT_EQ(current()->brightness(), 0.0);
    grade.setGrade(Sender::withTag(102));
    EXPECT_EQ(current()->contrast(), 1.0);
    EXPECT_EQ(current()->exposure(), 1.0);
    for (qint64 outside : {0, 99, 109})
        grade.setGrade(Sender::withTag(outside));
    EXPECT_EQ(current()->gamma(), 2.0) << "tags outside 100 to 108 reset nothing";
    grade.setGrade(Sender::withTag(100));
    EXPECT_TRUE(current()->gradeValues().isNeutral());
    EXPECT_TRUE(surface.shown->isIdentity());
    EXPECT_TRUE(current()->gradeIcon().isEmpty());
    EXPECT_GT(panel.keyReleases, 0) << "the viewer's keys work while the panel is in front";
}

TEST_F(ColourCorrectionTest, NeutralByHandRemovesTheIconAndEndsTheBypass)
{
    setValue(GradeValues::Value::Exposure, 0.5);
    grade.toggleGrade(Sender::none());
    EXPECT_FALSE(current()->applyGrade());
    // The bypass changes what is shown, not what is stored: the surface gets the identity grade
    // while the exposure stays at 0.5.
    EXPECT_TRUE(surface.shown->isIdentity()) << "bypassed: the ungraded picture";
    EXPECT_TRUE(panel.bypassed);
    EXPECT_EQ(current()->exposure(), 0.5) << "a bypassed item keeps its values";

    // Returning the only changed value to neutral while bypassed has to clear both the icon and
    // the bypass, so a later value shows at once.
    setValue(GradeValues::Value::Exposure, 0.0);
    EXPECT_TRUE(current()->gradeIcon().isEmpty());
    EXPECT_TRUE(current()->applyGrade());
}

TEST_F(ColourCorrectionTest, BypassThenApplyToAllKeepsThePictureUngraded)
{
    setValue(GradeValues::Value::Saturation, 0.5);
    grade.copyAndPasteGradeValues(Sender::withTitle("Copy"));
    // Resetting after the copy, then setting another exposure, makes the current item differ from
    // the copied grade. The checks below can then tell copied values from leftovers.
    grade.setGrade(Sender::withTag(100));
    setValue(GradeValues::Value::Exposure, -1.0);
    grade.toggleGrade(Sender::none());

    grade.applyGradeToAllMovies(Sender::none());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(item(i)->saturation(), 0.5) << i;
    // The exposure of -1.0 is replaced although only saturation was changed before copying, so
    // applying to all overwrites whole sets of values.
    EXPECT_EQ(current()->exposure(), 0.0) << "every value is the copied one";
    EXPECT_FALSE(current()->applyGrade());
    EXPECT_TRUE(surface.shown->isIdentity());
    EXPECT_EQ(item(2)->pictureGrade(), PictureGrade::fromValues(0, 1, 0.5, 1, 0, 1, 1, 1));

    // Ending the bypass reveals the grade that was applied while it was on.
    grade.toggleGrade(Sender::none());
    EXPECT_EQ(*surface.shown, PictureGrade::fromValues(0, 1, 0.5, 1, 0, 1, 1, 1));
}

TEST_F(ColourCorrectionTest, PasteGradesTheSelectedItemsAndTheCurrentOnlyWhenAmongThem)
{
    // The grade of item 1, copied in single precision.
    item(1)->setExposure(0.1);
    item(1)->setContrast(1.3);
    state.movieAC().setSelectionIndex(1);
    grade.copyAndPasteGradeValues(Sender::withTitle("Copy"));
    // 0.1 has no exact binary form; rounded to single precision and widened again it becomes
    // 0.10000000149011612. Comparing with the double 0.1 would fail.
    EXPECT_EQ(session.copiedGrade().exposure, 0.10000000149011612);

    item(3)->setExposure(0.7);
    item(3)->setApplyGrade(false);
    // Item 1 is the source and is selected too, so its own values are rounded by the paste. Item 3
    // starts with a different exposure and a bypass, both of which the paste must replace.
    state.movieAC().setSelectionIndexes({1, 2, 3});
    // Kept to show that the paste refreshes the surface even though the current item is not
    // selected and its picture stays neutral.
    const int showings = surface.showings;
    grade.copyAndPasteGradeValues(Sender::withTitle("Paste"));
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(item(i)->exposure(), 0.10000000149011612) << i;
        EXPECT_EQ(item(i)->contrast(), double(1.3f)) << i;
        EXPECT_TRUE(item(i)->applyGrade()) << i;
        EXPECT_EQ(item(i)->gradeIcon(), Movie::gradeIconImage) << i;
        EXPECT_EQ(item(i)->pictureGrade(), PictureGrade::fromValues(double(0.1f), double(1.3f), 1, 1, 0, 1, 1, 1));
    }
    EXPECT_TRUE(current()->gradeValues().isNeutral());
    EXPECT_TRUE(surface.shown->isIdentity()) << "the current item was not among them";
    EXPECT_GT(surface.showings, showings);

    // Item 0 is current and now selected, so this paste has to reach the surface.
    state.movieAC().setSelectionIndexes({0, 2});
    grade.copyAndPasteGradeValues(Sender::withTitle("Paste"));
    EXPECT_EQ(*surface.shown, item(1)->pictureGrade());

    // With an empty selection the paste must not fall back to an earlier one; item 2 was among the
    // last targets. The title Cut matches neither action and changes nothing here.
    state.movieAC().setSelectionIndexes({});
    item(2)->setExposure(3.0);
    grade.copyAndPasteGradeValues(Sender::withTitle("Paste"));
    grade.copyAndPasteGradeValues(Sender::withTitle("Cut"));
    EXPECT_EQ(item(2)->exposure(), 3.0) << "nothing selected, nothing pasted";
}

TEST_F(ColourCorrectionTest, ShowingAnItemUsesItsChainAndWithoutAMovieNothingShows)
{
    item(1)->setGamma(2.0);
    item(1)->setCIFilters();
    item(1)->setApplyGrade(true);
    show(1);
    grade.loadGrade(Sender::none());
    EXPECT_EQ(*surface.shown, PictureGrade::fromValues(0, 1, 1, 2.0, 0, 1, 1, 1));
    EXPECT_EQ(current()->gradeIcon(), Movie::gradeIconImage);
    EXPECT_EQ(panel.values.gamma, 2.0);

    current()->setApplyGrade(false);
    grade.loadGrade(Sender::none());
    EXPECT_TRUE(surface.shown->isIdentity());

    // Without an open movie the toggle leaves applyGrade false, while the reset by tag 104 still
    // returns gamma from 2.0 to 1.0. The surface is not called for either.
    current()->setMQTMovie(nullptr);
    const int showings = surface.showings;
    grade.toggleGrade(Sender::none());
    EXPECT_FALSE(current()->applyGrade()) << "no open movie: the bypass stays";
    grade.setGrade(Sender::withTag(104));
    EXPECT_EQ(surface.showings, showings) << "no display state changes";
    EXPECT_EQ(current()->gamma(), 1.0);
}

TEST_F(ColourCorrectionTest, ThePanelOpensAndClosesWithItsButtonAndRestoreSetting)
{
    // The same action opens and closes the panel, and the restore setting follows it as 1 and then
    // 0.
    grade.showGradeTools(Sender::none());
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(panel.buttonOn);
    EXPECT_EQ(Settings::restoreGradingWindow.value(), 1);
    grade.showGradeTools(Sender::none());
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(panel.buttonOn);
    EXPECT_EQ(Settings::restoreGradingWindow.value(), 0);
}
