/*
 * Drives an open viewer through key events, wheel events and direct calls, then checks window
 * state, frame position and settings. Each test starts from a set-up that adds one playlist and
 * opens the viewer. Key presses either go straight to the viewer's key handler or are sent to a
 * side panel, which has to pass them on. Settings are static objects reached by tests and viewer
 * alike, so a test sets the values it depends on before the action that reads them.
 */
#include "ViewerFixture.h"

#include "viewer/BookmarkPanel.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRTimeSlider.h"
#include "viewer/NotesPanel.h"
#include "viewer/PlaybackRange.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/TimecodePanel.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QWheelEvent>

class ViewerWindowBehaviourTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(1));
        open();
    }
    // Dereferences the viewer's window pointer, which is null once the viewer is closed. After
    // closeViewer() call this only when open() has run again.
    MoviePlayerWindow& window() { return *viewer().window(); }
    ViewerWindowBehaviour& behaviour() { return viewer().windowBehaviour(); }
    // Returns what keyDown reports: true when the viewer used the key, false when it left it
    // alone.
    bool key(int qtKey)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        return viewer().keys().keyDown(&event);
    }
    // Puts the delta in the vertical angle and leaves the pixel delta empty, as an ordinary mouse
    // wheel does; 120 is one notch.
    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        viewer().keys().scrollWheel(&event);
    }
};

TEST_F(ViewerWindowBehaviourTest, FullScreenClosesThePanelsAndLeavingRestoresTheWindow)
{
    // Switched on first so that both changes show: full screen turns it off, and leaving puts it
    // back.
    Settings::constrainViewerToMovieProportions.set(true);
    behaviour().showBookmarkWindow(Sender::none());
    behaviour().showNotesWindow(Sender::none());
    behaviour().showPlaylistDrawer(Sender::none());
    const QRect before = window().geometry();

    EXPECT_TRUE(key(Qt::Key_F11));
    EXPECT_TRUE(behaviour().inFullScreen());
    EXPECT_TRUE(window().isFullScreen());
    EXPECT_FALSE(window().bookmarkWindow()->isVisible());
    EXPECT_FALSE(window().notesWindow()->isVisible());
    EXPECT_FALSE(window().playlistDrawer()->isVisible());
    EXPECT_EQ(Settings::restoreBookmarkWindow.value(), 0);
    EXPECT_FALSE(Settings::constrainViewerToMovieProportions.value());
    EXPECT_TRUE(window().controlsView()->isHidden());
    // The picture takes the strip's place.
    EXPECT_EQ(window().pictureArea()->height(), window().height());

    // The floating controls stand in for the strip, with the same state.
    EXPECT_TRUE(key(Qt::Key_F));
    EXPECT_TRUE(window().controlsWindow()->isVisible());
    Settings::handleHead.set(10);
    Settings::handleTail.set(10);
    Settings::trimHandles.set(true);
    viewer().playbackRange().setPlaybackRange(Sender::none());
    EXPECT_TRUE(window().rangeIndicator2()->isVisibleTo(window().controlsWindow()));
    // The movie runs from frame 1 to 100, so handles of 10 at each end leave 1 + 10 = 11 to 100 -
    // 10 = 90.
    EXPECT_EQ(window().rangeIndicator2()->rangeStart(), 11);
    EXPECT_EQ(window().rangeIndicator2()->rangeEnd(), 90);
    seek(50);
    viewer().updateGUI();
    EXPECT_EQ(window().timeSlider2()->value(), window().timeSlider()->value());
    // Without this, two sliders both stuck at zero would pass the comparison above.
    EXPECT_GT(window().timeSlider2()->value(), 0);
    viewer().transport().playMovieForwards(Sender::none());
    EXPECT_TRUE(window().playButtonsOn());
    viewer().transport().pauseMovie(Sender::none());

    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(behaviour().inFullScreen());
    EXPECT_FALSE(window().isFullScreen());
    EXPECT_FALSE(window().controlsWindow()->isVisible());
    EXPECT_FALSE(window().controlsView()->isHidden());
    EXPECT_TRUE(Settings::constrainViewerToMovieProportions.value());
    EXPECT_EQ(window().geometry().topLeft(), before.topLeft());
    EXPECT_FALSE(key(Qt::Key_Escape));  // outside full screen Escape is not ours
}

TEST_F(ViewerWindowBehaviourTest, ControlsPanelOnlyInFullScreenAndHotkeysCanBeOff)
{
    behaviour().showControlsView(Sender::none());
    EXPECT_FALSE(window().controlsWindow()->isVisible());

    Settings::disableHotkeysInFullScreenMode.set(true);
    behaviour().goFullScreen(Sender::none());
    // With hotkeys off, Space is refused and playback stays stopped, yet Escape must still work or
    // the user could not leave by key.
    EXPECT_FALSE(key(Qt::Key_Space));
    EXPECT_FALSE(viewer().state().isPlaying());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(behaviour().inFullScreen());
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_TRUE(viewer().state().isPlaying());
    viewer().transport().pauseMovie(Sender::none());
}

