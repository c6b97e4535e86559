/*
 * Checks the texts the viewer lays over the picture: timecode, frame counter, running time, frame
 * rate and volume icon. The fixture tests put the playhead on a frame, call updateGUI and compare
 * both the computed text and the label that shows it. The last test calls the static text
 * functions directly and needs no viewer.
 */
#include "ViewerFixture.h"

#include "viewer/MoviePlayerWindow.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/TimecodePanel.h"
#include "viewer/ViewerBookmarks.h"

#include <QLabel>

TEST_F(ViewerFixture, BookmarkAndOnScreenTimecodesIncludeTheSourceTimecode)
{
    // Generated items without a source timecode count from zero and show a plain text. Those with
    // one start at its value and show the "TC " prefix, though the bookmark's own timecodes leave
    // the prefix out. In the 25 frame item, frame 20 with duration 3 ends on frame 22, 21 frames
    // after the start.
    const struct {
        Kind kind;
        qint64 frame, duration;
        const char* firstTC;
        const char* lastTC;
        const char* shown;
    } cases[] = {
        {Kind::Numbered100, 1, 25, "00:00:00:00", "00:00:01:00", "00:00:00:00"},
        {Kind::Numbered100, 50, 24, "00:00:02:01", "00:00:03:00", "00:00:02:01"},
        {Kind::Timecode25, 1, 25, "10:00:00:00", "10:00:00:24", "TC 10:00:00:00"},
        {Kind::Timecode25, 20, 3, "10:00:00:19", "10:00:00:21", "TC 10:00:00:19"},
        {Kind::TimecodeDropFrame, 1, 30, "01:00:00:00", "01:00:00:29", "TC 01:00:00:00"},
        {Kind::TimecodeDropFrame, 27, 4, "01:00:00:26", "01:00:00:29", "TC 01:00:00:26"},
    };
    Settings::displayTimecode.set(true);
    for (const auto& c : cases) {
        // The earlier playlists are removed so that each round opens just its own item.
        controller->session().playlistArrayController().removeObjects(controller->session().playlistArrayController().arrangedObjects());
        addPlaylist({GeneratedMedia::path(c.kind)});
        open();
        seek(c.frame);
        // The duration has to be stored before addBookmark, which takes the bookmark's length from
        // it.
        Settings::bookmarkDuration.set(c.duration);
        viewer().bookmarks().addBookmark(Sender::none());
        viewer().updateGUI();
        // The item is newly added in this round, so its first bookmark is the one just made.
        const BookmarkPtr b = viewer().state().mCurrentMovie()->bookmarkStore().first();
        EXPECT_EQ(b->firstTC(), c.firstTC) << c.shown;
        EXPECT_EQ(b->lastTC(), c.lastTC) << c.shown;
        EXPECT_EQ(viewer().onScreenInfo().currentTimeCodeForDisplay(), c.shown);
        EXPECT_EQ(viewer().window()->hudViewTimecode()->text(), c.shown);
    }
}

TEST_F(ViewerFixture, FrameCounterRunningTimeAndTheTimecodePlace)
{
    addPlaylist(numbered(1));
    open();
    OnScreenInfo& info = viewer().onScreenInfo();
    Settings::displayFrameCounter.set(true);
    const struct {
        qint64 startFrame, frame;
        const char* counter;
        const char* time;
    } cases[] = {
        {1, 1, "0001", "00:00"},
        {1, 100, "0100", "00:04"},
        {1001, 1, "1001", "00:00"},
        {-55, 57, "0001", "00:02"},
    };
    // The counter shows start frame + frame - 1, so a start of -55 at frame 57 gives 1. The
    // running time ignores the start frame: frame 100 is 99 frames in, about 4.1 seconds at 24
    // frames a second, and the fraction is dropped.
    for (const auto& c : cases) {
        Settings::counterStartFrame.set(c.startFrame);
        seek(c.frame);
        viewer().updateGUI();
        EXPECT_EQ(info.currentFrameNumberForDisplay(), c.counter) << c.startFrame << " " << c.frame;
        EXPECT_EQ(info.currentTimeForDisplay(), c.time) << c.frame;
        EXPECT_EQ(viewer().window()->hudViewFrameCounter()->text(), c.counter);
    }

    // The counter is hidden first, to show that setting it to one also makes it visible.
    Settings::displayFrameCounter.set(false);
    seek(57);
    info.setFrameCounterToOne(Sender::none());
    // The start frame is chosen so that the current frame reads 1: 1 - (57 - 1) = -55. The next
    // frame then reads 2.
    EXPECT_EQ(Settings::counterStartFrame.value(), -55);
    EXPECT_TRUE(Settings::displayFrameCounter.value());
    EXPECT_TRUE(viewer().window()->hudViewFrameCounter()->isVisibleTo(viewer().window()));
    seek(58);
    viewer().updateGUI();
    EXPECT_EQ(info.currentFrameNumberForDisplay(), "0002");
    EXPECT_EQ(viewer().state().mCurrentMovie()->durationText(), "00:04");
    EXPECT_EQ(info.approxFrameRate(), "(24 fps)");

    // The timecode inside the picture, in the floating panel or nowhere.
    const struct {
        bool display;
        const char* type;
        bool inPicture, panel;
    } places[] = {{true, "Fixed", true, false}, {true, "Floating", false, true}, {false, "Floating", false, false}};
    // The place setting matters only while the timecode is displayed: with display off, "Floating"
    // opens no panel.
    for (const auto& p : places) {
        Settings::displayTimecode.set(p.display);
        Settings::timecodeDisplayType.set(p.type);
        info.showHudTimecode(Sender::none());
        EXPECT_EQ(viewer().window()->hudViewTimecode()->isVisibleTo(viewer().window()), p.inPicture) << p.type;
        EXPECT_EQ(viewer().window()->timecodeWindow()->isVisible(), p.panel) << p.type;
    }
}

TEST(OnScreenInfoTexts, FrameRateAndVolumeIcon)
{
    EXPECT_EQ(OnScreenInfo::frameRateText(24.0f), "(24 fps)");
    EXPECT_EQ(OnScreenInfo::frameRateText(23.976f), "(23.976 fps)");
    // Rates show up to three decimals, and a whole rate such as 24 shows none.
    EXPECT_EQ(OnScreenInfo::frameRateText(0.5f * 29.97f), "(14.985 fps)");
    const struct {
        float volume;
        const char* icon;
    } icons[] = {{0.0f, "tr-volume-01.png"}, {0.35f, "tr-volume-02.png"}, {0.5f, "tr-volume-03.png"},
                 {0.8f, "tr-volume-04.png"}, {1.0f, "tr-volume-04.png"}, {-0.1f, ""}};
    // A negative volume has no icon and gives an empty name, while zero still has one.
    for (const auto& i : icons)
        EXPECT_EQ(OnScreenInfo::volumeIconName(i.volume), i.icon) << i.volume;
}
