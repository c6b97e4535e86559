/*
 * Checks how the picture is framed in the viewer: mask bars, zoom, mirrors and pixel aspect.
 * Actions choose what to do from the title or tag of their sender, so the tests send titles and
 * read the outcome from Settings, the fake surface and the fake options panel. The mask depends on
 * the picture area, the item's size, the pixel aspect and the mask ratio together. Changing the
 * item's size through picture() does not itself go through the framing, so a test follows it with
 * an action.
 */
#include "support/FakeDrawingSurface.h"
#include "support/FakeDrawingToolsPanel.h"
#include "support/FakeFramingSurface.h"
#include "tools/DrawingTools.h"
#include "tools/PictureFraming.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/ViewerFeatureFixture.h"

// The picture framing on the viewer's state, with a fake 1000 x 600 picture
// area; the current item's size is set for each case.
class PictureFramingTest : public ViewerFeatureFixture {
protected:
    // Sets size and ratio together so that they cannot disagree. The casts keep the division from
    // being done in integers, where 1920 / 1080 would give 1.
    void picture(int width, int height)
    {
        state.mCurrentMovie()->setMMovieWidth(width);
        state.mCurrentMovie()->setMMovieHeight(height);
        state.mCurrentMovie()->setMMovieAspectRatio(float(width) / float(height));
    }
    void title(void (PictureFraming::*action)(const Sender&), const QString& t) { (framing.*action)(Sender::withTitle(t)); }

    // Declaration order matters, as members are constructed in this order: tools takes the drawing
    // fakes and info, and framing takes tools.
    FakeFramingSurface surface;
    FakeFramingOptionsPanel options;
    FakeDrawingSurface drawingSurface;
    FakeDrawingToolsPanel drawingPanel;
    OnScreenInfo info {state, display, transport, bookmarks, playbackRange};
    DrawingTools tools {state, display, drawingSurface, drawingPanel, interaction, bookmarks, info};
    PictureFraming framing {state, display, surface, options, tools};
};

TEST_F(PictureFramingTest, TheMaskIsWantedByItsTitlesRatiosAndOptionsTags)
{
    picture(1920, 1080);
    EXPECT_EQ(framing.maskMenuTitle(), "Show Mask");
    framing.toggleMask(Sender::none());
    EXPECT_EQ(framing.maskMenuTitle(), "Hide Mask");
    EXPECT_TRUE(Settings::showMask.value());
    // A full-width picture under 2.35 keeps 1000 / 2.35 = 425.5 rows, which leaves (600 - 425.5) /
    // 2 = 87 for each bar. Bars are measured from the edge of the area, not of the picture.
    EXPECT_EQ(surface.mask.barHeight, 87) << "1000 x 600, 16:9 under 2.35";
    EXPECT_EQ(surface.maskColour.alpha(), 191) << "black at the default opacity 0.75";

    framing.toggleMask(Sender::none());
    EXPECT_EQ(framing.maskMenuTitle(), "Show Mask");
    EXPECT_FALSE(surface.mask.shown);

    // Choosing a ratio also switches the mask on, which was off just before.
    title(&PictureFraming::resizeMaskElements, "1.85");
    EXPECT_EQ(Settings::movieMaskRatio.value(), 1.85);
    EXPECT_EQ(framing.maskMenuTitle(), "Hide Mask");
    EXPECT_TRUE(surface.mask.shown);
    EXPECT_EQ(options.ratio, 1.85);
    title(&PictureFraming::resizeMaskElements, "2.40");
    EXPECT_EQ(Settings::movieMaskRatio.value(), 2.4);
    title(&PictureFraming::resizeMaskElements, "3.00");
    EXPECT_EQ(Settings::movieMaskRatio.value(), 2.4) << "other titles change nothing";

    framing.toggleMask(Sender::none());
    // The opacity controls skip the titles but want the mask, and let go of the keys.
    framing.setMaskOpacity(0.5f);
    // The title would name a valid ratio, but with this tag it is skipped and the ratio stays 2.4.
    framing.resizeMaskElements(Sender {"1.66", 201});
    EXPECT_EQ(Settings::movieMaskRatio.value(), 2.4);
    EXPECT_TRUE(Settings::showMask.value());
    EXPECT_NEAR(surface.maskColour.alphaF(), 0.5, 1e-3);
    EXPECT_EQ(options.keyReleases, 1);
    framing.toggleMask(Sender::none());
    framing.setMaskRatio(2.0);
    // Here the ratio comes from setMaskRatio(): 1000 / 2.0 = 500 rows, so each bar is (600 - 500)
    // / 2 = 50. This tag does not release the keys, so the count stays at 1.
    framing.resizeMaskElements(Sender {QString(), 204});
    EXPECT_TRUE(Settings::showMask.value());
    EXPECT_EQ(surface.mask.barHeight, 50);
    EXPECT_EQ(options.keyReleases, 1);
}

TEST_F(PictureFramingTest, APictureWiderThanTheMaskIsNeverMasked)
{
    // The picture's ratio of 2.39 exceeds the mask's 1.85. The setting still records that a mask
    // is wanted, but no bars are shown.
    picture(2390, 1000);
    title(&PictureFraming::resizeMaskElements, "1.85");
    EXPECT_TRUE(Settings::showMask.value());
    EXPECT_FALSE(surface.mask.shown);
    surface.area = {1200, 500};
    picture(1440, 1080);
    framing.resizeMaskElements(Sender::none());
    // A 4:3 picture fills the 500 rows and is 666.7 wide. Under 1.85 it keeps 360.4 rows, and (500
    // - 360.4) / 2 rounds to 70.
    EXPECT_EQ(surface.mask.barHeight, 70) << "1200 x 500, 4:3 under 1.85";
}