TEST_F(ViewerWindowBehaviourTest, ClosingInFullScreenKeepsTheProportionsSetting)
{
    Settings::constrainViewerToMovieProportions.set(true);
    behaviour().goFullScreen(Sender::none());
    behaviour().closeViewer();
    EXPECT_EQ(viewer().window(), nullptr);
    // Full screen had switched the setting off, so closing has to put it back just as Escape does.
    EXPECT_TRUE(Settings::constrainViewerToMovieProportions.value());
    open();
    EXPECT_FALSE(behaviour().inFullScreen());
    EXPECT_FALSE(window().controlsView()->isHidden());
}

TEST_F(ViewerWindowBehaviourTest, TimecodePanelFontFollowsItsWidthAndKeepsItsProportions)
{
    TimecodePanel* panel = window().timecodeWindow();
    // 368 / 4 = 92 fits the 4:1 shape exactly. The font size comes from the width of the field
    // inside, not of the panel.
    panel->resize(368, 92);
    const QFont font = panel->timecodeField()->font();
    EXPECT_EQ(font.family(), TimecodePanel::fontFamily);
    EXPECT_TRUE(font.bold());
    EXPECT_NEAR(font.pointSizeF(), panel->timecodeField()->width() / 8.9, 0.01);
    // Locked at set-up to 240 x 60.
    EXPECT_EQ(panel->height(), 92);
}

TEST_F(ViewerWindowBehaviourTest, KeysInAPanelControlTheViewer)
{
    behaviour().showBookmarkWindow(Sender::none());
    Settings::rateMultiplier.set(0.01);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // sendEvent delivers at once to the given widget, so neither focus nor visibility matters; the
    // notes panel below is never shown.
    QCoreApplication::sendEvent(window().bookmarkWindow(), &space);
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    QCoreApplication::sendEvent(window().notesWindow(), &space);
    EXPECT_FALSE(viewer().state().isPlaying());
    seek(20);
    QKeyEvent semicolon(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier);
    QCoreApplication::sendEvent(window().bookmarkWindow(), &semicolon);
    // Asserted rather than expected, because first() on the next line needs a non-empty list.
    ASSERT_EQ(viewer().state().mCurrentMovie()->bookmarkStore().size(), 1);
    EXPECT_EQ(viewer().state().mCurrentMovie()->bookmarkStore().first()->firstFrame(), 20);
}

TEST_F(ViewerWindowBehaviourTest, WheelJogsByTheScrollStep)
{
    // A positive delta steps back and a negative one forward, unless reversed. A second is 24
    // frames here: 50 - 24 = 26 and 50 + 24 = 74. A step beyond either end lands on frame 1: 90 +
    // 24 = 114 is past 100, and 10 - 24 is below 1. A zero delta leaves the frame alone.
    const struct {
        const char* step;
        bool reversed;
        qint64 from;
        int delta;
        qint64 expected;
    } cases[] = {
        {"Frames", false, 50, 120, 49},      {"Frames", false, 50, -120, 51},
        {"Frames", true, 50, 120, 51},       {"Seconds", false, 50, 120, 26},
        {"Seconds", false, 50, -120, 74},    {"Seconds", true, 50, -120, 26},
        {"Seconds", false, 90, -120, 1},     {"Seconds", false, 10, 120, 1},
        {"30 Seconds", false, 90, -120, 1},  {"Minutes", false, 5, -120, 1},
        {"Seconds", false, 50, 0, 50},
    };
    for (const auto& c : cases) {
        Settings::scrollStep.set(c.step);
        Settings::reverseScrollDirection.set(c.reversed);
        seek(c.from);
        wheel(c.delta);
        EXPECT_EQ(frame(), c.expected) << c.step << " from " << c.from << " delta " << c.delta;
    }

    // Control with the wheel goes from bookmark to bookmark, whatever the step.
    Settings::reverseScrollDirection.set(false);
    Settings::bookmarkDuration.set(5);
    for (qint64 start : {30, 60}) {
        seek(start);
        viewer().bookmarks().addBookmark(Sender::none());
    }
    // Starts ahead of both bookmarks. The step is still "Seconds" from the last table row, so a
    // plain jog would reach 25, not 30, and the way back from 60 would stop at 36.
    seek(1);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(frame(), 30);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(frame(), 60);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(frame(), 30);
}