TEST_F(PictureFramingTest, ZoomInAndOutAboutTheCentreThenFit)
{
    picture(1920, 1080);
    title(&PictureFraming::scaleMovie, "Zoom In");
    title(&PictureFraming::scaleMovie, "+");
    // Each step scales by 1.2, so two give 1000 x 1.44 = 1440 and 600 x 1.44 = 864. Half of the
    // growth goes to each side: (1000 - 1440) / 2 = -220 and (600 - 864) / 2 = -132.
    EXPECT_EQ(surface.viewFrame, QRectF(-220, -132, 1440, 864));
    EXPECT_EQ(tools.interactiveMode(), InteractiveMode::Scroll) << "a drag pans the zoomed picture";
    title(&PictureFraming::scaleMovie, "Zoom Out");
    title(&PictureFraming::scaleMovie, "-");
    // Scaling down again need not undo the floating-point steps exactly, hence the tolerance.
    EXPECT_NEAR(surface.viewFrame.width(), 1000, 1e-9);
    EXPECT_NEAR(surface.viewFrame.x(), 0, 1e-9);

    surface.viewFrame = QRectF(0, 0, 960, 540);
    title(&PictureFraming::scaleMovie, "1:1");
    // The centre of the old frame, (480, 270), is kept: 480 - 1920 / 2 = -480 and 270 - 1080 / 2 =
    // -270.
    EXPECT_EQ(surface.viewFrame, QRectF(-480, -270, 1920, 1080));
    const int resets = surface.cursorResets;
    title(&PictureFraming::scaleMovie, "Fit Image To Viewer");
    EXPECT_EQ(surface.viewFrame, QRectF(0, 0, 1000, 600));
    EXPECT_EQ(tools.interactiveMode(), InteractiveMode::Off);
    EXPECT_GT(surface.cursorResets, resets);

    // A frame that no zoom action would produce, so that any change to it is noticed.
    surface.viewFrame = QRectF(5, 5, 10, 10);
    title(&PictureFraming::scaleMovie, "Zoom Sideways");
    EXPECT_EQ(surface.viewFrame, QRectF(5, 5, 10, 10)) << "other titles change no frame";
}

TEST_F(PictureFramingTest, MirrorsByTitleAndTwiceIsTheIdentity)
{
    title(&PictureFraming::mirrorMovie, "Flop Display");
    EXPECT_TRUE(surface.mirrorY);
    EXPECT_TRUE(Settings::mirrorY.value());
    title(&PictureFraming::mirrorMovie, "Flip Display");
    EXPECT_TRUE(surface.mirrorX);
    title(&PictureFraming::mirrorMovie, "Flop Display");
    title(&PictureFraming::mirrorMovie, "Flip Display");
    EXPECT_FALSE(surface.mirrorX);
    EXPECT_FALSE(surface.mirrorY);
    framing.toggleMirror(PictureFraming::Mirror::LeftRight);
    // Puts the surface out of step with the setting by hand. The call without a sender must
    // restore the mirror from the setting and not toggle it.
    surface.mirrorY = false;
    framing.mirrorMovie(Sender::none());
    EXPECT_TRUE(surface.mirrorY) << "no sender applies the mirrors again";
}

TEST_F(PictureFramingTest, ThePixelAspectWidensThePictureTheMaskAndActualSize)
{
    picture(720, 576);
    Settings::showMask.set(true);
    framing.resizeMaskElements(Sender::none());
    // At 600 rows the picture is 750 wide, so the mask keeps 750 / 2.35 = 319 rows and each bar
    // gets 140.
    EXPECT_EQ(surface.mask.barHeight, 140) << "5:4 fills the height: 750 wide";

    title(&PictureFraming::setPixelAspectRatio, "PAL 16:9 (1.422)");
    EXPECT_FLOAT_EQ(framing.mPixelAspectRatio(), 1.422f);
    // The value is held as a float, so the expected double is made from the same float. A plain
    // 1.422 would differ in the last digits.
    EXPECT_EQ(surface.pixelAspect, double(1.422f));
    EXPECT_EQ(options.pixelAspect, "PAL 16:9 (1.422)");
    // 1.25 x 1.422 = 1.7775 is wider than the area's 1.667, so the bars are worked out from the
    // full width of 1000 again. The new aspect updates the mask without a further call.
    EXPECT_EQ(surface.mask.barHeight, 87) << "shown at 1.7775, it fills the width";

    title(&PictureFraming::scaleMovie, "1:1 Pixels (Actual Size)");
    EXPECT_NEAR(surface.viewFrame.width(), 720 * 1.422, 1e-3);
    // The pixel aspect stretches the width only and leaves the height at the stored 576 rows.
    EXPECT_EQ(surface.viewFrame.height(), 576);

    title(&PictureFraming::setPixelAspectRatio, "PAL 4:3");
    EXPECT_FLOAT_EQ(framing.mPixelAspectRatio(), 1.422f) << "other titles change nothing";
    // The first element spells out std::pair because the list takes its type from it, and the
    // other braces follow.
    for (const auto& [name, value] : {std::pair {"1:1", 1.0f}, {"PAL 4:3 (1.067)", 1.067f}, {"2:1", 2.0f}}) {
        title(&PictureFraming::setPixelAspectRatio, name);
        EXPECT_FLOAT_EQ(framing.mPixelAspectRatio(), value) << name;
    }
}
